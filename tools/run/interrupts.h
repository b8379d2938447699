// Interrupts. Every vector starts out pointing at a stub of its own in the
// ROM area (F000:n*8: INT n, RETF 2), and the core reports every INT
// instruction and processor exception here. An INT whose vector still holds
// its stub, or one executed by the stub itself (a program chaining to the
// old vector), is served by the runner; otherwise the interrupt is delivered
// to the program's handler as the 8086 does. An exception nobody handles is
// a fault that ends the run.
#pragma once

#include <cstdint>

#include "bios.h"
#include "dos.h"
#include "machine.h"
#include "outcome.h"

namespace dosrun {

constexpr std::uint16_t kStubSegment = 0xF000;

// Fills the vector table and the stubs.
void installVectors(Machine& m);

// What the 8086 does on interrupt `n`: pushes the flags, CS and IP, clears
// IF and TF, and jumps through the vector.
void deliverInterrupt(Machine& m, std::uint8_t n);

class Interrupts {
 public:
  Interrupts(Machine& m, Dos& dos, Bios& bios, Outcome& outcome);
  Interrupts(const Interrupts&) = delete;
  Interrupts& operator=(const Interrupts&) = delete;

  // Interrupt `n` raised with CS:IP as the processor left it: past the INT
  // instruction of `length` bytes that raised it, or, with `length` 0, for a
  // processor exception that concerns the instruction at CS:`faultIp`.
  void raise(std::uint8_t n, unsigned length, std::uint16_t faultIp);

 private:
  bool hasStub(std::uint8_t n) const;
  void serve(std::uint8_t n, const std::string& at);
  void deliver(std::uint8_t n);
  void stop(int code, std::string why);

  Machine& m_;
  Dos& dos_;
  Bios& bios_;
  Outcome& outcome_;
};

}  // namespace dosrun
