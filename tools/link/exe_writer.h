// The MZ executable: header, relocation table and load image.
#pragma once

#include <cstdint>
#include <vector>

#include "fixups.h"

namespace tlink {

struct ExeLayout {
  std::vector<std::uint8_t> image;  // the stored part of the load image
  std::uint32_t memoryEnd = 0;      // bytes the program needs from its load address
  std::vector<FarAddress> relocations;
  FarAddress entry;
  FarAddress stack;  // SS:SP
};

// The header's minimum allocation covers the part of memoryEnd that the
// stored image does not; the maximum allocation asks for all memory.
std::vector<std::uint8_t> writeExe(const ExeLayout& exe);

}  // namespace tlink
