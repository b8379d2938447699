// The own core's 8087 (cpu8086.h), on the host's long double, which is the
// 8087's 80-bit format: the host's x87 does the arithmetic, under the
// program's rounding and precision control. It starts as after a reset
// (FINIT): control word 037Fh, 64-bit precision, rounding to nearest, every
// exception masked, the stack empty. What it leaves out of the 8087: the
// transcendental instructions and FPREM go through double precision, no stack overflow or underflow is
// detected, and of the exception flags only a division by zero is recorded.
#pragma once

#include <cstdint>

namespace dosrun {

class Fpu8087 {
 public:
  // The most bytes one instruction stores: FSAVE's environment and eight registers.
  static constexpr unsigned kLargestStore = 14 + 8 * 10;
  // The control word after a reset or FINIT.
  static constexpr std::uint16_t kResetControl = 0x037F;

  explicit Fpu8087(std::uint8_t* memory) : mem_(memory) {}

  // An escape instruction: opcode D8h-DFh and its ModRM byte; `ea` is the
  // linear address of a memory operand.
  void execute(unsigned op, unsigned modrm, std::uint32_t ea);

  // For the tests: physical register i as the 10 bytes of its 80-bit value,
  // the status word with the stack top in it, and the control word.
  void physical(unsigned i, std::uint8_t out[10]) const;
  std::uint16_t status() const;
  std::uint16_t control() const { return control_; }

 private:
  long double& st(unsigned i) { return regs_[(top_ + i) & 7]; }
  void push(long double v);
  void pop();
  void memoryForm(unsigned op, unsigned reg, std::uint32_t ea);
  void registerForm(unsigned op, unsigned modrm);
  void constantsAndFunctions(unsigned modrm);
  long double arithmetic(unsigned op, long double a, long double b);
  void compare(long double a, long double b);
  // Records an exception flag; true when it is masked (the instruction then
  // gives the masked response), false when it is not (summary and busy set).
  bool raise(std::uint16_t exception);
  void examine();
  void partialRemainder();
  void storeEnvironment(std::uint32_t ea) const;
  void loadEnvironment(std::uint32_t ea);
  void initialize();

  std::uint8_t* mem_;
  long double regs_[8] = {};
  bool empty_[8] = {true, true, true, true, true, true, true, true};
  unsigned top_ = 0;
  std::uint16_t status_ = 0;  // without the stack top
  std::uint16_t control_ = kResetControl;
};

}  // namespace dosrun
