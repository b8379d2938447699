// The directory of the compiler's own executable, where tolvane.err and
// TOLVANE.INI are found.
#include <unistd.h>

#include "driver/driver.h"
#include "hostio/paths.h"

namespace tolvane {

namespace {

// The path of the running executable, whole however long; empty if unknown.
std::string executablePath() {
  std::string path(256, '\0');
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < path.size()) {
      path.resize(static_cast<std::size_t>(n));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace

void findProgramDirectory() { programDirectory = directoryOf(executablePath()); }

}  // namespace tolvane
