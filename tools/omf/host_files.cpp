#include "omf/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>

namespace hostfiles {

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now; answers 0 or the errno of the close.
  int close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Creates a new file for writing beside path, under a name that no file
// has: the name of path (its first 200 bytes) with a random part and ".tmp".
// O_EXCL makes the creation fail on any existing name, a link included.
int createBeside(const std::string& path, std::string& temp) {
  std::size_t slash = path.find_last_of('/');
  std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string base = path.substr(dir.size()).substr(0, 200);
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    char part[24];
    std::snprintf(part, sizeof part, ".%016llx.tmp", static_cast<unsigned long long>(random()));
    temp = dir + base + part;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;  // errno is EEXIST
}

// Answers 0 or the errno of the failed write.
int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// Puts the file at temp in the place of path. Where path is a regular file
// the two names swap in one step and the old file is removed under temp's
// name: ext4 writes a file's data out at once when a rename replaces another
// file (its auto_da_alloc), which made every rebuild of an object or an
// executable wait for the disk for milliseconds. Anything else at path
// (nothing, a link, a directory), or a file system that cannot swap, is left
// to rename, as is a path that changed between the look and the swap.
int putInPlace(const std::string& temp, const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
    if (::lstat(temp.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      ::unlink(temp.c_str());
      return 0;
    }
    ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE);
  }
  return ::rename(temp.c_str(), path.c_str()) == 0 ? 0 : errno;
}

}  // namespace

template <typename Bytes>
ReadResult readRegularFile(const std::string& path, std::size_t maxBytes, Bytes& bytes) {
  bytes.clear();
  // O_NONBLOCK: opening a FIFO does not wait for a writer.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return {ReadStatus::cannotOpen, errno};
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) return {ReadStatus::readError, errno};
  if (!S_ISREG(st.st_mode)) return {ReadStatus::notRegular, 0};
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return {ReadStatus::tooLarge, 0};
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {ReadStatus::readError, errno};
    if (n == 0) return {};
    // The file may grow while it is read.
    if (static_cast<std::size_t>(n) > maxBytes - bytes.size()) return {ReadStatus::tooLarge, 0};
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
}
template ReadResult readRegularFile(const std::string&, std::size_t, std::string&);
template ReadResult readRegularFile(const std::string&, std::size_t, std::vector<std::uint8_t>&);

std::string reason(const ReadResult& r, std::size_t maxBytes) {
  switch (r.status) {
    case ReadStatus::ok: return "";
    case ReadStatus::notRegular: return "not a regular file";
    case ReadStatus::tooLarge: return "larger than " + std::to_string(maxBytes >> 20) + " MiB";
    default: return std::strerror(r.error);
  }
}

int replaceFile(const std::string& path, std::string_view bytes) {
  std::string temp;
  Descriptor fd(createBeside(path, temp));
  if (fd.get() < 0) return errno;
  int error = writeAll(fd.get(), bytes);
  int closed = fd.close();
  if (error == 0) error = closed;
  if (error == 0) error = putInPlace(temp, path);
  if (error != 0) ::unlink(temp.c_str());
  return error;
}

void failWritesPastTheSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace hostfiles
