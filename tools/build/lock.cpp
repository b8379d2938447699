#include "lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <set>

#include "child.h"

namespace tolvane::build {

namespace fs = std::filesystem;

namespace {

// Waits for the lock on an open directory; false when a stop signal ends the
// wait.
bool lockOne(int fd, const fs::path& directory) {
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
  std::cerr << "tolvane-build: waiting for another build in " << directory.string() << "\n";
  while (flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR || stopSignal() != 0) return false;
  }
  return true;
}

}  // namespace

bool DirectoryLocks::acquire(const std::vector<fs::path>& directories) {
  std::set<fs::path> ordered;  // always taken in one order: two builds never wait for each other
  for (const fs::path& d : directories) {
    std::error_code ec;
    fs::path canonical = fs::canonical(d, ec);
    if (!ec) ordered.insert(canonical);
  }
  for (const fs::path& d : ordered) {
    int fd = open(d.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) continue;
    fds_.push_back(fd);
    if (!lockOne(fd, d)) return false;
  }
  return true;
}

void DirectoryLocks::release() {
  for (int fd : fds_) close(fd);  // closing the last descriptor of a lock releases it
  fds_.clear();
}

}  // namespace tolvane::build
