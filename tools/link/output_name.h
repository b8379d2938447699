// Default output names: the input's name with another extension.
#pragma once

#include <string>

namespace tlink {

// `path` with its extension (if the last component has one) replaced by `ext`
// (given with its dot).
inline std::string withExtension(const std::string& path, const std::string& ext) {
  std::size_t slash = path.find_last_of('/');
  std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1)
    return path + ext;
  return path.substr(0, dot) + ext;
}

}  // namespace tlink
