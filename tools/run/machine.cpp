#include "machine.h"

#include <algorithm>
#include <cstring>

namespace dosrun {

namespace {

// Where the core keeps each register (Machine::registers).
unsigned slot(Reg r) {
  switch (r) {
    case Reg::ax: return 0;
    case Reg::cx: return 1;
    case Reg::dx: return 2;
    case Reg::bx: return 3;
    case Reg::sp: return 4;
    case Reg::bp: return 5;
    case Reg::si: return 6;
    case Reg::di: return 7;
    case Reg::es: return 8;
    case Reg::cs: return 9;
    case Reg::ss: return 10;
    case Reg::ds: return 11;
    case Reg::ip: return 12;
    case Reg::flags: return 13;
  }
  return 13;
}

}  // namespace

Machine::Machine() { registers_[slot(Reg::flags)] = 0x0002; }

std::uint16_t Machine::reg(Reg r) const { return registers_[slot(r)]; }

void Machine::setReg(Reg r, std::uint16_t value) { registers_[slot(r)] = value; }

void Machine::setCarry(bool on) {
  std::uint16_t f = reg(Reg::flags);
  setReg(Reg::flags, on ? (f | kCarryFlag) : (f & ~kCarryFlag));
}

std::uint16_t Machine::word(std::uint32_t at) const {
  return static_cast<std::uint16_t>(byte(at) | byte(at + 1) << 8);
}

void Machine::setWord(std::uint32_t at, std::uint16_t v) {
  setByte(at, static_cast<std::uint8_t>(v));
  setByte(at + 1, static_cast<std::uint8_t>(v >> 8));
}

void Machine::written(std::uint32_t at, std::size_t n) {
  if (n == 0) return;
  std::uint64_t last = std::uint64_t{at} + std::min<std::size_t>(n, kMemorySize) - 1;
  for (std::uint64_t a = at; (a >> kParagraphBits) <= (last >> kParagraphBits); a += 1u << kParagraphBits)
    marks_.stored(static_cast<std::uint32_t>(a) & (kMemorySize - 1));
}

void Machine::copyOut(std::uint32_t at, void* to, std::size_t n) const {
  auto* dst = static_cast<std::uint8_t*>(to);
  while (n > 0) {
    at &= kMemorySize - 1;
    std::size_t chunk = std::min<std::size_t>(n, kMemorySize - at);
    std::memcpy(dst, memory_.get() + at, chunk);
    dst += chunk;
    at += static_cast<std::uint32_t>(chunk);
    n -= chunk;
  }
}

void Machine::copyIn(std::uint32_t at, const void* from, std::size_t n) {
  const auto* src = static_cast<const std::uint8_t*>(from);
  while (n > 0) {
    at &= kMemorySize - 1;
    std::size_t chunk = std::min<std::size_t>(n, kMemorySize - at);
    std::memcpy(memory_.get() + at, src, chunk);
    written(at, chunk);
    src += chunk;
    at += static_cast<std::uint32_t>(chunk);
    n -= chunk;
  }
}

std::string Machine::readString(std::uint16_t seg, std::uint16_t off, char terminator,
                                std::size_t limit) const {
  // In runs that end where the offset wraps, where the megabyte wraps or at
  // the limit, each searched for the terminator at once.
  std::string s;
  std::size_t i = 0;
  while (i < limit) {
    auto at16 = static_cast<std::uint16_t>(off + i);
    std::uint32_t at = linear(seg, at16);
    std::size_t run = std::min({limit - i, std::size_t{0x10000} - at16, std::size_t{kMemorySize} - at});
    const std::uint8_t* from = memory_.get() + at;
    const void* end = std::memchr(from, static_cast<unsigned char>(terminator), run);
    std::size_t n = end ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - from) : run;
    s.append(reinterpret_cast<const char*>(from), n);
    if (end) break;
    i += run;
  }
  return s;
}

}  // namespace dosrun
