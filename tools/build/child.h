// Running the tools and the program as child processes, from an argument
// vector and never through a shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane::build {

// Turns a child's output, piece by piece, into the bytes to show.
class OutputFilter {
 public:
  virtual ~OutputFilter() = default;
  virtual std::string feed(std::string_view bytes) = 0;
  virtual std::string finish() = 0;  // what is left at the end of the output
};

struct ChildOutcome {
  bool started = false;
  int exitCode = 0;    // the child's exit status, or 128 + the number of the signal that ended it
  int signal = 0;      // that signal, 0 when the child exited
  std::string reason;  // why it did not start
};

// SIGHUP, SIGINT and SIGTERM are passed on to the child that runs; after
// one of them no further child starts. The signal received, or 0.
int stopSignal();

// After a stop signal: ends this process as that signal ends one (the
// conventional status for the caller), else returns.
void endLikeTheSignal();

// Runs argv[0] (a path) with the arguments. `directory` non-empty: the
// child's working directory. With a filter, the child's standard output and
// standard error go through it to our standard error; without one the child
// has our standard streams.
ChildOutcome runChild(const std::vector<std::string>& argv, const std::string& directory,
                      OutputFilter* filter = nullptr);

}  // namespace tolvane::build
