// How a run ends: the runner's own exit codes and the one exception type that
// carries a fatal problem of the runner (bad command line, unloadable program)
// to main.
#pragma once

#include <string>

namespace dosrun {

// Exit codes of tolvane-run besides the program's own (0-255 from function 4Ch).
constexpr int kExitLoad = 120;         // bad command line, program missing or not loadable
constexpr int kExitBudget = 121;       // time or instruction budget exceeded
constexpr int kExitFault = 122;        // processor fault or emulator error
constexpr int kExitNoTerminate = 123;  // the program stopped without function 4Ch
constexpr int kExitUnsupported = 124;  // an interrupt or DOS function the runner lacks
constexpr int kExitStack = 125;        // the program's stack overflowed

// The message of a run that ran out of host memory (main turns
// std::bad_alloc into it).
constexpr const char* kOutOfMemory = "out of memory";

struct Fatal {
  std::string message;
  int exitCode;
};

}  // namespace dosrun
