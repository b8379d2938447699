#include <csignal>

#include "driver/driver.h"

int main(int argc, char** argv) {
  // A write to a pipe whose reader is gone, or beyond the limit of the file
  // size (ulimit -f), fails like any other write, with the run-time error
  // report and its exit code, instead of killing the run.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  return tolvane::runCompiler(argc, argv);
}
