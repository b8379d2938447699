// The run of the compiler from start-up to finish.
#include "driver/driver.h"

namespace tolvane {

namespace {

// As the runtime's start-up leaves it: no pending I/O error, OUTPUT open on
// the standard output.
void startRuntime() {
  ioResult = 0;
  assignFile(OUTPUT, "");
  rewriteFile(OUTPUT);
}

void startUp(int argc, const char* const* argv) {
  processCommandLine(argc, argv);
  deriveFileNames();
  openFiles();
  if (argc <= 1) writeBanner();
}

[[noreturn]] void finishRun() {
  writeSummary();
  closeFiles();
  halt(finalExitCode());
}

}  // namespace

int runCompiler(int argc, char** argv) {
  try {
    startRuntime();
    findProgramDirectory();
    startUp(argc, argv);
    finishRun();
  } catch (const ProgramStop& stop) {
    return stop.exitCode;
  }
}

}  // namespace tolvane
