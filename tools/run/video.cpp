// INT 10h, the video services of the 80x25 text modes (page 0).
#include "bios.h"

namespace dosrun {

namespace {

constexpr std::uint8_t kColourText = 3;

}  // namespace

void Bios::video(Outcome& outcome, const std::string& at) {
  takeTerminal();
  std::uint8_t al = m_.low(Reg::ax);
  auto window = [&] {
    return Window{m_.high(Reg::cx), m_.low(Reg::cx), m_.high(Reg::dx), m_.low(Reg::dx)};
  };
  switch (m_.high(Reg::ax)) {
    case 0x00:  // set mode: the 80x25 text modes (2 and 3 grey or colour, 7 mono); others keep colour text
      return screen_.setMode(al == 2 || al == 7 ? al : kColourText);
    case 0x01: return screen_.setCursorShape(m_.reg(Reg::cx));
    case 0x02: return screen_.moveCursor(std::min<unsigned>(m_.high(Reg::dx), kRows - 1),
                                         std::min<unsigned>(m_.low(Reg::dx), kColumns - 1));
    case 0x03:
      m_.setReg(Reg::dx, static_cast<std::uint16_t>(screen_.row() << 8 | screen_.column()));
      return m_.setReg(Reg::cx, screen_.cursorShape());
    case 0x05: return;  // select page: only page 0 exists
    case 0x06: return screen_.scroll(window(), al, m_.high(Reg::bx), true);
    case 0x07: return screen_.scroll(window(), al, m_.high(Reg::bx), false);
    case 0x08: {
      Cell c = screen_.cell(screen_.row(), screen_.column());
      return m_.setReg(Reg::ax, static_cast<std::uint16_t>(c.attr << 8 | c.ch));
    }
    case 0x09: return screen_.repeat({al, m_.low(Reg::bx)}, m_.reg(Reg::cx), true);
    case 0x0A: return screen_.repeat({al, 0}, m_.reg(Reg::cx), false);
    case 0x0E: return screen_.teletype(al);
    case 0x0F:
      m_.setReg(Reg::ax, static_cast<std::uint16_t>(kColumns << 8 | screen_.mode()));
      return m_.setReg(Reg::bx, static_cast<std::uint16_t>(m_.reg(Reg::bx) & 0x00FF));
    case 0x1A:  // display combination: a VGA with a colour monitor
      if (al != 0) return;
      m_.setReg(Reg::ax, 0x001A);
      return m_.setReg(Reg::bx, 0x0008);
    default: return unsupported(0x10, outcome, at);
  }
}

}  // namespace dosrun
