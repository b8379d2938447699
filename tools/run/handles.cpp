#include "handles.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "dos_errors.h"

namespace dosrun {

namespace {

constexpr std::size_t kConsoleBuffer = 1 << 16;
constexpr std::uint16_t kConsoleInfo = 0x80D3;  // device: console in and out, not at end
constexpr std::uint16_t kNullInfo = 0x80C4;     // device: the null device, not at end
constexpr std::uint16_t kDriveC = 2;            // drive number of a file's device word
constexpr std::uint16_t kNotWritten = 0x40;

// Waits until `fd` takes bytes or the budget runs out (false).
bool waitFor(int fd, short events, const TimeBudget& budget) {
  pollfd p{fd, events, 0};
  int ready;
  do {
    std::optional<timespec> left = budget.waitTimeout();
    ready = ::ppoll(&p, 1, left ? &*left : nullptr, nullptr);
  } while (ready < 0 && errno == EINTR);
  return ready != 0;
}

// At most PIPE_BUF bytes a write, so that a pipe that was ready takes them
// without blocking. A console that went away loses its output, as a screen would.
bool writeAll(int fd, std::string_view bytes, const TimeBudget& budget) {
  while (!bytes.empty()) {
    if (!waitFor(fd, POLLOUT, budget)) return false;
    ssize_t n = ::write(fd, bytes.data(), std::min<std::size_t>(bytes.size(), PIPE_BUF));
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return true;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

ConsoleOut::ConsoleOut(const TimeBudget& budget, const ConsoleCodes& codes) : budget_(budget), utf8_(codes.utf8) {
  for (int fd = 0; fd < 3; ++fd) tty_[static_cast<std::size_t>(fd)] = ::isatty(fd) == 1;
}

bool ConsoleOut::write(int fd, std::string_view bytes) {
  if (screen_ && screen_(fd, bytes)) return true;
  if (!switchTo(fd)) return false;
  auto at = static_cast<std::size_t>(fd);
  if (utf8_[at]) buffer_.append(converters_[at].feed(bytes));
  else buffer_.append(bytes);
  if (tty_[static_cast<std::size_t>(fd)] || buffer_.size() >= kConsoleBuffer) return flush();
  return true;
}

bool ConsoleOut::flush() {
  bool written = writeAll(fd_, buffer_, budget_);
  buffer_.clear();
  return written;
}

bool ConsoleOut::finish() {
  for (int fd : {1, 2}) {
    std::string rest = converters_[static_cast<std::size_t>(fd)].finish();
    if (rest.empty()) continue;
    if (!switchTo(fd)) return false;
    buffer_.append(rest);
  }
  return flush();
}

bool ConsoleOut::switchTo(int fd) {
  if (fd != fd_ && !flush()) return false;
  fd_ = fd;
  return true;
}

Handles::Handles(ConsoleOut& console, ConsoleIn& input, const TimeBudget& budget, DiskQuota& quota)
    : console_(console), input_(input), budget_(budget), quota_(quota) {
  table_[0] = Handle{Kind::console, 1, UniqueFd(), Access::readWrite, false};
  table_[1] = Handle{Kind::console, 1, UniqueFd(), Access::readWrite, false};
  table_[2] = Handle{Kind::console, 2, UniqueFd(), Access::readWrite, false};
  table_[3] = Handle{};
  table_[4] = Handle{};
}

const Handles::Handle* Handles::find(std::uint16_t h) const {
  if (h >= kHandleCount || !table_[h]) return nullptr;
  return &*table_[h];
}

IoResult Handles::install(Handle handle) {
  for (std::size_t h = 0; h < kHandleCount; ++h) {
    if (!table_[h]) {
      table_[h] = std::move(handle);
      return {0, static_cast<std::uint16_t>(h)};
    }
  }
  return {kErrTooManyOpen, 0};
}

IoResult Handles::openName(const Drive& drive, std::string_view dosName,
                           std::optional<Access> access) {
  DosName name = parseDosName(dosName);
  if (name.kind == NameKind::console || name.kind == NameKind::null) {
    if (std::uint16_t error = drive.checkDirectories(name)) return {error, 0};
  }
  switch (name.kind) {
    case NameKind::refused: return {name.error, 0};
    case NameKind::console: return install(Handle{Kind::console, 1, UniqueFd(), Access::readWrite, false});
    case NameKind::null: return install(Handle{});
    case NameKind::path: break;
  }
  Opened o = access ? drive.open(name, *access) : drive.create(name, quota_.mayMakeFile());
  if (o.error) return {o.error, 0};
  if (o.made) quota_.fileMade();
  Access a = access.value_or(Access::readWrite);
  if (a != Access::read) {
    quota_.opened(o.id, o.before);
    quota_.resized(o.id, access ? o.before : FileSize{});
  }
  return install(Handle{Kind::file, -1, std::move(o.fd), a, false, o.id});
}

IoResult Handles::open(const Drive& drive, std::string_view dosName, std::uint8_t mode) {
  std::uint8_t a = mode & 7;
  if (a > 2) return {kErrBadAccessCode, 0};
  return openName(drive, dosName, static_cast<Access>(a));
}

IoResult Handles::create(const Drive& drive, std::string_view dosName) {
  return openName(drive, dosName, std::nullopt);
}

std::uint16_t Handles::close(std::uint16_t h) {
  if (!get(h)) return kErrBadHandle;
  table_[h].reset();
  return 0;
}

IoResult Handles::read(std::uint16_t h, std::uint16_t count, std::string& into) {
  Handle* f = get(h);
  into.clear();
  if (!f) return {kErrBadHandle, 0};
  if (f->kind == Kind::null) return {0, 0};
  if (f->kind == Kind::file) return readFile(*f, count, into);
  return readConsole(count, into);
}

// The host's standard input is waited for only as long as the time budget
// lasts, however long it stays silent.
IoResult Handles::readConsole(std::uint16_t count, std::string& into) {
  // A prompt written before the read must be seen.
  if (!console_.flush() || !input_.readForDos(count, into)) return {0, 0, true};
  return {0, static_cast<std::uint16_t>(into.size())};
}

IoResult Handles::readFile(Handle& f, std::uint16_t count, std::string& into) {
  if (f.access == Access::write) return {kErrAccessDenied, 0};
  into.resize(count);
  std::size_t got = 0;
  while (got < count) {
    ssize_t n = ::read(f.file.get(), into.data() + got, count - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {kErrAccessDenied, 0};
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  into.resize(got);
  return {0, static_cast<std::uint16_t>(got)};
}

IoResult Handles::write(std::uint16_t h, std::string_view bytes) {
  Handle* f = get(h);
  if (!f) return {kErrBadHandle, 0};
  if (f->kind == Kind::file) return writeFile(*f, bytes);
  if (f->kind == Kind::console && !console_.write(f->outFd, bytes)) return {0, 0, true};
  return {0, static_cast<std::uint16_t>(bytes.size())};
}

// A write of no bytes sets the file's size to the current position (it cuts
// the file, or extends it with a hole); a full disk, the host's or the
// run's quota, shows as a short count, as DOS reports it, and an extension
// by a write of no bytes that does not fit is left out. The quota is told
// what the file holds before and after, whichever handle made it so.
IoResult Handles::writeFile(Handle& f, std::string_view bytes) {
  if (f.access == Access::read) return {kErrAccessDenied, 0};
  f.written = true;
  int fd = f.file.get();
  off_t at = ::lseek(fd, 0, SEEK_CUR);
  struct stat st {};
  if (at < 0 || ::fstat(fd, &st) != 0) return {kErrAccessDenied, 0};
  quota_.resized(f.id, fileSize(st));
  auto position = static_cast<std::uint64_t>(at);
  if (bytes.empty()) {
    if (!quota_.mayExtend(f.id, position)) return {0, 0};
    if (::ftruncate(fd, at) != 0) return {kErrAccessDenied, 0};
  } else {
    bytes = bytes.substr(0, quota_.fit(f.id, position, bytes.size()));
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)) break;  // the host's disk is full
    if (n < 0) return {kErrAccessDenied, 0};
    done += static_cast<std::size_t>(n);
  }
  if (::fstat(fd, &st) == 0) quota_.resized(f.id, fileSize(st));
  return {0, static_cast<std::uint16_t>(done)};
}

SeekResult Handles::seek(std::uint16_t h, std::int32_t offset, std::uint8_t whence) {
  Handle* f = get(h);
  if (!f) return {kErrBadHandle, 0};
  if (whence > 2) return {kErrInvalidFunction, 0};
  if (f->kind != Kind::file) return {0, 0};
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  off_t at = ::lseek(f->file.get(), offset, kWhence[whence]);
  if (at < 0 || at > static_cast<off_t>(UINT32_MAX)) return {kErrInvalidFunction, 0};
  return {0, static_cast<std::uint32_t>(at)};
}

IoResult Handles::deviceInfo(std::uint16_t h) const {
  const Handle* f = find(h);
  if (!f) return {kErrBadHandle, 0};
  switch (f->kind) {
    case Kind::console: return {0, kConsoleInfo};
    case Kind::null: return {0, kNullInfo};
    case Kind::file: break;
  }
  return {0, static_cast<std::uint16_t>(kDriveC | (f->written ? 0 : kNotWritten))};
}

}  // namespace dosrun
