// Running the tools and the program as child processes, from an argument
// vector and never through a shell.
#pragma once

#include <sys/types.h>

#include <cstddef>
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

// The children that may run at once.
constexpr std::size_t maxChildren = 256;

// SIGHUP, SIGINT and SIGTERM are passed on to every child that runs; after
// one of them no further child starts. The signal received, or 0.
int stopSignal();

// After a stop signal: ends this process as that signal ends one (the
// conventional status for the caller), else returns.
void endLikeTheSignal();

// A child that was started, or why not.
struct StartedChild {
  pid_t pid = 0;       // 0: it did not start
  int output = -1;     // piped: the read end of its standard output and standard error
  std::string reason;  // why it did not start
};

// Starts argv[0] (a path) with the arguments. `directory` non-empty: the
// child's working directory. Piped, the child's standard output and
// standard error go into one pipe, whose read end the caller closes;
// otherwise the child has our standard streams.
StartedChild startChild(const std::vector<std::string>& argv, const std::string& directory, bool piped);

// Waits for a started child to end.
ChildOutcome waitChild(pid_t pid);

// Starts the child with our standard streams and waits for it.
ChildOutcome runChild(const std::vector<std::string>& argv, const std::string& directory);

}  // namespace tolvane::build
