// The runner's own 8086: an interpreter over the registers and memory of a
// Machine. It takes the instruction set exactly as the
// decoder (instruction.h) does and runs it as the 8086 does, checked against
// the 8086 single-step suite (tests/singlestep.h); the 8087's instructions go
// to Fpu8087 (fpu8087.h).
#pragma once

#include <cstdint>

#include "fpu8087.h"
#include "machine.h"
#include "zero_pages.h"

namespace dosrun {

// Why Cpu8086::run came back.
enum class CpuStop {
  count,       // the instructions asked for have run
  interrupt,   // an interrupt was raised (CpuEvent::vector, CpuEvent::length)
  halt,        // a HLT ran; IP is past it
  invalid,     // the instruction at CS:IP is not the 8086's or the 8087's
  stackOverflow,  // SP of the guarded stack segment went below 0 (CpuEvent::faultIp)
};

struct CpuEvent {
  CpuStop stop = CpuStop::count;
  std::uint8_t vector = 0;  // with CpuStop::interrupt
  unsigned length = 0;      // the INT instruction's length, 0 for a processor exception
  std::uint16_t faultIp = 0;  // with a processor exception or a stack overflow: the IP of
                              // the instruction it concerns (a divide error leaves IP past
                              // it, as the 8086 does)
  std::uint64_t ran = 0;    // instructions run (a repeated string instruction counts each round)
};

// The decoder's answer for one instruction address, kept by Cpu8086 and good
// in the epoch of the code marks (machine.h) it was decoded in: the
// paragraphs of its bytes are marked, and a store into one ends the epoch.
// An instruction spans at most two paragraphs. With a valid instruction it
// holds what the prefixes, the opcode and the ModRM byte say.
struct DecodeSlot {
  std::uint32_t at = 0;  // the linear address of the instruction's first byte; none
                         // (kMemorySize) when its bytes wrap at 1 MiB
  std::uint64_t epoch = 0;
  bool valid = false;
  std::uint8_t length = 0;
  std::int8_t segment = -1;  // the override's register slot, -1 for none
  std::uint8_t rep = 0;      // F2h, F3h or 0
  std::uint8_t op = 0;
  std::uint8_t modrm = 0;    // 0 without one
  std::uint8_t immAt = 0;    // where the bytes after opcode, ModRM and displacement start
  bool memory = false;       // the ModRM operand is in memory:
  std::uint8_t eaSegment = 0;  // at the base of this segment register slot
  std::uint8_t eaBase = 0, eaIndex = 0;  // plus these registers (slots), each masked
  std::uint16_t eaBaseMask = 0, eaIndexMask = 0;
  std::uint16_t displacement = 0;  // plus this
};

class Cpu8086 {
 public:
  explicit Cpu8086(Machine& m);

  // Runs at most `limit` instructions (at least 1) from CS:IP.
  CpuEvent run(std::uint64_t limit);

  // From now on, an instruction that takes SP below 0 while SS is `ss` (a
  // push, a call, SUB SP, n or ADD SP, -n) stops the run after it
  // (CpuStop::stackOverflow).
  void guardStack(std::uint16_t ss) { stackGuard_ = ss; }

  // The 8087 beside it, for the tests.
  const Fpu8087& fpu() const { return fpu_; }

 private:
  // Decodes the instruction at linear address `at`, whose bytes are `bytes`,
  // into `slot`, and marks the paragraphs of its bytes.
  void decode(DecodeSlot& slot, const std::uint8_t* bytes, std::uint32_t at);
  // kDecodeSlots slots, zeros at first: epoch 0, so none holds a decode.
  ZeroPages decodePages_;
  DecodeSlot* decodeCache_;

  std::uint16_t* r_;
  std::uint8_t* mem_;
  CodeMarks& marks_;
  Fpu8087 fpu_;
  std::int32_t stackGuard_ = -1;  // none
};

}  // namespace dosrun
