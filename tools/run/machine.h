// The emulated 8086 + 8087: the megabyte of memory it runs in, with the
// 8086 address wrap, and the registers of the core that runs the code
// (cpu8086.h).
#pragma once

#include "zero_pages.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace dosrun {

constexpr std::uint32_t kMemorySize = 0x100000;  // 1 MiB
constexpr std::uint32_t kWrapSize = 0x10000;     // FFFF:0010..FFFF:FFFF lands on 0000:0000..
constexpr unsigned kParagraphBits = 4;
constexpr std::uint32_t kParagraphs = kMemorySize >> kParagraphBits;

// For the own core's decode cache: which paragraphs hold bytes it decoded,
// and the epoch of its decodes, which a store into such a paragraph ends
// (every cached decode is then made again before it is used). Epoch 0 is
// none's: a decode slot of zeros holds no decode.
struct CodeMarks {
  ZeroPages marks{kParagraphs};
  std::uint8_t* decoded = marks.get();
  std::uint64_t epoch = 1;

  void stored(std::uint32_t at) {  // `at` within the megabyte
    std::uint8_t& mark = decoded[at >> kParagraphBits];
    if (mark) {
      mark = 0;
      ++epoch;
    }
  }
};

// The 20-bit address of seg:off, wrapped like the 8086's address bus.
inline std::uint32_t linear(std::uint16_t seg, std::uint16_t off) {
  return ((static_cast<std::uint32_t>(seg) << 4) + off) & (kMemorySize - 1);
}

enum class Reg { ax, bx, cx, dx, si, di, bp, sp, cs, ds, es, ss, ip, flags };

constexpr std::uint16_t kCarryFlag = 0x0001;
constexpr std::uint16_t kTrapFlag = 0x0100;
constexpr std::uint16_t kInterruptFlag = 0x0200;

class Machine {
 public:
  Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  std::uint16_t reg(Reg r) const;
  void setReg(Reg r, std::uint16_t value);
  std::uint8_t high(Reg r) const { return static_cast<std::uint8_t>(reg(r) >> 8); }
  std::uint8_t low(Reg r) const { return static_cast<std::uint8_t>(reg(r)); }
  void setCarry(bool on);

  // Memory as the program sees it; every access wraps at 1 MiB.
  std::uint8_t byte(std::uint32_t at) const { return memory_.get()[at & (kMemorySize - 1)]; }
  std::uint16_t word(std::uint32_t at) const;
  void setByte(std::uint32_t at, std::uint8_t v) {
    at &= kMemorySize - 1;
    memory_.get()[at] = v;
    marks_.stored(at);
  }
  void setWord(std::uint32_t at, std::uint16_t v);
  void copyOut(std::uint32_t at, void* to, std::size_t n) const;
  // Copies bytes into emulated memory and drops any code decoded from them.
  void copyIn(std::uint32_t at, const void* from, std::size_t n);
  // The bytes at seg:off up to (not including) the terminator, at most `limit`
  // of them; the offset wraps inside the segment as the 8086's does.
  std::string readString(std::uint16_t seg, std::uint16_t off, char terminator,
                         std::size_t limit) const;

  // The core's registers, in the 8086's encoding order: AX CX DX BX SP
  // BP SI DI, then ES CS SS DS, IP and the flags.
  std::uint16_t* registers() { return registers_; }
  // Whoever stores through memory() tells the code marks (written), or the
  // core may run instructions decoded from the bytes there before.
  std::uint8_t* memory() { return memory_.get(); }
  CodeMarks& codeMarks() { return marks_; }
  void written(std::uint32_t at, std::size_t n);

 private:
  ZeroPages memory_{kMemorySize};
  CodeMarks marks_;
  std::uint16_t registers_[14] = {};
};

}  // namespace dosrun
