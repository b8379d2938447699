#include "keyboard.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace dosrun {

namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr timespec kSequenceWait{0, 30'000'000};  // what separates a lone Esc from a sequence
constexpr timespec kNoWait{0, 0};

// The scan code of a character of the US keyboard, 0 for none.
std::uint8_t scanCode(std::uint8_t ch) {
  static constexpr std::string_view rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
  static constexpr std::string_view shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
  static constexpr std::uint8_t first[] = {0x02, 0x10, 0x1E, 0x2B};
  if (ch == ' ') return 0x39;
  if (ch >= 1 && ch <= 26 && ch != 8 && ch != 9 && ch != 13) return scanCode(static_cast<std::uint8_t>(ch + 'a' - 1));
  for (std::size_t r = 0; r < 4; ++r) {
    for (std::string_view row : {rows[r], shifted[r]}) {
      std::size_t at = row.find(static_cast<char>(ch));
      if (at != std::string_view::npos) return static_cast<std::uint8_t>(first[r] + at);
    }
  }
  return 0;
}

std::uint16_t key(std::uint8_t scan, std::uint8_t ch) { return static_cast<std::uint16_t>(scan << 8 | ch); }

// "ESC [ n ~" by n, and "ESC [ x" or "ESC O x" by x: the key's scan code.
std::uint8_t tildeKey(int n) {
  switch (n) {
    case 1: case 7: return 0x47;  // Home
    case 2: return 0x52;          // Ins
    case 3: return 0x53;          // Del
    case 4: case 8: return 0x4F;  // End
    case 5: return 0x49;          // PgUp
    case 6: return 0x51;          // PgDn
    case 11: case 12: case 13: case 14: case 15: return static_cast<std::uint8_t>(0x3B + n - 11);  // F1-F5
    case 17: case 18: case 19: case 20: case 21: return static_cast<std::uint8_t>(0x40 + n - 17);  // F6-F10
    case 23: return 0x85;  // F11
    case 24: return 0x86;  // F12
    default: return 0;
  }
}

std::uint8_t letterKey(char final) {
  switch (final) {
    case 'A': return 0x48;  // up
    case 'B': return 0x50;  // down
    case 'C': return 0x4D;  // right
    case 'D': return 0x4B;  // left
    case 'H': return 0x47;  // Home
    case 'F': return 0x4F;  // End
    case 'P': case 'Q': case 'R': case 'S': return static_cast<std::uint8_t>(0x3B + final - 'P');  // F1-F4
    default: return 0;
  }
}

}  // namespace

std::optional<std::uint16_t> Keyboard::peek(bool wait) {
  while (!next_) {
    if (!input_.fill(wait ? std::nullopt : std::optional<timespec>(kNoWait))) return std::nullopt;
    next_ = parse();
  }
  return next_;
}

// One key from the front of the queue; none for a sequence that names no key.
std::optional<std::uint16_t> Keyboard::parse() {
  auto ch = static_cast<std::uint8_t>(input_.queued()[0]);
  if (ch != kEsc) {
    input_.take(1);
    if (ch == 13 || ch == 10) return key(0x1C, 13);
    if (ch == 8 || ch == 0x7F) return key(0x0E, 8);
    if (ch == 9) return key(0x0F, 9);
    return key(ch < 0x80 ? scanCode(ch) : 0, ch);
  }
  if (input_.queued().size() == 1 && !input_.read(kSequenceWait)) {
    input_.take(1);
    return key(0x01, kEsc);
  }
  return sequence();
}

// ESC [ or ESC O, parameters, then a final byte from 40h to 7Eh.
std::optional<std::uint16_t> Keyboard::sequence() {
  input_.take(1);
  char kind = input_.queued()[0];
  if (kind != '[' && kind != 'O') return key(0x01, kEsc);  // Esc, the next byte a key of its own
  std::string seq = input_.take(1);
  while (seq.size() < 16) {
    if (input_.queued().empty() && !input_.read(kSequenceWait)) return std::nullopt;
    char c = input_.take(1)[0];
    seq.push_back(c);
    if (c < 0x40 || c > 0x7E || (seq.size() == 2 && kind == '[' && c == '[')) continue;
    std::uint8_t scan = c == '~' ? tildeKey(std::atoi(seq.c_str() + 1)) : letterKey(c);
    if (scan == 0) return std::nullopt;
    return key(scan, 0);
  }
  return std::nullopt;
}

}  // namespace dosrun
