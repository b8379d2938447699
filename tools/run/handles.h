// The program's file handles (the 20 of its PSP's job file table): 0, 1 and 2
// are the console on the host's standard input, output and error; 3 and 4
// (AUX and PRN under DOS) are taken by the null device so that files get the
// numbers from 5 on, as under DOS.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "budget.h"
#include "codepage/codepage.h"
#include "console_codes.h"
#include "console_in.h"
#include "disk_quota.h"
#include "drive.h"
#include "unique_fd.h"

namespace dosrun {

constexpr std::size_t kHandleCount = 20;

// Console output, kept in one buffer for standard output and error so that
// their bytes reach the host in the order the program wrote them. The host
// is waited for only as long as the time budget lasts: write and flush
// answer false when it ran out first (what was not written is dropped).
// Where a stream carries UTF-8 the program's code page 932 is converted.
class ConsoleOut {
 public:
  ConsoleOut(const TimeBudget& budget, const ConsoleCodes& codes);
  ConsoleOut(const ConsoleOut&) = delete;
  ConsoleOut& operator=(const ConsoleOut&) = delete;
  ~ConsoleOut() { flush(); }
  bool write(int fd, std::string_view bytes);
  // Where the console's output is shown besides the host's stream: `screen`
  // answers true when it shows the bytes in place of that stream.
  void showOn(std::function<bool(int fd, std::string_view bytes)> screen) { screen_ = std::move(screen); }
  bool flush();
  // At the end of the run: an unfinished character is shown as one that
  // could not be converted, and everything is written.
  bool finish();

 private:
  bool switchTo(int fd);  // the buffer flushed when it holds another stream's bytes

  const TimeBudget& budget_;
  int fd_ = 1;
  std::array<bool, 3> tty_{};
  std::array<bool, 3> utf8_{};
  std::array<tolvane::codepage::DisplayConverter, 3> converters_;
  std::function<bool(int, std::string_view)> screen_;
  std::string buffer_;
};

struct IoResult {
  std::uint16_t error = 0;  // 0, or the DOS error code
  std::uint16_t count = 0;  // bytes moved, or the new handle, or the device word
  bool timedOut = false;    // the time budget ran out while the console was waited for
};

struct SeekResult {
  std::uint16_t error = 0;    // 0, or the DOS error code
  std::uint32_t position = 0;  // the new position from the start of the file
};

class Handles {
 public:
  Handles(ConsoleOut& console, ConsoleIn& input, const TimeBudget& budget, DiskQuota& quota);

  IoResult open(const Drive& drive, std::string_view dosName, std::uint8_t mode);
  IoResult create(const Drive& drive, std::string_view dosName);
  std::uint16_t close(std::uint16_t h);
  // Reads up to `count` bytes into `into` (resized to what was read).
  IoResult read(std::uint16_t h, std::uint16_t count, std::string& into);
  IoResult write(std::uint16_t h, std::string_view bytes);
  IoResult deviceInfo(std::uint16_t h) const;
  // Moves the position of a file by `offset` from its start (0), the
  // current position (1) or its end (2); a device stays at 0.
  SeekResult seek(std::uint16_t h, std::int32_t offset, std::uint8_t whence);

 private:
  enum class Kind { console, null, file };
  struct Handle {
    Kind kind = Kind::null;
    int outFd = 1;  // console: the host descriptor written to
    UniqueFd file;
    Access access = Access::readWrite;
    bool written = false;
    FileId id{};  // file: the host's file, for the disk quota
  };
  const Handle* find(std::uint16_t h) const;
  Handle* get(std::uint16_t h) { return const_cast<Handle*>(find(h)); }
  IoResult install(Handle handle);
  IoResult openName(const Drive& drive, std::string_view dosName, std::optional<Access> access);
  IoResult readFile(Handle& f, std::uint16_t count, std::string& into);
  IoResult writeFile(Handle& f, std::string_view bytes);
  IoResult readConsole(std::uint16_t count, std::string& into);

  ConsoleOut& console_;
  ConsoleIn& input_;
  const TimeBudget& budget_;
  DiskQuota& quota_;
  std::array<std::optional<Handle>, kHandleCount> table_;
};

}  // namespace dosrun
