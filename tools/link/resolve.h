// Gathering the modules of a link: every object file, then the library
// modules that define what is still undefined, until nothing more is needed.
#pragma once

#include <string>
#include <vector>

#include "program.h"

namespace tlink {

// Reads the files (objects and libraries, told apart by their first record)
// into the program and checks that every external is defined exactly once.
void gatherModules(Program& program, const std::vector<std::string>& files);

}  // namespace tlink
