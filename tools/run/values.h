// The debugger's print and info locals: a designator of the program's
// variables (NAME, rec.field, a[i] with a constant or a variable index,
// p^) read from the stopped machine and written in Pascal's notation, by
// the types of the compiler's symbol files.
#pragma once

#include <string>

#include "debug_info.h"
#include "machine.h"

namespace dosrun {

// "TEXT = VALUE", or a message that says why the designator has no value.
// `dirs` are where the program's symbol files are looked for.
std::string printDesignator(Machine& m, const DebugInfo& info, const SearchDirs& dirs, const std::string& text);
// One "NAME = VALUE" line for each parameter and local of the routine that
// is running, or a line that says there are none.
std::string frameLocals(Machine& m, const DebugInfo& info, const SearchDirs& dirs);

}  // namespace dosrun
