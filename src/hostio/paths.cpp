#include "hostio/paths.h"

namespace tolvane {

std::string directoryOf(std::string_view path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  return std::string(path.substr(0, slash + 1));
}

std::string pathFrom(std::string_view directory, std::string_view name) {
  if (!name.empty() && name.front() == '/') return std::string(name);
  std::string path(directory);
  path += name;
  return path;
}

}  // namespace tolvane
