// The console's input: the host's standard input, converted from UTF-8 to
// code page 932 where it carries UTF-8 (console_codes.h). DOS reads and the
// keyboard services take their bytes from the same queue.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <ctime>

#include "budget.h"
#include "codepage/codepage.h"

namespace dosrun {

class ConsoleIn {
 public:
  ConsoleIn(const TimeBudget& budget, bool utf8);
  ConsoleIn(const ConsoleIn&) = delete;
  ConsoleIn& operator=(const ConsoleIn&) = delete;

  // Reads what the host has, waiting at most `wait` (none: as long as the
  // time budget lasts) when nothing is queued; false when nothing came (the
  // end of the input, or the wait ran out).
  bool fill(std::optional<timespec> wait) { return !queue_.empty() || read(wait); }
  // Reads what the host has, waiting at most `wait` (none: as long as the
  // budget lasts); false when nothing came.
  bool read(std::optional<timespec> wait);
  // Up to `count` queued bytes, taken from the queue (fill first).
  std::string take(std::size_t count);
  const std::string& queued() const { return queue_; }
  // A DOS read of up to `count` bytes; false when the time budget ran out.
  bool readForDos(std::size_t count, std::string& into);
  // While the keys are raw (a terminal that the screen holds), a DOS read
  // gets a line made by `editor` (which echoes it), CR LF at its end;
  // the editor answers false when the time budget ran out.
  void editLinesWith(std::function<bool(std::string& line)> editor) { editor_ = std::move(editor); }
  bool ended() const { return ended_; }

 private:
  const TimeBudget& budget_;
  bool utf8_;
  bool ended_ = false;
  tolvane::codepage::KeyConverter converter_;
  std::string queue_;
  std::function<bool(std::string&)> editor_;
  std::string line_;  // what a DOS read left of the edited line
};

}  // namespace dosrun
