// The linker as a library: object files and libraries in, an MZ executable
// out. Problems end the link with a LinkError.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tlink {

struct LinkResult {
  std::vector<std::uint8_t> exe;
  std::vector<std::string> warnings;
  std::string map;  // the map listing, when asked for
};

LinkResult linkProgram(const std::vector<std::string>& files, bool wantMap = false);

}  // namespace tlink
