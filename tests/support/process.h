// Helpers for tests that run built programs: scratch directories and a
// process runner that captures standard output, standard error and the exit code.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct RunResult {
  int exitCode = -1;  // the exit status, or 128 + signal number
  std::string out;    // everything written to standard output
  std::string err;    // everything written to standard error
};

// Runs argv[0] (a path) with the given arguments, feeding `input` on standard
// input, in directory `cwd` (empty: the current one).
RunResult runProgram(const std::vector<std::string>& argv, const std::string& input = "",
                     const std::string& cwd = "");

// A fresh directory under the system's temporary directory, removed with all
// its contents when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  // Copies a file into the directory under the given name (executable bits kept).
  void copyIn(const std::string& from, const std::string& name) const;

 private:
  std::string path_;
};

// The executable NAME in a directory of PATH, or "" when there is none.
std::string findOnPath(const std::string& name);

// Runs DOSBox (the executable `dosbox`) on drive C: = dir, without sound or
// a window, on the DOS commands `autoexec` (each ending in a line end) and
// EXIT; the run is stopped after 120 seconds. The configuration is left in
// dir as dosbox.conf.
RunResult runDosbox(const std::string& dosbox, const TempDir& dir, const std::string& autoexec);

// Where the build put the compiler and the files installed beside it.
std::string binDir();
std::string binFile(const std::string& name);
// A file of the source tree, by its path relative to the top.
std::string sourceFile(const std::string& relative);
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace testsupport
