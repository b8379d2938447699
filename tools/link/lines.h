// The source lines of a link: the line listing of the map and the line
// table appended to the executable.
#pragma once

#include <string>
#include <vector>

#include "line_table.h"
#include "program.h"

namespace tlink {

// The table of the laid-out program; empty (no files) when no module has
// line numbers.
lines::LineTable lineTable(const Program& program);
// "Line numbers for FILE(SOURCE) segment NAME" and rows of line and
// address pairs, for each segment contribution with lines.
std::string lineListing(const Program& program);

}  // namespace tlink
