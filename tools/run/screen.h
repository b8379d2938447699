// The text screen of a colour PC in its 80x25 text mode: the cells
// (character, attribute) live in video memory at B800:0000 and the state
// of the BIOS (mode, columns, rows, cursor position and shape) in its data
// area at 0040:0000, so that a program that reads or writes either
// directly sees what the video services see. Only page 0 exists.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "machine.h"

namespace dosrun {

constexpr unsigned kColumns = 80;
constexpr unsigned kRows = 25;
constexpr std::uint32_t kVideoMemory = 0xB8000;
constexpr std::uint8_t kNormalAttribute = 0x07;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = kNormalAttribute;
  bool operator==(const Cell&) const = default;
};

struct Window {
  unsigned top = 0, left = 0, bottom = kRows - 1, right = kColumns - 1;
};

class Screen {
 public:
  explicit Screen(Machine& m) : m_(m) {}

  // A text mode (2, 3 or 7) set: the data area filled in, the screen cleared.
  void setMode(std::uint8_t mode);
  std::uint8_t mode() const;

  unsigned row() const;
  unsigned column() const;
  void moveCursor(unsigned row, unsigned column);
  std::uint16_t cursorShape() const;
  void setCursorShape(std::uint16_t shape);
  bool cursorHidden() const { return (cursorShape() & 0x2000) != 0; }

  Cell cell(unsigned row, unsigned column) const;
  void setCell(unsigned row, unsigned column, Cell c);
  // Writes `count` copies at the cursor, on along the rows, the cursor left where it was.
  void repeat(Cell c, unsigned count, bool withAttribute);
  // Moves the window's lines up (or down) by `lines`, filling with blanks
  // of `attr`; 0 lines (or more than the window's) blanks the window.
  void scroll(Window w, unsigned lines, std::uint8_t attr, bool up);
  // The BIOS teletype: BEL, BS, CR and LF act, everything else is written
  // at the cursor, which moves on, wrapping and scrolling the screen.
  void teletype(std::uint8_t ch);
  void teletype(std::string_view bytes);

  // The screen as text, one line a row, blanks at the ends of the rows left
  // out; control characters and NULs shown as blanks.
  std::string text() const;

 private:
  Machine& m_;
};

}  // namespace dosrun
