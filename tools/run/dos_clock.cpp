// INT 21h functions 2Ah and 2Ch: the date and the time of day, from the
// host's local clock.
#include <chrono>
#include <ctime>

#include "dos.h"

namespace dosrun {

namespace {

std::tm localNow(long* microseconds) {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  *microseconds = static_cast<long>(
      std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

}  // namespace

// CX = year, DH = month, DL = day, AL = day of the week (0 = Sunday).
void Dos::date() {
  long us;
  std::tm tm = localNow(&us);
  m_.setReg(Reg::cx, static_cast<std::uint16_t>(tm.tm_year + 1900));
  m_.setReg(Reg::dx, static_cast<std::uint16_t>((tm.tm_mon + 1) << 8 | tm.tm_mday));
  m_.setReg(Reg::ax, static_cast<std::uint16_t>((m_.reg(Reg::ax) & 0xFF00) | tm.tm_wday));
}

// CH = hour, CL = minute, DH = second, DL = hundredth.
void Dos::time() {
  long us;
  std::tm tm = localNow(&us);
  m_.setReg(Reg::cx, static_cast<std::uint16_t>(tm.tm_hour << 8 | tm.tm_min));
  m_.setReg(Reg::dx, static_cast<std::uint16_t>(tm.tm_sec << 8 | us / 10000));
}

}  // namespace dosrun
