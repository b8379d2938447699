// The text screen drawn on the host's terminal with its own escape
// sequences: only the cells that changed since the last drawing are sent,
// colours from the attribute bytes, double-byte characters of code page 932
// as one character (in UTF-8 where the terminal takes it). While the
// terminal is in use its keys come one at a time, without echo; it is put
// back as it was at the end of the run, on every way out: the program's
// end, a run-time error, a budget, a fatal stop (the destructor) and
// SIGINT, SIGTERM, SIGHUP and SIGQUIT (a handler that restores it and then
// lets the signal end the runner).
#pragma once

#include <array>
#include <string>

#include "codepage/codepage.h"
#include "screen.h"

namespace dosrun {

class Terminal {
 public:
  explicit Terminal(bool utf8);
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Takes the terminal; true when its keys are raw (standard input is a terminal too).
  bool start();
  bool active() const { return active_; }
  void draw(const Screen& screen);
  // Draws the last screen and gives the terminal back, the cursor below
  // where the program left its own.
  void end(const Screen& screen);

 private:
  void drawRow(const Screen& screen, unsigned row);
  void glyph(const Screen& screen, unsigned row, unsigned column, bool pair);
  void moveTo(unsigned row, unsigned column);
  void send();

  bool utf8_;
  bool active_ = false;
  tolvane::codepage::Conversion conversion_;
  std::array<Cell, kColumns * kRows> shown_{};
  bool drawn_ = false;    // shown_ holds what the terminal shows
  int attr_ = -1;         // the colours last set, -1 none
  int row_ = -1, column_ = -1;  // where the terminal's cursor is, -1 not known
  int hidden_ = -1;       // cursor hidden (1), shown (0), not known (-1)
  std::string out_;
};

}  // namespace dosrun
