// The profiler: counts the instructions run at each address and their
// clocks on an 8088 and an 8086 (timings.h), and at the end of the run
// writes, hottest first, the instructions per routine and per source line
// (with the program's line table) or per CS:IP (without), and the estimated
// time on an IBM PC (8088 at 4.77 MHz) and an 8 MHz 8086.
#pragma once

#include <memory>
#include <string>

#include "watch.h"

namespace dosrun {

// `program` is the program file (for its line table), `out` where the
// report goes ("": standard error).
std::unique_ptr<Watch> makeProfiler(const std::string& program, const std::string& out);

}  // namespace dosrun
