#include "interrupts.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

namespace dosrun {

namespace {

constexpr std::uint16_t kStubSize = 8;

std::uint16_t stubOffset(std::uint8_t n) { return static_cast<std::uint16_t>(n * kStubSize); }

const char* exceptionName(std::uint8_t n) {
  switch (n) {
    case 0: return "divide error";
    case 1: return "single-step trap";
    case 5: return "bound range exceeded";
    case 6: return "invalid opcode";
    case 7: return "coprocessor not available";
    case 8: return "double fault";
    case 12: return "stack fault";
    case 13: return "general protection fault";
    case 16: return "coprocessor error";
    default: return "processor exception";
  }
}

}  // namespace

void deliverInterrupt(Machine& m, std::uint8_t n) {
  std::uint16_t ss = m.reg(Reg::ss), sp = m.reg(Reg::sp), flags = m.reg(Reg::flags);
  auto push = [&](unsigned down, std::uint16_t v) {  // a word at offset FFFFh wraps within SS
    auto at = static_cast<std::uint16_t>(sp - down);
    m.setByte(linear(ss, at), static_cast<std::uint8_t>(v));
    m.setByte(linear(ss, static_cast<std::uint16_t>(at + 1)), static_cast<std::uint8_t>(v >> 8));
  };
  push(2, flags);
  push(4, m.reg(Reg::cs));
  push(6, m.reg(Reg::ip));
  m.setReg(Reg::sp, static_cast<std::uint16_t>(sp - 6));
  m.setReg(Reg::flags, static_cast<std::uint16_t>(flags & ~(kInterruptFlag | kTrapFlag)));
  m.setReg(Reg::cs, m.word(n * 4u + 2));
  m.setReg(Reg::ip, m.word(n * 4u));
}

// The table and the stubs are made here and copied in at once.
void installVectors(Machine& m) {
  std::array<std::uint8_t, 256 * 4> table{};
  std::array<std::uint8_t, 256 * kStubSize> stubs{};
  for (unsigned n = 0; n < 256; ++n) {
    auto i = static_cast<std::uint8_t>(n);
    std::uint16_t at = stubOffset(i);
    const std::uint8_t vector[4] = {static_cast<std::uint8_t>(at), static_cast<std::uint8_t>(at >> 8),
                                    static_cast<std::uint8_t>(kStubSegment), kStubSegment >> 8};
    std::copy(std::begin(vector), std::end(vector), table.begin() + n * 4);
    const std::uint8_t stub[5] = {0xCD, i, 0xCA, 0x02, 0x00};  // INT n; RETF 2
    std::copy(std::begin(stub), std::end(stub), stubs.begin() + at);
  }
  m.copyIn(0, table.data(), table.size());
  m.copyIn(linear(kStubSegment, 0), stubs.data(), stubs.size());
}

Interrupts::Interrupts(Machine& m, Dos& dos, Bios& bios, Outcome& outcome)
    : m_(m), dos_(dos), bios_(bios), outcome_(outcome) {}

bool Interrupts::hasStub(std::uint8_t n) const {
  return m_.word(n * 4u) == stubOffset(n) && m_.word(n * 4u + 2) == kStubSegment;
}

void Interrupts::raise(std::uint8_t n, unsigned length, std::uint16_t faultIp) {
  std::uint16_t cs = m_.reg(Reg::cs), ip = m_.reg(Reg::ip);
  if (length == 0) {
    if (hasStub(n))
      return stop(kExitFault, std::string(exceptionName(n)) + " (interrupt " + hex2(n) + ") at " + address(cs, faultIp));
    return deliver(n);
  }
  auto at = static_cast<std::uint16_t>(ip - length);
  bool fromStub = cs == kStubSegment && at == stubOffset(n);
  if (fromStub || hasStub(n)) return serve(n, address(cs, at));
  deliver(n);
}

void Interrupts::serve(std::uint8_t n, const std::string& at) {
  if (n == 0x21) return dos_.call(outcome_, at);
  if (Bios::serves(n)) return bios_.call(n, outcome_, at);
  if (n == 0x20 || n == 0x27)
    return stop(kExitNoTerminate, "the program ended through INT " + hex2(n) + " at " + at +
                                      ", not through INT 21h function 4Ch");
  stop(kExitUnsupported, "unsupported interrupt " + hex2(n) + " (AH=" + hex2(m_.high(Reg::ax)) +
                             ") at " + at);
}

void Interrupts::deliver(std::uint8_t n) { deliverInterrupt(m_, n); }

void Interrupts::stop(int code, std::string why) { outcome_.end(code, std::move(why)); }

}  // namespace dosrun
