#include "screen.h"

#include <algorithm>
#include <cstring>

namespace dosrun {

namespace {

constexpr std::uint32_t kMode = 0x449;
constexpr std::uint32_t kColumnCount = 0x44A;
constexpr std::uint32_t kPageSize = 0x44C;
constexpr std::uint32_t kPageStart = 0x44E;
constexpr std::uint32_t kCursor = 0x450;  // page 0: column, then row
constexpr std::uint32_t kCursorShape = 0x460;
constexpr std::uint32_t kPage = 0x462;
constexpr std::uint32_t kCrtcPort = 0x463;
constexpr std::uint32_t kLastRow = 0x484;
constexpr std::uint32_t kCharHeight = 0x485;
constexpr std::uint16_t kNormalShape = 0x0607;

std::uint32_t cellAt(unsigned row, unsigned column) { return kVideoMemory + (row * kColumns + column) * 2; }

}  // namespace

void Screen::setMode(std::uint8_t mode) {
  m_.setByte(kMode, mode);
  m_.setWord(kColumnCount, kColumns);
  m_.setWord(kPageSize, kColumns * kRows * 2);
  m_.setWord(kPageStart, 0);
  m_.setByte(kPage, 0);
  m_.setWord(kCrtcPort, mode == 7 ? 0x3B4 : 0x3D4);
  m_.setByte(kLastRow, kRows - 1);
  m_.setWord(kCharHeight, 16);
  setCursorShape(kNormalShape);
  scroll(Window{}, 0, kNormalAttribute, true);
  moveCursor(0, 0);
}

std::uint8_t Screen::mode() const { return m_.byte(kMode); }

unsigned Screen::row() const { return std::min<unsigned>(m_.byte(kCursor + 1), kRows - 1); }
unsigned Screen::column() const { return std::min<unsigned>(m_.byte(kCursor), kColumns - 1); }

void Screen::moveCursor(unsigned row, unsigned column) {
  m_.setByte(kCursor, static_cast<std::uint8_t>(column));
  m_.setByte(kCursor + 1, static_cast<std::uint8_t>(row));
}

std::uint16_t Screen::cursorShape() const { return m_.word(kCursorShape); }
void Screen::setCursorShape(std::uint16_t shape) { m_.setWord(kCursorShape, shape); }

Cell Screen::cell(unsigned row, unsigned column) const {
  std::uint32_t at = cellAt(row, column);
  return {m_.byte(at), m_.byte(at + 1)};
}

void Screen::setCell(unsigned row, unsigned column, Cell c) {
  std::uint32_t at = cellAt(row, column);
  m_.setByte(at, c.ch);
  m_.setByte(at + 1, c.attr);
}

void Screen::repeat(Cell c, unsigned count, bool withAttribute) {
  for (unsigned at = row() * kColumns + column(), end = std::min(at + count, kColumns * kRows); at < end; ++at) {
    Cell old = cell(at / kColumns, at % kColumns);
    setCell(at / kColumns, at % kColumns, {c.ch, withAttribute ? c.attr : old.attr});
  }
}

void Screen::scroll(Window w, unsigned lines, std::uint8_t attr, bool up) {
  w.bottom = std::min(w.bottom, kRows - 1);
  w.right = std::min(w.right, kColumns - 1);
  if (w.top > w.bottom || w.left > w.right) return;
  unsigned height = w.bottom - w.top + 1;
  if (lines == 0 || lines > height) lines = height;
  std::size_t width = (w.right - w.left + 1) * 2;
  std::uint8_t* video = m_.memory();
  for (unsigned i = 0; i < height; ++i) {
    unsigned to = up ? w.top + i : w.bottom - i;
    std::uint32_t at = cellAt(to, w.left);
    if (i + lines < height) {
      std::memmove(video + at, video + cellAt(up ? to + lines : to - lines, w.left), width);
    } else {
      for (std::size_t c = 0; c < width; c += 2) {
        video[at + c] = ' ';
        video[at + c + 1] = attr;
      }
    }
    m_.written(at, width);
  }
}

void Screen::teletype(std::uint8_t ch) {
  unsigned r = row(), c = column();
  switch (ch) {
    case 7: return;
    case 8: return moveCursor(r, c > 0 ? c - 1 : 0);
    case 13: return moveCursor(r, 0);
    case 10: break;
    default:
      setCell(r, c, {ch, cell(r, c).attr});
      if (++c < kColumns) return moveCursor(r, c);
      c = 0;
  }
  if (r + 1 < kRows) return moveCursor(r + 1, c);
  // The new line takes the attribute of the cell at the cursor, as the BIOS does.
  scroll(Window{}, 1, cell(r, c).attr, true);
  moveCursor(r, c);
}

void Screen::teletype(std::string_view bytes) {
  for (char ch : bytes) teletype(static_cast<std::uint8_t>(ch));
}

std::string Screen::text() const {
  std::string out;
  for (unsigned r = 0; r < kRows; ++r) {
    std::string line;
    for (unsigned c = 0; c < kColumns; ++c) {
      std::uint8_t ch = cell(r, c).ch;
      line.push_back(ch < 0x20 || ch == 0x7F ? ' ' : static_cast<char>(ch));
    }
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
  }
  return out;
}

}  // namespace dosrun
