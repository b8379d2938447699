// What a compilation reads of the units it uses, in one number per unit: a
// module needs compiling again when a unit's number differs from the one
// recorded beside its object, not when only the unit's implementation
// changed.
#pragma once

#include <cstdint>
#include <vector>

#include "project.h"

namespace tolvane::build {

// For each module: a 64-bit hash of the hash of its interface text
// (includes read in place, comments and layout as they stand) and of the
// fingerprints of the units its interface uses, deep.
std::vector<std::uint64_t> interfaceFingerprints(const Project& project);

}  // namespace tolvane::build
