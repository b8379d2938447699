#include "drive.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "dos_errors.h"
#include "fatal.h"

namespace dosrun {

namespace {

// The entry of directory `dir` whose DOS spelling is `upper`: the one spelled
// exactly so if there is one, otherwise the first in byte order.
std::optional<std::string> findEntry(int dir, const std::string& upper) {
  int fd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  DIR* d = ::fdopendir(fd);
  if (d == nullptr) {
    ::close(fd);
    return std::nullopt;
  }
  std::optional<std::string> best;
  while (const dirent* e = ::readdir(d)) {
    std::string_view n = e->d_name;
    if (n == "." || n == ".." || dosUpper(n) != upper) continue;
    if (n == upper) {
      best = std::string(n);
      break;
    }
    if (!best || n < *best) best = std::string(n);
  }
  ::closedir(d);
  return best;
}

std::uint16_t errorOf(int err) {
  switch (err) {
    case ENOENT: return kErrFileNotFound;
    case ENOTDIR: return kErrPathNotFound;
    case EMFILE:
    case ENFILE: return kErrTooManyOpen;
    default: return kErrAccessDenied;
  }
}

FileId fileId(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// Whether a file may be opened so: a regular file, and one of a single
// link when it is to be written (another link could be a name of the same
// file outside the drive, which would be written through it).
bool mayOpen(const struct stat& st, bool writes) { return S_ISREG(st.st_mode) && (!writes || st.st_nlink == 1); }

// Opens `entry` of `dir` only if it is a regular file: its type is read
// without opening it, so that a FIFO or a device is never opened (which would
// wake or block whatever sits at its other end), and the open neither follows
// a link nor waits. The entry is checked again once open, in case it was
// replaced in between; an existing file is truncated only then.
Opened openRegular(int dir, const std::string& entry, int flags, bool truncate) {
  bool writes = truncate || (flags & O_ACCMODE) != O_RDONLY;
  struct stat before {};
  if (::fstatat(dir, entry.c_str(), &before, AT_SYMLINK_NOFOLLOW) != 0) return {errorOf(errno), UniqueFd()};
  if (!mayOpen(before, writes)) return {kErrAccessDenied, UniqueFd()};
  UniqueFd f(::openat(dir, entry.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!f) return {errorOf(errno), UniqueFd()};
  struct stat st {};
  if (::fstat(f.get(), &st) != 0 || !mayOpen(st, writes) || st.st_ino != before.st_ino ||
      st.st_dev != before.st_dev)
    return {kErrAccessDenied, UniqueFd()};
  if (truncate && ::ftruncate(f.get(), 0) != 0) return {kErrAccessDenied, UniqueFd()};
  ::fcntl(f.get(), F_SETFL, ::fcntl(f.get(), F_GETFL) & ~O_NONBLOCK);
  return {0, std::move(f), false, fileId(st), fileSize(st)};
}

// A name the host takes as one entry of a directory: never a path, never
// empty, never "." or "..".
bool isEntryName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

int openFlags(Access a) {
  switch (a) {
    case Access::read: return O_RDONLY;
    case Access::write: return O_WRONLY;
    case Access::readWrite: return O_RDWR;
  }
  return O_RDONLY;
}

}  // namespace

FileSize fileSize(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_size), static_cast<std::uint64_t>(st.st_blocks) * 512};
}

Drive::Drive(const std::string& hostDir)
    : root_(::open(hostDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (!root_) throw Fatal{"cannot use " + hostDir + " as drive C:", kExitLoad};
}

// The directories are opened from the root down and kept, so that ".." goes
// back to the one opened before it; the root's own ".." is never used.
Opened Drive::directoryOf(const DosName& name) const {
  std::vector<UniqueFd> path;
  path.emplace_back(::openat(root_.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!path.back()) return {kErrPathNotFound, UniqueFd()};
  for (const std::string& part : name.dirs) {
    if (part == "..") {
      if (path.size() == 1) return {kErrPathNotFound, UniqueFd()};
      path.pop_back();
      continue;
    }
    std::optional<std::string> entry = findEntry(path.back().get(), part);
    if (!entry) return {kErrPathNotFound, UniqueFd()};
    path.emplace_back(::openat(path.back().get(), entry->c_str(),
                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!path.back()) return {kErrPathNotFound, UniqueFd()};
  }
  return {0, std::move(path.back())};
}

Opened Drive::open(const DosName& name, Access access) const {
  Opened dir = directoryOf(name);
  if (dir.error) return dir;
  std::optional<std::string> entry = findEntry(dir.fd.get(), name.file);
  if (!entry) return {kErrFileNotFound, UniqueFd()};
  return openRegular(dir.fd.get(), *entry, openFlags(access), false);
}

Opened Drive::create(const DosName& name, bool mayMake) const {
  Opened dir = directoryOf(name);
  if (dir.error) return dir;
  std::optional<std::string> entry = findEntry(dir.fd.get(), name.file);
  if (entry) return openRegular(dir.fd.get(), *entry, O_RDWR, true);
  if (!isEntryName(name.file)) return {kErrPathNotFound, UniqueFd()};
  if (!mayMake) return {kErrAccessDenied, UniqueFd()};
  UniqueFd made(::openat(dir.fd.get(), name.file.c_str(),
                         O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!made) return {errorOf(errno), UniqueFd()};
  struct stat st {};
  if (::fstat(made.get(), &st) != 0) return {kErrAccessDenied, UniqueFd()};
  return {0, std::move(made), true, fileId(st)};
}

// The entry of a regular file named `name`, in the directory `dir` opened
// for it.
std::uint16_t Drive::findRegular(const DosName& name, Opened& dir, std::string& entry) const {
  dir = directoryOf(name);
  if (dir.error) return dir.error;
  std::optional<std::string> e = findEntry(dir.fd.get(), name.file);
  if (!e) return kErrFileNotFound;
  struct stat st {};
  if (::fstatat(dir.fd.get(), e->c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errorOf(errno);
  if (!S_ISREG(st.st_mode)) return kErrAccessDenied;
  entry = *e;
  return 0;
}

std::uint16_t Drive::remove(const DosName& name) const {
  Opened dir;
  std::string entry;
  if (std::uint16_t error = findRegular(name, dir, entry)) return error;
  return ::unlinkat(dir.fd.get(), entry.c_str(), 0) == 0 ? 0 : errorOf(errno);
}

std::uint16_t Drive::rename(const DosName& from, const DosName& to) const {
  Opened dir;
  std::string entry;
  if (std::uint16_t error = findRegular(from, dir, entry)) return error;
  Opened target = directoryOf(to);
  if (target.error) return target.error;
  if (!isEntryName(to.file)) return kErrPathNotFound;
  if (findEntry(target.fd.get(), to.file)) return kErrAccessDenied;
  if (::renameat2(dir.fd.get(), entry.c_str(), target.fd.get(), to.file.c_str(), RENAME_NOREPLACE) != 0)
    return errorOf(errno);
  return 0;
}

std::uint16_t Drive::checkDirectories(const DosName& name) const { return directoryOf(name).error; }

}  // namespace dosrun
