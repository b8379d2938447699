#include "bios.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "fatal.h"
#include "unique_fd.h"

namespace dosrun {

namespace {

constexpr std::uint32_t kTicks = 0x46C;
constexpr std::uint32_t kShiftFlags = 0x417;
constexpr std::uint16_t kZeroFlag = 0x0040;
constexpr auto kRedrawEvery = std::chrono::milliseconds(20);

// The PC's timer ticks 1193180/65536 times a second; the count starts at midnight.
std::uint64_t ticksOf(std::uint64_t nanoseconds) { return nanoseconds / 1000 * 1193180 / 65536 / 1'000'000; }

std::uint64_t nanosecondsSinceMidnight() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  ::localtime_r(&now.tv_sec, &local);
  auto seconds = static_cast<std::uint64_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
  return seconds * 1'000'000'000 + static_cast<std::uint64_t>(now.tv_nsec);
}

constexpr std::uint64_t kTicksADay = 0x1800B0;

// 2 when the line ends in a double-byte character of code page 932, else 1.
std::size_t lastCharacterLength(const std::string& line) {
  std::size_t length = 1;
  for (std::size_t at = 0; at < line.size(); at += length)
    length = tolvane::codepage::isLeadByte(static_cast<unsigned char>(line[at])) && at + 1 < line.size() ? 2 : 1;
  return length;
}

}  // namespace

Bios::Bios(Machine& m, ConsoleIn& input, const TimeBudget& budget, const ConsoleCodes& codes)
    : m_(m), budget_(budget), screen_(m), keys_(input), terminal_(codes.utf8[1]), input_(input),
      onTerminal_(::isatty(1) == 1), midnight_(nanosecondsSinceMidnight()), started_(std::chrono::steady_clock::now()) {
  screen_.setMode(3);
  m_.setByte(kShiftFlags, 0);
  idle();
}

void Bios::call(std::uint8_t n, Outcome& outcome, const std::string& at) {
  switch (n) {
    case 0x10: video(outcome, at); break;
    case 0x15: system(outcome, at); break;
    case 0x16: keyboard(outcome, at); break;
    default: clock(outcome, at); break;
  }
  idle();
}

// DOS's console expands a tab to the next column that is a multiple of 8.
bool Bios::show(int fd, std::string_view bytes) {
  for (char ch : bytes) {
    if (ch != '\t') {
      screen_.teletype(static_cast<std::uint8_t>(ch));
      continue;
    }
    do screen_.teletype(' ');
    while (screen_.column() % 8 != 0);
  }
  return terminal_.active() && ::isatty(fd) == 1;
}

// The host's time of day is read once; the run's ticks count on from it.
std::uint32_t Bios::ticks() const {
  auto ran = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - started_);
  return static_cast<std::uint32_t>(ticksOf(midnight_ + static_cast<std::uint64_t>(ran.count())) % kTicksADay);
}

void Bios::idle() {
  std::uint32_t t = ticks();
  m_.setWord(kTicks, static_cast<std::uint16_t>(t));
  m_.setWord(kTicks + 2, static_cast<std::uint16_t>(t >> 16));
  if (terminal_.active() && std::chrono::steady_clock::now() - drawn_ >= kRedrawEvery) redraw();
}

