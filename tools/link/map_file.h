// The map listing of option -m: segments with their addresses, the publics by
// address, and the entry point, in the layout DOS linkers use.
#pragma once

#include <string>

#include "fixups.h"
#include "program.h"

namespace tlink {

// `lineListing` (of lines.h) goes between the publics and the entry point.
std::string writeMap(const Program& program, const FarAddress& entry, const std::string& lineListing);

}  // namespace tlink
