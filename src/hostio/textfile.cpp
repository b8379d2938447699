#include "hostio/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tolvane {

std::uint16_t ioResult = 0;
TextFile OUTPUT;

namespace {

constexpr std::size_t fileBufferSize = 1 << 16;
constexpr unsigned char ctrlZ = 0x1A;

// The code for an operation that needs another state than the file's.
std::uint16_t stateCode(const TextFile& f) {
  switch (f.state) {
    case FileState::closed: return ioNotOpen;
    case FileState::reading: return ioNotOpenForWriting;
    case FileState::writing: return ioNotOpenForReading;
    default: return ioNotAssigned;
  }
}

bool assigned(const TextFile& f) {
  return f.state == FileState::closed || f.state == FileState::reading ||
         f.state == FileState::writing;
}

void setError(std::uint16_t code) {
  if (ioResult == 0) ioResult = code;
}

// The code for a failed open: a missing file is 2, a missing directory on
// the way to it is 3, as MS-DOS tells them apart.
std::uint16_t openErrorCode(const std::string& name, int hostErrno) {
  if (hostErrno != ENOENT) return dosErrorCode(hostErrno);
  std::string::size_type slash = name.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return 2;
  struct stat st;
  std::string directory = name.substr(0, slash);
  return stat(directory.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 2 : 3;
}

// Whether a new file can take the place of the regular file open at fd
// without a difference beyond its inode: one name only, owned by this user
// and group, no set-id or sticky bit, no extended attributes (ACLs, labels).
bool replaceable(int fd, const struct stat& st) {
  return st.st_nlink == 1 && st.st_uid == geteuid() && st.st_gid == getegid() && (st.st_mode & 07000) == 0 &&
         flistxattr(fd, nullptr, 0) == 0;
}

// Closes fd after a failure, keeping the failure's errno; answers -1.
int closeFailed(int fd) {
  int error = errno;
  close(fd);
  errno = error;
  return -1;
}

// Opens name for writing, empty: creates it, or empties the file there as
// O_TRUNC does. Truncating makes the kernel free the old content before the
// open returns (on ext4 also waiting for pages still being written out) and
// makes ext4 write the new content out at close. A file that a new one can
// replace is unlinked and created again instead, with the old permission
// bits and group: its pages go when its descriptor closes, without a wait.
// Devices and pipes are opened as they are; a file with other names, another
// owner or attributes of its own is truncated in place. Nothing is renamed,
// so a run that stops at any point leaves no file but the one named.
int openEmpty(const std::string& name) {
  constexpr int create = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
  int old = open(name.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (old < 0) return open(name.c_str(), create, 0666);  // new, a link, or failing as before
  struct stat st;
  if (fstat(old, &st) != 0) return closeFailed(old);
  if (!S_ISREG(st.st_mode)) return old;
  if (replaceable(old, st) && unlink(name.c_str()) == 0) {
    close(old);
    int fd = open(name.c_str(), create, 0666);
    if (fd >= 0 && (fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0 || fchmod(fd, st.st_mode & 0777) != 0))
      return closeFailed(fd);
    return fd;
  }
  if (ftruncate(old, 0) == 0) return old;
  return closeFailed(old);
}

// Opens name for reading; only a regular file is read. Anything else is
// access denied, as a directory is: a device such as /dev/zero would feed a
// line without end, and a FIFO would block the open until a writer comes
// (O_NONBLOCK lets the open return, so that the test can refuse it).
int openForReading(const std::string& name) {
  int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0) return closeFailed(fd);
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    errno = EACCES;
    return -1;
  }
  int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return closeFailed(fd);
  return fd;
}

void closeHandle(TextFile& f) {
  if (f.ownsHandle && f.handle >= 0 && close(f.handle) != 0) setError(dosErrorCode(errno));
  f.handle = -1;
  f.ownsHandle = false;
}

// Closes an open file without the entry test on the I/O result.
void closeOpenFile(TextFile& f) {
  if (f.state == FileState::writing) flushFile(f);
  if (f.state == FileState::reading || f.state == FileState::writing) closeHandle(f);
  if (assigned(f)) f.state = FileState::closed;
}

// Fills an empty read buffer; answers false at the physical end or on error.
bool fill(TextFile& f) {
  if (f.count > 0) return true;
  if (f.state != FileState::reading) {
    setError(stateCode(f));
    return false;
  }
  f.position = 0;
  ssize_t got;
  do {
    got = read(f.handle, f.buffer.data(), f.buffer.size());
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    setError(dosErrorCode(errno));
    return false;
  }
  f.count = static_cast<std::size_t>(got);
  return f.count > 0;
}

// The next byte without taking it, or -1 at the end (or after an error).
int peek(TextFile& f) {
  if (ioResult != 0 || !fill(f)) return -1;
  return f.buffer[f.position];
}

void take(TextFile& f) {
  ++f.position;
  --f.count;
}

bool endsLine(unsigned char b) { return b == '\n' || b == '\r' || b == ctrlZ; }

// How many of the n bytes at text come before the first CR, LF or Ctrl-Z.
// Where the host stores words low byte first, eight bytes are looked at
// together: `low` marks the bytes below 0x20, the first of them exactly, so
// only a control byte (a line end, a tab) is looked at alone.
std::size_t lineLength(const unsigned char* text, std::size_t n) {
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t ones = 0x0101010101010101u;
    while (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, text + i, 8);
      std::uint64_t low = (word - ones * 0x20) & ~word & ones * 0x80;
      if (low == 0) {
        i += 8;
        continue;
      }
      i += static_cast<std::size_t>(std::countr_zero(low)) / 8;
      if (endsLine(text[i])) return i;
      ++i;
    }
  }
  while (i < n && !endsLine(text[i])) ++i;
  return i;
}

