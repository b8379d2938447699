#include "machine.h"

#include <algorithm>
#include <cstring>

#include "fatal.h"

namespace dosrun {

namespace {

int unicornReg(Reg r) {
  switch (r) {
    case Reg::ax: return UC_X86_REG_AX;
    case Reg::bx: return UC_X86_REG_BX;
    case Reg::cx: return UC_X86_REG_CX;
    case Reg::dx: return UC_X86_REG_DX;
    case Reg::si: return UC_X86_REG_SI;
    case Reg::di: return UC_X86_REG_DI;
    case Reg::bp: return UC_X86_REG_BP;
    case Reg::sp: return UC_X86_REG_SP;
    case Reg::cs: return UC_X86_REG_CS;
    case Reg::ds: return UC_X86_REG_DS;
    case Reg::es: return UC_X86_REG_ES;
    case Reg::ss: return UC_X86_REG_SS;
    case Reg::ip: return UC_X86_REG_IP;
    case Reg::flags: return UC_X86_REG_FLAGS;
  }
  return UC_X86_REG_INVALID;
}

// Where the own core keeps each register (Machine::ownRegisters).
unsigned ownSlot(Reg r) {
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

void check(uc_err e, const char* what) {
  if (e != UC_ERR_OK) throw Fatal{std::string("emulator: ") + what + ": " + engineLibrary().strerror(e), kExitLoad};
}

}  // namespace

Machine::Machine(Core core) {
  own_[ownSlot(Reg::flags)] = 0x0002;
  if (core == Core::own) return;
  uc_engine* uc = nullptr;
  check(engineLibrary().open(UC_ARCH_X86, UC_MODE_16, &uc), "open");
  uc_.reset(uc);
  constexpr std::uint32_t data = UC_PROT_READ | UC_PROT_WRITE;
  check(engineLibrary().memMapPtr(uc, 0, kMemorySize, data, memory_.get()), "map memory");
  check(engineLibrary().memMapPtr(uc, kMemorySize, kWrapSize, data, memory_.get()), "map wrap");
}

std::uint16_t Machine::reg(Reg r) const {
  if (!uc_) return own_[ownSlot(r)];
  std::uint32_t v = 0;
  engineLibrary().regRead(uc_.get(), unicornReg(r), &v);
  return static_cast<std::uint16_t>(v);
}

std::uint32_t Machine::eip() const {
  if (!uc_) return own_[ownSlot(Reg::ip)];
  std::uint32_t v = 0;
  engineLibrary().regRead(uc_.get(), UC_X86_REG_EIP, &v);
  return v;
}

void Machine::setReg(Reg r, std::uint16_t value) {
  if (!uc_) {
    own_[ownSlot(r)] = value;
    return;
  }
  std::uint32_t v = value;
  engineLibrary().regWrite(uc_.get(), unicornReg(r), &v);
}

void Machine::stopEngine() {
  if (uc_) engineLibrary().emuStop(uc_.get());
}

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
    if (uc_) {
      engineRemoveCache(uc_.get(), std::uint64_t{at}, std::uint64_t{at + chunk});
      if (at < kWrapSize) {
        std::uint64_t aliasEnd = kMemorySize + std::min<std::uint64_t>(at + chunk, kWrapSize);
        engineRemoveCache(uc_.get(), std::uint64_t{kMemorySize + at}, aliasEnd);
      }
    }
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
