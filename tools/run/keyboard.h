// The keys of the keyboard services, made from the console's input bytes:
// each key is the BIOS word of its scan code (high byte) and character (low
// byte). The terminal's sequences for the arrows, Home, End, PgUp, PgDn,
// Ins, Del and F1-F12 become those keys' words with character 0; Enter
// (CR or LF) is 1C0Dh, Backspace (BS or DEL) 0E08h, a lone Esc 011Bh. A
// byte of code page 932 text is a key of scan code 0.
#pragma once

#include <cstdint>
#include <optional>

#include "console_in.h"

namespace dosrun {

class Keyboard {
 public:
  explicit Keyboard(ConsoleIn& input) : input_(input) {}

  // The next key, left queued; with `wait` as long as the time budget lasts.
  // None when no key came: input_.ended() tells the end of the input.
  std::optional<std::uint16_t> peek(bool wait);
  void drop() { next_.reset(); }

 private:
  std::optional<std::uint16_t> parse();
  std::optional<std::uint16_t> sequence();

  ConsoleIn& input_;
  std::optional<std::uint16_t> next_;
};

}  // namespace dosrun
