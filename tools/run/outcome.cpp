#include "outcome.h"

#include <cstdio>

namespace dosrun {

std::string address(std::uint16_t seg, std::uint16_t off) {
  char s[16];
  std::snprintf(s, sizeof s, "%04X:%04X", seg, off);
  return s;
}

std::string hex2(unsigned v) {
  char s[8];
  std::snprintf(s, sizeof s, "%02Xh", v & 0xFF);
  return s;
}

}  // namespace dosrun
