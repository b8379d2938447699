// The BIOS services of text-mode programs: INT 10h (video), INT 16h
// (keyboard), INT 1Ah (tick count) and INT 15h function 86h (wait), over
// the text screen in video memory (screen.h) and the console's input.
//
// The console's output through DOS goes through the BIOS teletype onto the
// screen, as on a PC, and also to the host's standard output as always.
// On a terminal the screen takes over once the program calls the video or
// keyboard services: from then on the terminal shows the screen (the DOS
// output that went to the terminal included, at the cursor, in its
// colours) instead of the stream of DOS output, and the keys are read raw.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "budget.h"
#include "console_codes.h"
#include "console_in.h"
#include "keyboard.h"
#include "machine.h"
#include "outcome.h"
#include "screen.h"
#include "terminal.h"

namespace dosrun {

class Bios {
 public:
  Bios(Machine& m, ConsoleIn& input, const TimeBudget& budget, const ConsoleCodes& codes);

  static bool serves(std::uint8_t n) { return n == 0x10 || n == 0x15 || n == 0x16 || n == 0x1A; }
  void call(std::uint8_t n, Outcome& outcome, const std::string& at);
  // The console's output to host descriptor `fd`: onto the screen; true
  // when the terminal shows it there (the host's stream is not to get it).
  bool show(int fd, std::string_view bytes);
  // Between two stretches of the program's run: the tick count brought up
  // to date, the terminal redrawn now and then.
  void idle();
  // At the end of the run: the terminal drawn a last time and given back,
  // the screen written to `screenFile` (none when empty).
  void finish(const std::string& screenFile);

 private:
  void video(Outcome& outcome, const std::string& at);
  void keyboard(Outcome& outcome, const std::string& at);
  void clock(Outcome& outcome, const std::string& at);
  void system(Outcome& outcome, const std::string& at);
  std::uint32_t ticks() const;
  void takeTerminal();
  bool editLine(std::string& line);
  void redraw();
  void setZero(bool on);
  void unsupported(std::uint8_t n, Outcome& outcome, const std::string& at);

  Machine& m_;
  const TimeBudget& budget_;
  Screen screen_;
  Keyboard keys_;
  Terminal terminal_;
  ConsoleIn& input_;
  bool onTerminal_;
  std::uint64_t midnight_;  // the host's time of day when the run started, in nanoseconds
  std::chrono::steady_clock::time_point started_, drawn_;
};

}  // namespace dosrun
