// The own core, instruction by instruction, against what the 8086 and 8087
// do: each case runs a few bytes of code from 1000:0100 (DS, ES and SS at
// 2000h, SP at FFFEh) until IP passes them, and the registers, the defined
// flags and the memory it names must then hold the 8086's values.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cpu8086.h"
#include "machine.h"

namespace dosrun {
namespace {

constexpr unsigned kIP = 12;
constexpr std::uint16_t kCodeSegment = 0x1000, kDataSegment = 0x2000, kStart = 0x0100;
// CF PF AF ZF SF OF, and the same without AF, which logical instructions
// and shifts leave undefined.
constexpr std::uint16_t kArith = 0x08D5, kLogic = 0x08C5;

struct Bytes {
  std::uint32_t at;  // linear
  std::vector<std::uint8_t> bytes;
};

// A case names the fields after `after` only where it checks them.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
struct CpuCase {
  const char* name;
  std::vector<std::uint8_t> code;
  std::vector<std::pair<Reg, std::uint16_t>> before;
  std::vector<Bytes> memoryBefore;
  std::vector<std::pair<Reg, std::uint16_t>> after;
  std::uint16_t flagMask = 0;  // the flags compared
  std::uint16_t flags = 0;     // their values
  std::vector<Bytes> memoryAfter;
  int vector = -1;  // the exception the code raises, -1 for none
};

constexpr std::uint32_t data(std::uint16_t off) { return (std::uint32_t{kDataSegment} << 4) + off; }

std::string runCase(const CpuCase& c) {
  Machine m;
  Cpu8086 cpu(m);
  m.setReg(Reg::cs, kCodeSegment);
  m.setReg(Reg::ip, kStart);
  for (Reg r : {Reg::ds, Reg::es, Reg::ss}) m.setReg(r, kDataSegment);
  m.setReg(Reg::sp, 0xFFFE);
  for (auto [r, v] : c.before) m.setReg(r, v);
  for (const Bytes& b : c.memoryBefore) m.copyIn(b.at, b.bytes.data(), b.bytes.size());
  m.copyIn(linear(kCodeSegment, kStart), c.code.data(), c.code.size());
  const auto end = static_cast<std::uint16_t>(kStart + c.code.size());
  std::ostringstream why;
  int raised = -1;
  for (int steps = 0; m.reg(Reg::ip) != end && steps < 1000; ++steps) {
    CpuEvent e = cpu.run(1);
    if (e.stop == CpuStop::interrupt) {
      raised = e.vector;
      break;
    }
    if (e.stop != CpuStop::count) {
      why << " stopped (" << static_cast<int>(e.stop) << ") at IP=" << std::hex << m.reg(Reg::ip) << std::dec;
      break;
    }
  }
  if (raised != c.vector) why << " raised " << raised << " instead of " << c.vector;
  for (auto [r, v] : c.after)
    if (m.reg(r) != v)
      why << " register " << static_cast<int>(r) << " = " << std::hex << m.reg(r) << " instead of " << v << std::dec;
  if ((m.reg(Reg::flags) & c.flagMask) != c.flags)
    why << " flags " << std::hex << (m.reg(Reg::flags) & c.flagMask) << " instead of " << c.flags << std::dec;
  for (const Bytes& b : c.memoryAfter) {
    std::vector<std::uint8_t> got(b.bytes.size());
    m.copyOut(b.at, got.data(), got.size());
    if (got != b.bytes) why << " memory at " << std::hex << b.at << std::dec << " differs";
  }
  return why.str();
}

void expectCases(const std::vector<CpuCase>& cases) {
  for (const CpuCase& c : cases) EXPECT_EQ(runCase(c), "") << c.name;
}

TEST(OwnCore, ArithmeticAndItsFlags) {
  using enum Reg;
  expectCases({
      {"add al, 0FFh", {0x04, 0xFF}, {{ax, 0x0001}}, {}, {{ax, 0x0000}}, kArith, 0x0055},
      {"add ax, 1 overflows", {0x05, 0x01, 0x00}, {{ax, 0x7FFF}}, {}, {{ax, 0x8000}}, kArith, 0x0894},
      {"sub al, 1 borrows", {0x2C, 0x01}, {{ax, 0x0000}}, {}, {{ax, 0x00FF}}, kArith, 0x0095},
      {"cmp ax, bx", {0x39, 0xD8}, {{ax, 0x8000}, {bx, 0x0001}}, {}, {{ax, 0x8000}}, kArith, 0x0814},
      {"adc al, 0 with carry", {0x14, 0x00}, {{ax, 0x00FF}, {flags, 0x0003}}, {}, {{ax, 0x0000}}, kArith, 0x0055},
      {"sbb al, 0 with carry", {0x1C, 0x00}, {{ax, 0x0000}, {flags, 0x0003}}, {}, {{ax, 0x00FF}}, kArith, 0x0095},
      {"inc ax keeps CF", {0x40}, {{ax, 0x7FFF}, {flags, 0x0003}}, {}, {{ax, 0x8000}}, kArith, 0x0895},
      {"dec ax", {0x48}, {{ax, 0x0000}}, {}, {{ax, 0xFFFF}}, kArith, 0x0094},
      {"neg al of 80h", {0xF6, 0xD8}, {{ax, 0x0080}}, {}, {{ax, 0x0080}}, kArith, 0x0881},
      {"and al, 0Fh", {0x24, 0x0F}, {{ax, 0x00F3}, {flags, 0x0803}}, {}, {{ax, 0x0003}}, kLogic, 0x0004},
      {"xor ax, ax", {0x31, 0xC0}, {{ax, 0x1234}}, {}, {{ax, 0x0000}}, kLogic, 0x0044},
      {"add al, 27h; daa", {0x04, 0x27, 0x27}, {{ax, 0x0015}}, {}, {{ax, 0x0042}}, 0x00C5, 0x0004},
      {"aam", {0xD4, 0x0A}, {{ax, 0x003F}}, {}, {{ax, 0x0603}}, 0x00C4, 0x0004},
      {"aad", {0xD5, 0x0A}, {{ax, 0x0603}}, {}, {{ax, 0x003F}}, 0x00C4, 0x0004},
      {"cbw", {0x98}, {{ax, 0x0080}}, {}, {{ax, 0xFF80}}},
      {"cwd", {0x99}, {{ax, 0x8000}}, {}, {{dx, 0xFFFF}}},
  });
}

TEST(OwnCore, MultiplyAndDivide) {
  using enum Reg;
  expectCases({
      {"mul bl", {0xF6, 0xE3}, {{ax, 0x0080}, {bx, 0x0002}}, {}, {{ax, 0x0100}}, 0x0801, 0x0801},
      {"mul bx", {0xF7, 0xE3}, {{ax, 0x0003}, {bx, 0x0004}, {dx, 0x5555}}, {}, {{ax, 0x000C}, {dx, 0}}, 0x0801, 0},
      {"imul bl", {0xF6, 0xEB}, {{ax, 0x00FF}, {bx, 0x0002}}, {}, {{ax, 0xFFFE}}, 0x0801, 0},
      {"imul bx", {0xF7, 0xEB}, {{ax, 0x8000}, {bx, 0x0002}}, {}, {{ax, 0x0000}, {dx, 0xFFFF}}, 0x0801, 0x0801},
      {"div bx", {0xF7, 0xF3}, {{dx, 0x0001}, {ax, 0x0000}, {bx, 0x0010}}, {}, {{ax, 0x1000}, {dx, 0}}},
      {"idiv bl", {0xF6, 0xFB}, {{ax, 0xFFF9}, {bx, 0x0002}}, {}, {{ax, 0xFFFD}}},
      {"div bl by zero", {0xF6, 0xF3}, {{ax, 0x0010}, {bx, 0}}, {}, {{ax, 0x0010}}, 0, 0, {}, 0},
      {"div bl overflows", {0xF6, 0xF3}, {{ax, 0x0200}, {bx, 0x0002}}, {}, {{ax, 0x0200}}, 0, 0, {}, 0},
  });
}

TEST(OwnCore, ShiftsAndRotates) {
  using enum Reg;
  expectCases({
      {"shl al, 1", {0xD0, 0xE0}, {{ax, 0x0081}}, {}, {{ax, 0x0002}}, kLogic, 0x0801},
      {"shr al, cl", {0xD2, 0xE8}, {{ax, 0x00F0}, {cx, 4}}, {}, {{ax, 0x000F}}, 0x00C5, 0x0004},
      {"sar al, 1", {0xD0, 0xF8}, {{ax, 0x0081}}, {}, {{ax, 0x00C0}}, kLogic, 0x0085},
      {"rol ax, 1", {0xD1, 0xC0}, {{ax, 0x8001}}, {}, {{ax, 0x0003}}, 0x0801, 0x0801},
      {"rcr al, 1", {0xD0, 0xD8}, {{ax, 0x0001}}, {}, {{ax, 0x0000}}, 0x0801, 0x0001},
      {"ror ax, cl by 8", {0xD3, 0xC8}, {{ax, 0x1234}, {cx, 8}}, {}, {{ax, 0x3412}}, 0x0001, 0},
      {"shl ax, cl by 16", {0xD3, 0xE0}, {{ax, 0x0001}, {cx, 16}}, {}, {{ax, 0x0000}}, 0x0001, 0x0001},
  });
}

TEST(OwnCore, MovesStacksAndJumps) {
  using enum Reg;
  expectCases({
      {"xchg ax, bx", {0x93}, {{ax, 1}, {bx, 2}}, {}, {{ax, 2}, {bx, 1}}},
      {"lahf", {0x9F}, {{flags, 0x08D7}}, {}, {{ax, 0xD700}}},
      {"sahf", {0x9E}, {{ax, 0xFF00}}, {}, {}, 0x00FF, 0x00D7},
      {"xlat", {0xD7}, {{bx, 0x0100}, {ax, 0x0005}}, {{data(0x0105), {0x42}}}, {{ax, 0x0042}}},
      {"mov al, [0010h] at DS FFFFh wraps at 1 MiB", {0xA0, 0x10, 0x00}, {{ds, 0xFFFF}}, {{0, {0x5A}}}, {{ax, 0x005A}}},
      {"mov al, es:[0]", {0x26, 0xA0, 0x00, 0x00}, {{es, 0x3000}}, {{0x30000, {0x77}}}, {{ax, 0x0077}}},
      {"push ax; pop bx", {0x50, 0x5B}, {{ax, 0x1234}}, {}, {{bx, 0x1234}, {sp, 0xFFFE}}, 0, 0,
       {{data(0xFFFC), {0x34, 0x12}}}},
      {"call; ret; jmp", {0xE8, 0x02, 0x00, 0xEB, 0x01, 0xC3}, {}, {}, {{sp, 0xFFFE}}, 0, 0,
       {{data(0xFFFC), {0x03, 0x01}}}},
      {"mov cx, 3; inc ax; loop", {0xB9, 0x03, 0x00, 0x40, 0xE2, 0xFD}, {{ax, 0}}, {}, {{ax, 3}, {cx, 0}}},
      {"cmp al, 1; jl taken", {0x3C, 0x01, 0x7C, 0x01, 0x40}, {{ax, 0x0080}}, {}, {{ax, 0x0080}}},
      {"cmp al, 1; jb not taken", {0x3C, 0x01, 0x72, 0x01, 0x40}, {{ax, 0x0080}}, {}, {{ax, 0x0081}}},
  });
}

TEST(OwnCore, StringInstructions) {
  using enum Reg;
  expectCases({
      {"rep movsw", {0xF3, 0xA5}, {{cx, 3}, {si, 0}, {di, 0x10}}, {{data(0), {1, 2, 3, 4, 5, 6}}},
       {{cx, 0}, {si, 6}, {di, 0x16}}, 0, 0, {{data(0x10), {1, 2, 3, 4, 5, 6}}}},
      {"std; lodsb", {0xFD, 0xAC}, {{si, 5}}, {{data(5), {0x99}}}, {{ax, 0x0099}, {si, 4}}, 0x0400, 0x0400},
      {"repe cmpsb stops at the difference", {0xF3, 0xA6}, {{cx, 5}, {si, 0}, {di, 0x10}},
       {{data(0), {'a', 'b', 'c'}}, {data(0x10), {'a', 'b', 'd'}}}, {{cx, 2}, {si, 3}, {di, 0x13}}, 0x0041, 0x0001},
      {"repne scasb finds", {0xF2, 0xAE}, {{cx, 4}, {di, 0}, {ax, 'c'}}, {{data(0), {'a', 'b', 'c', 'd'}}},
       {{cx, 1}, {di, 3}}, 0x0040, 0x0040},
      {"rep stosb with CX 0", {0xF3, 0xAA}, {{cx, 0}, {di, 0}, {ax, 0x11}}, {{data(0), {0x22}}}, {{di, 0}}, 0, 0,
       {{data(0), {0x22}}}},
  });
}

TEST(OwnCore, The8087) {
  using enum Reg;
  expectCases({
      // fld1; fld1; fadd st, st; fdivp st1, st; fstp dword [0]: 1 / 2
      {"fdivp", {0xD9, 0xE8, 0xD9, 0xE8, 0xDC, 0xC0, 0xDE, 0xF9, 0xD9, 0x1E, 0x00, 0x00}, {}, {}, {}, 0, 0,
       {{data(0), {0x00, 0x00, 0x00, 0x3F}}}},
      // fld1; fld1; faddp; fsqrt; fstp qword [0]: the square root of 2
      {"fsqrt", {0xD9, 0xE8, 0xD9, 0xE8, 0xDE, 0xC1, 0xD9, 0xFA, 0xDD, 0x1E, 0x00, 0x00}, {}, {}, {}, 0, 0,
       {{data(0), {0xCD, 0x3B, 0x7F, 0x66, 0x9E, 0xA0, 0xF6, 0x3F}}}},
      // fld dword [0] (2.5); frndint; fistp word [4]: to the nearest even
      {"frndint", {0xD9, 0x06, 0x00, 0x00, 0xD9, 0xFC, 0xDF, 0x1E, 0x04, 0x00}, {}, {{data(0), {0, 0, 0x20, 0x40}}},
       {}, 0, 0, {{data(4), {0x02, 0x00}}}},
      // fild word [0] (-7); fistp dword [4]
      {"fild; fistp", {0xDF, 0x06, 0x00, 0x00, 0xDB, 0x1E, 0x04, 0x00}, {}, {{data(0), {0xF9, 0xFF}}}, {}, 0, 0,
       {{data(4), {0xF9, 0xFF, 0xFF, 0xFF}}}},
      // fld1; fldz; fcompp; fstsw [0]: 0 < 1 sets C0, the stack is empty again
      {"fcompp", {0xD9, 0xE8, 0xD9, 0xEE, 0xDE, 0xD9, 0xDD, 0x3E, 0x00, 0x00}, {}, {}, {}, 0, 0,
       {{data(0), {0x00, 0x01}}}},
      // fild qword [0]; fbstp [8]; fstsw [20]: 10^18 has 19 digits, the
      // packed-decimal indefinite is stored with the invalid operation
      // flagged, and the stack is popped
      {"fbstp of 10^18", {0xDF, 0x2E, 0x00, 0x00, 0xDF, 0x36, 0x08, 0x00, 0xDD, 0x3E, 0x14, 0x00}, {},
       {{data(0), {0x00, 0x00, 0x64, 0xA7, 0xB3, 0xB6, 0xE0, 0x0D}}}, {}, 0, 0,
       {{data(8), {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0xFF}}, {data(20), {0x01, 0x00}}}},
      {"fbstp of 10^18 - 1", {0xDF, 0x2E, 0x00, 0x00, 0xDF, 0x36, 0x08, 0x00, 0xDD, 0x3E, 0x14, 0x00}, {},
       {{data(0), {0xFF, 0xFF, 0x63, 0xA7, 0xB3, 0xB6, 0xE0, 0x0D}}}, {}, 0, 0,
       {{data(8), {0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x00}}, {data(20), {0x00, 0x00}}}},
      // fild word [0] (-12); fbstp [8]
      {"fbstp of -12", {0xDF, 0x06, 0x00, 0x00, 0xDF, 0x36, 0x08, 0x00}, {}, {{data(0), {0xF4, 0xFF}}}, {}, 0, 0,
       {{data(8), {0x12, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}}}},
      // fstenv [0] of an 8087 nobody initialised: as after a reset, control
      // word 037Fh, status 0, every register empty
      {"a new 8087", {0xD9, 0x36, 0x00, 0x00}, {}, {}, {}, 0, 0, {{data(0), {0x7F, 0x03, 0, 0, 0xFF, 0xFF}}}},
  });
}

// 1/3 (fldcw [0]; fld1; fidiv word [2] of 3; fstp tword [4]) under each
// precision control, and the same division with its operand on the stack
// (fild; fdivp), and the square root of 3: each rounds to the precision
// that the control word asks for.
TEST(OwnCore, The8087sArithmeticRoundsToThePrecisionControl) {
  const std::vector<std::uint8_t> divide = {0xD9, 0x2E, 0x00, 0x00, 0xD9, 0xE8, 0xDE, 0x36, 0x02, 0x00,
                                            0xDB, 0x3E, 0x04, 0x00};
  const std::vector<std::uint8_t> onTheStack = {0xD9, 0x2E, 0x00, 0x00, 0xD9, 0xE8, 0xDF, 0x06, 0x02, 0x00,
                                                0xDE, 0xF9, 0xDB, 0x3E, 0x04, 0x00};
  // fldcw [0]; fild word [2] (3); fsqrt; fstp tword [4]
  const std::vector<std::uint8_t> root = {0xD9, 0x2E, 0x00, 0x00, 0xDF, 0x06, 0x02, 0x00, 0xD9, 0xFA,
                                          0xDB, 0x3E, 0x04, 0x00};
  struct Precision {
    std::uint8_t control;  // high byte of the control word
    std::vector<std::uint8_t> third, sqrt3;
  };
  const Precision precisions[] = {
      {0x00, {0, 0, 0, 0, 0, 0xAB, 0xAA, 0xAA, 0xFD, 0x3F}, {0, 0, 0, 0, 0, 0xD7, 0xB3, 0xDD, 0xFF, 0x3F}},
      {0x02, {0, 0xA8, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xFD, 0x3F},
       {0, 0x50, 0x65, 0xC2, 0x42, 0xD7, 0xB3, 0xDD, 0xFF, 0x3F}},
      {0x03, {0xAB, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xFD, 0x3F},
       {0x9E, 0x53, 0x65, 0xC2, 0x42, 0xD7, 0xB3, 0xDD, 0xFF, 0x3F}},
  };
  for (const Precision& p : precisions) {
    SCOPED_TRACE(int{p.control});
    std::vector<Bytes> operands = {{data(0), {0x7F, p.control, 3, 0}}};
    expectCases({
        {"fidiv", divide, {}, operands, {}, 0, 0, {{data(4), p.third}}},
        {"fdivp", onTheStack, {}, operands, {}, 0, 0, {{data(4), p.third}}},
        {"fsqrt", root, {}, operands, {}, 0, 0, {{data(4), p.sqrt3}}},
    });
  }
}

// FSAVE stores 94 bytes, over up to seven paragraphs: code decoded in a
// middle one, with none decoded in the first and last, must be decoded again.
TEST(OwnCore, CodeUnderTheMiddleOfAnFsaveIsDecodedAgain) {
  Machine m;
  Cpu8086 cpu(m);
  std::uint16_t* r = m.registers();
  const std::uint8_t code[] = {0x40, 0xF4};                    // 0500h: inc ax; hlt
  const std::uint8_t save[] = {0xDD, 0x36, 0xE0, 0x04, 0xF4};  // 0600h: fnsave [04E0h]; hlt
  m.copyIn(0x500, code, sizeof code);
  m.copyIn(0x600, save, sizeof save);
  r[kIP] = 0x500;
  ASSERT_EQ(cpu.run(10).stop, CpuStop::halt);
  ASSERT_EQ(r[0], 1);
  r[0] = 0;
  r[kIP] = 0x600;
  ASSERT_EQ(cpu.run(10).stop, CpuStop::halt);
  ASSERT_NE(m.byte(0x500), 0x40) << "the save covers the code";
  r[kIP] = 0x500;
  cpu.run(1);
  EXPECT_EQ(r[0], 0) << "ran the old inc ax";
}

// A new core's decode slots are zeros, as a decode of linear address 0 in
// epoch 0 would be: code at address 0 is decoded all the same.
TEST(OwnCore, CodeAtAddressZeroOfANewMachineIsDecoded) {
  Machine m;
  Cpu8086 cpu(m);
  std::uint16_t* r = m.registers();
  const std::uint8_t code[] = {0x40, 0x40, 0xF4};  // 0000:0000: inc ax; inc ax; hlt
  m.copyIn(0, code, sizeof code);
  r[kIP] = 0;
  ASSERT_EQ(cpu.run(10).stop, CpuStop::halt);
  EXPECT_EQ(r[0], 2);
  EXPECT_EQ(r[kIP], 3);
}

}  // namespace
}  // namespace dosrun