void store(TextFile& f, unsigned char byte) {
  if (f.count == f.buffer.size()) flushFile(f);
  if (f.count == f.buffer.size()) return;  // the flush failed: the byte is dropped
  f.buffer[f.count++] = byte;
}

bool writable(TextFile& f) {
  if (ioResult != 0) return false;
  if (f.state != FileState::writing) {
    setError(stateCode(f));
    return false;
  }
  return true;
}

}  // namespace

std::uint16_t dosErrorCode(int hostErrno) {
  switch (hostErrno) {
    case ENOENT: return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EBADF: return 6;
    case ENOMEM: return 8;
    case ENOSPC: return ioShortWrite;
    case EIO: return 30;
    default: return 5;  // access denied: EACCES, EPERM, EROFS, EISDIR and the rest
  }
}

void assignFile(TextFile& f, std::string_view name) {
  f.state = FileState::closed;
  f.name.assign(name);
  f.handle = -1;
  f.ownsHandle = false;
  f.device = false;
  f.count = 0;
  f.position = 0;
}

void resetFile(TextFile& f) {
  if (ioResult != 0) return;
  closeOpenFile(f);
  f.buffer.resize(fileBufferSize);
  if (f.name.empty() || f.name == "con") {
    f.handle = 0;
  } else {
    int fd = openForReading(f.name);
    if (fd < 0) setError(openErrorCode(f.name, errno));
    f.handle = fd;
    f.ownsHandle = fd >= 0;
  }
  f.count = 0;
  f.position = 0;
  if (assigned(f)) f.state = FileState::reading;
  else setError(ioNotAssigned);
}

void rewriteFile(TextFile& f) {
  if (ioResult != 0) return;
  if (!assigned(f)) {
    setError(ioNotAssigned);
    return;
  }
  closeOpenFile(f);
  f.buffer.resize(fileBufferSize);
  f.device = false;
  if (f.name.empty()) {
    f.handle = 1;
  } else if (f.name == "con") {
    f.handle = 2;
    f.device = true;
  } else {
    f.handle = openEmpty(f.name);
    if (f.handle < 0) setError(openErrorCode(f.name, errno));
    f.ownsHandle = f.handle >= 0;
  }
  struct stat st;
  if (f.handle >= 0 && fstat(f.handle, &st) == 0 && S_ISCHR(st.st_mode)) f.device = true;
  f.count = 0;
  f.position = 0;
  f.state = FileState::writing;
}

void closeFile(TextFile& f) {
  if (ioResult != 0) return;
  closeOpenFile(f);
}

void flushFile(TextFile& f) {
  if (f.state != FileState::writing) {
    setError(stateCode(f));
    return;
  }
  std::size_t done = 0;
  while (done < f.count) {
    ssize_t w = f.handle >= 0 ? write(f.handle, f.buffer.data() + done, f.count - done) : -1;
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      ioResult = ioShortWrite;  // a failed write always leaves 101
      return;
    }
    done += static_cast<std::size_t>(w);
  }
  f.count = 0;
}

