// Resolving fixups and the start address against the laid-out program.
//
// Frame and target follow the OMF rules: a target is a segment contribution,
// a group, an external symbol or a frame number, plus a displacement; the
// frame comes from a segment, a group, an external, a frame number, the
// location's own segment or the target. The value computed is added to what
// the data record already holds at the location.
#pragma once

#include <cstdint>
#include <vector>

#include "program.h"

namespace tlink {

struct FarAddress {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
};

// Patches every fixup into `image` (the program's bytes from address 0) and
// lists the words that hold segment values in `relocations`. A value that
// does not fit its location ends the link.
void applyFixups(const Program& program, std::vector<std::uint8_t>& image,
                 std::vector<FarAddress>& relocations);

// The start address named by the one module whose MODEND gives one.
FarAddress entryPoint(const Program& program);

}  // namespace tlink
