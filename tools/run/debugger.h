// The debugger: gdb's commands over a run (break, delete, continue, step,
// next, finish, stepi, backtrace, info registers, x, list), at the source
// level where the program's line table knows the code and at the machine
// level everywhere. It reads its commands from `commands` and writes on
// `out`, never on the program's own standard streams; with `echo` each
// command is written after the prompt, so that a transcript of a script
// reads as a session. The program's source and symbol files are looked for
// beside it, then in `sourceDirs`.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "watch.h"

namespace dosrun {

std::unique_ptr<Watch> makeDebugger(const std::string& program, const std::vector<std::string>& sourceDirs,
                                    std::FILE* commands, std::FILE* out, bool echo);

}  // namespace dosrun
