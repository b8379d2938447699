// One run of a DOS program: the machine is set up, the program loaded and
// started, and the emulation goes on until the program ends or is stopped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console_codes.h"
#include "disk_quota.h"
#include "machine.h"
#include "outcome.h"
#include "watch.h"

namespace dosrun {

struct RunSpec {
  std::string program;            // host path of the .EXE or .COM
  std::vector<std::string> args;  // the words of the command tail
  std::string driveC = ".";       // host directory of drive C:
  std::uint64_t maxSeconds = 60;  // 0: no time budget
  std::uint64_t maxInstructions = 0;  // 0: no instruction budget
  std::uint64_t maxDiskBytes = kDefaultMaxDiskBytes;  // what files on C: may grow by
  ConsoleCode console = ConsoleCode::automatic;
  std::string screenFile;         // where the last text screen is written, empty: nowhere
  Watch* watch = nullptr;  // the debugger, GDB door or profiler, if any
};

// Throws Fatal when the program cannot be loaded.
Outcome runProgram(const RunSpec& spec);

}  // namespace dosrun