bool eofFile(TextFile& f) {
  int b = peek(f);
  return b < 0 || b == ctrlZ;
}

void readLine(TextFile& f, std::string& line) {
  line.clear();
  for (;;) {
    if (ioResult != 0 || !fill(f)) return;
    const unsigned char* start = f.buffer.data() + f.position;
    std::size_t n = lineLength(start, f.count);
    line.append(reinterpret_cast<const char*>(start), n);
    f.position += n;
    f.count -= n;
    if (f.count > 0) return;  // stopped at a line end or Ctrl-Z
  }
}

void skipLineEnd(TextFile& f) {
  int b = peek(f);
  if (b == '\r') {
    take(f);
    b = peek(f);
  }
  if (b == '\n') take(f);
  if (ioResult == ioReadPastEnd) ioResult = 0;
}

std::string_view takeLine(TextFile& f) {
  if (ioResult == 0 && f.count > 0) {
    const unsigned char* start = f.buffer.data() + f.position;
    std::size_t n = lineLength(start, f.count);
    // An LF or Ctrl-Z decides the end at once, a CR with the byte after it.
    std::size_t ended = (n < f.count && start[n] != '\r') ? n : n + 1;
    if (ended < f.count) {
      std::size_t taken = n;
      if (start[n] != ctrlZ) taken = n + 1 + (start[n] == '\r' && start[n + 1] == '\n' ? 1 : 0);
      f.position += taken;
      f.count -= taken;
      return {reinterpret_cast<const char*>(start), n};
    }
  }
  readLine(f, f.spill);
  skipLineEnd(f);
  return f.spill;
}

void writeBytesChecked(TextFile& f, std::string_view bytes) {
  if (!writable(f)) return;
  while (!bytes.empty()) {
    if (f.count == f.buffer.size()) flushFile(f);
    if (f.count == f.buffer.size()) return;  // the flush failed: the bytes are dropped
    std::size_t n = std::min(bytes.size(), f.buffer.size() - f.count);
    std::memcpy(f.buffer.data() + f.count, bytes.data(), n);
    f.count += n;
    bytes.remove_prefix(n);
  }
}

void writeCharChecked(TextFile& f, char ch) {
  if (writable(f)) store(f, static_cast<unsigned char>(ch));
}

void writeInt(TextFile& f, int value, int width) {
  if (!writable(f)) return;
  bool negative = value < 0;
  unsigned magnitude = negative ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  std::string digits = std::to_string(magnitude);
  std::string text;
  if (width >= 0) {
    std::size_t len = digits.size() + (negative ? 1 : 0);
    if (static_cast<std::size_t>(width) > len) text.append(width - len, ' ');
    if (negative) text += '-';
  } else {
    std::size_t field = static_cast<std::size_t>(-static_cast<long>(width));
    std::size_t len = digits.size() + (negative ? 1 : 0);
    if (negative) text += '-';
    if (field > len) text.append(field - len, '0');
  }
  text += digits;
  writeBytes(f, text);
}

void writeLn(TextFile& f) {
  if (!f.device && hasRoom(f, 2)) {
    f.buffer[f.count] = '\r';
    f.buffer[f.count + 1] = '\n';
    f.count += 2;
    return;
  }
  if (writable(f)) {
    store(f, '\r');
    store(f, '\n');
  }
  writeFlushOut(f);
}

void writeFlushOut(TextFile& f) {
  if (ioResult == 0 && f.state == FileState::writing && f.device) flushFile(f);
}

void runTimeError(int code) {
  char text[40];
  int n = std::snprintf(text, sizeof text, "Run time error %03d at 0000:0000\r\n", code & 0xFF);
  ssize_t ignored = write(2, text, static_cast<std::size_t>(n));
  (void)ignored;
  throw ProgramStop{code & 0xFF};
}

void halt(int code) {
  if (OUTPUT.state == FileState::writing) {
    std::uint16_t saved = ioResult;
    ioResult = 0;
    flushFile(OUTPUT);
    ioResult = saved;
  }
  throw ProgramStop{code & 0xFF};
}

}  // namespace tolvane
