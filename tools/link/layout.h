// Combining the segment contributions of all modules into the program's
// segments, ordering them, giving them addresses, and forming the groups.
//
// Order: segments are ordered by class, the classes in the order in which
// they are first met; within a class, segments in the order first met. The
// contributions of one public or stack segment follow each other in module
// order, each aligned as its SEGDEF asks; common contributions overlap.
#pragma once

#include "program.h"

namespace tlink {

void layOut(Program& program);

}  // namespace tlink