void Bios::finish(const std::string& screenFile) {
  if (terminal_.active()) terminal_.end(screen_);
  if (screenFile.empty()) return;
  UniqueFd fd(::open(screenFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  std::string text = screen_.text();
  if (!fd || ::write(fd.get(), text.data(), text.size()) != static_cast<ssize_t>(text.size()))
    throw Fatal{"cannot write the screen to " + screenFile, kExitLoad};
}

void Bios::takeTerminal() {
  if (!onTerminal_ || terminal_.active()) return;
  if (terminal_.start()) input_.editLinesWith([this](std::string& line) { return editLine(line); });
  redraw();
}

// A DOS read from raw keys: the line typed, echoed on the screen, with
// Backspace; Enter ends it. At the end of the input, what was typed.
bool Bios::editLine(std::string& line) {
  for (;;) {
    redraw();
    std::optional<std::uint16_t> k = keys_.peek(true);
    if (!k) return input_.ended();
    keys_.drop();
    auto ch = static_cast<std::uint8_t>(*k);
    if (ch == 13) {
      line += "\r\n";
      screen_.teletype("\r\n");
      return true;
    }
    if (ch == 8 && !line.empty()) {
      std::size_t last = lastCharacterLength(line);
      line.erase(line.size() - last);
      screen_.teletype(last == 2 ? "\b\b  \b\b" : "\b \b");
    } else if (ch >= 0x20 || ch == 9) {
      line.push_back(static_cast<char>(ch));
      screen_.teletype(ch);
    }
  }
}

void Bios::redraw() {
  terminal_.draw(screen_);
  drawn_ = std::chrono::steady_clock::now();
}

void Bios::setZero(bool on) {
  std::uint16_t flags = m_.reg(Reg::flags);
  m_.setReg(Reg::flags, static_cast<std::uint16_t>(on ? flags | kZeroFlag : flags & ~kZeroFlag));
}

void Bios::unsupported(std::uint8_t n, Outcome& outcome, const std::string& at) {
  outcome.end(kExitUnsupported, "unsupported BIOS function " + hex2(m_.high(Reg::ax)) + " of INT " + hex2(n) +
                                    " at " + at);
}

// INT 16h: 00h/10h read a key (waiting), 01h/11h is a key ready (ZF clear
// and AX the key, left queued), 02h/12h the shift flags (none held).
void Bios::keyboard(Outcome& outcome, const std::string& at) {
  takeTerminal();
  switch (m_.high(Reg::ax)) {
    case 0x00:
    case 0x10: {
      if (terminal_.active()) redraw();
      std::optional<std::uint16_t> k = keys_.peek(true);
      if (!k && input_.ended())
        return outcome.end(kExitBudget, "the program waited for a key after the end of its input at " + at);
      if (!k) return outcome.end(kExitBudget, budget_.exceeded(at));
      keys_.drop();
      return m_.setReg(Reg::ax, *k);
    }
    case 0x01:
    case 0x11: {
      std::optional<std::uint16_t> k = keys_.peek(false);
      if (k) m_.setReg(Reg::ax, *k);
      return setZero(!k);
    }
    case 0x02: return m_.setReg(Reg::ax, static_cast<std::uint16_t>(m_.reg(Reg::ax) & 0xFF00));
    case 0x12: return m_.setReg(Reg::ax, 0);
    default: return unsupported(0x16, outcome, at);
  }
}

// INT 1Ah function 00h: CX:DX the ticks since midnight, AL 0 (no midnight passed).
void Bios::clock(Outcome& outcome, const std::string& at) {
  if (m_.high(Reg::ax) != 0x00) return unsupported(0x1A, outcome, at);
  std::uint32_t ticks = this->ticks();
  m_.setReg(Reg::cx, static_cast<std::uint16_t>(ticks >> 16));
  m_.setReg(Reg::dx, static_cast<std::uint16_t>(ticks));
  m_.setReg(Reg::ax, static_cast<std::uint16_t>(m_.reg(Reg::ax) & 0xFF00));
}

// INT 15h function 86h: waits CX:DX microseconds (as long as the time budget lasts).
void Bios::system(Outcome& outcome, const std::string& at) {
  if (m_.high(Reg::ax) != 0x86) return unsupported(0x15, outcome, at);
  if (terminal_.active()) redraw();
  std::uint64_t us = static_cast<std::uint64_t>(m_.reg(Reg::cx)) << 16 | m_.reg(Reg::dx);
  timespec wait{static_cast<time_t>(us / 1'000'000), static_cast<long>(us % 1'000'000 * 1000)};
  std::optional<timespec> left = budget_.waitTimeout();
  if (left && (left->tv_sec < wait.tv_sec || (left->tv_sec == wait.tv_sec && left->tv_nsec < wait.tv_nsec)))
    wait = *left;
  while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
  m_.setCarry(false);
  m_.setReg(Reg::ax, static_cast<std::uint16_t>(m_.reg(Reg::ax) & 0x00FF));
}

}  // namespace dosrun
