#include "terminal.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace dosrun {

namespace {

constexpr char kReset[] = "\x1b[0m\x1b[?25h";
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// What the signal handler needs to give the terminal back.
termios gSaved;
volatile sig_atomic_t gKeysRaw = 0;

void restoreKeys() {
  if (gKeysRaw) ::tcsetattr(0, TCSANOW, &gSaved);
  gKeysRaw = 0;
}

void onSignal(int signal) {
  (void)!::write(1, kReset, sizeof kReset - 1);
  (void)!::write(1, "\r\n", 2);
  restoreKeys();
  std::signal(signal, SIG_DFL);
  ::raise(signal);
}

void writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(1, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a terminal that went away
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// The PC's colour numbers (blue 1, green 2, red 4) in the terminal's order (red 1, green 2, blue 4).
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

Terminal::Terminal(bool utf8) : utf8_(utf8), conversion_("UTF-8", "CP932") {}

Terminal::~Terminal() {
  if (!active_) return;
  writeAll(kReset);
  restoreKeys();
}

bool Terminal::start() {
  active_ = true;
  if (::tcgetattr(0, &gSaved) == 0) {
    termios raw = gSaved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IXON);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    gKeysRaw = 1;
    ::tcsetattr(0, TCSANOW, &raw);
  }
  for (int s : kSignals) std::signal(s, onSignal);
  out_ += "\x1b[0m\x1b[H\x1b[2J";  // a terminal larger than the screen shows nothing else
  return gKeysRaw != 0;
}

void Terminal::draw(const Screen& screen) {
  for (unsigned r = 0; r < kRows; ++r) drawRow(screen, r);
  moveTo(screen.row(), screen.column());
  int hidden = screen.cursorHidden() ? 1 : 0;
  if (hidden != hidden_) out_ += hidden ? "\x1b[?25l" : "\x1b[?25h";
  hidden_ = hidden;
  drawn_ = true;
  send();
}

void Terminal::end(const Screen& screen) {
  draw(screen);
  for (int s : kSignals) std::signal(s, SIG_DFL);
  out_ += kReset;
  if (screen.column() > 0) out_ += "\r\n";
  send();
  restoreKeys();
  active_ = false;
}

// A double-byte character is drawn whole when either of its cells changed.
void Terminal::drawRow(const Screen& screen, unsigned row) {
  for (unsigned c = 0; c < kColumns; ++c) {
    bool pair = c + 1 < kColumns && tolvane::codepage::isLeadByte(screen.cell(row, c).ch);
    auto changed = [&](unsigned col) { return !drawn_ || shown_[row * kColumns + col] != screen.cell(row, col); };
    if (changed(c) || (pair && changed(c + 1))) glyph(screen, row, c, pair);
    if (pair) ++c;
  }
}

void Terminal::glyph(const Screen& screen, unsigned row, unsigned column, bool pair) {
  Cell cell = screen.cell(row, column);
  moveTo(row, column);
  if (cell.attr != attr_) {
    int fg = kAnsiColour[cell.attr & 7], bg = kAnsiColour[(cell.attr >> 4) & 7];
    out_ += "\x1b[0;" + std::to_string((cell.attr & 8 ? 90 : 30) + fg) + ";" + std::to_string(40 + bg) + "m";
    attr_ = cell.attr;
  }
  std::string bytes(1, static_cast<char>(cell.ch));
  if (pair) bytes.push_back(static_cast<char>(screen.cell(row, column + 1).ch));
  std::uint8_t ch = cell.ch;
  bool shown = pair || (ch >= 0x20 && ch < 0x7F) || (ch >= 0xA1 && ch <= 0xDF);
  if (!shown) bytes = ch < 0x20 || ch == 0x7F ? " " : "?";
  std::string text;
  int error = 0;
  if (utf8_ && shown && ch >= 0x80 && conversion_.valid()) tolvane::codepage::convertSome(conversion_.handle(), bytes, text, error);
  else text = bytes;
  if (error != 0) text = pair ? "??" : "?";
  out_ += text;
  shown_[row * kColumns + column] = cell;
  if (pair) shown_[row * kColumns + column + 1] = screen.cell(row, column + 1);
  // The terminal's idea of the width of a character may not be the screen's:
  // the next one is placed afresh.
  column_ = pair || ch >= 0x80 ? -1 : static_cast<int>(column) + 1;
  if (column_ >= static_cast<int>(kColumns)) column_ = -1;
}

void Terminal::moveTo(unsigned row, unsigned column) {
  if (static_cast<int>(row) == row_ && static_cast<int>(column) == column_) return;
  out_ += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
  row_ = static_cast<int>(row);
  column_ = static_cast<int>(column);
}

void Terminal::send() {
  writeAll(out_);
  out_.clear();
}

}  // namespace dosrun
