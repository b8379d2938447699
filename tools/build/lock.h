// The output directories of a build, locked while it compiles and links:
// builds of one project at the same time take their turns, so that none of
// them reads a file that another is writing (an .asm, an object, a record).
#pragma once

#include <filesystem>
#include <vector>

namespace tolvane::build {

class DirectoryLocks {
 public:
  DirectoryLocks() = default;
  ~DirectoryLocks() { release(); }
  DirectoryLocks(const DirectoryLocks&) = delete;
  DirectoryLocks& operator=(const DirectoryLocks&) = delete;

  // Locks each directory (an exclusive flock on the directory itself),
  // waiting for another build that holds one, with a note on standard error
  // when it must wait. Directories that cannot be opened are left out (the
  // step that writes there fails). False when a stop signal came.
  bool acquire(const std::vector<std::filesystem::path>& directories);
  void release();

 private:
  std::vector<int> fds_;
};

}  // namespace tolvane::build
