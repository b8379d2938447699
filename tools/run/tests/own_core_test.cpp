// What the own core does where the 8086 single-step suite does not look:
// instructions that overwrite their own bytes, the trap flag, and the
// interrupt shadow after a load of SS. Each case runs a few bytes on a
// machine of zeros and compares with what the 8086 does.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "cpu8086.h"
#include "interrupts.h"
#include "machine.h"

namespace dosrun {
namespace {

// Register slots (Machine::registers).
constexpr unsigned kAX = 0, kCX = 1, kSP = 4, kSI = 6, kDI = 7, kES = 8, kCS = 9, kSS = 10, kIP = 12, kFlags = 13;
constexpr std::uint16_t kTrap = 0x0100;

struct Bench {
  Machine m;
  Cpu8086 cpu{m};
  std::uint16_t* r = m.registers();

  void code(std::uint32_t at, std::vector<std::uint8_t> bytes) {
    m.copyIn(at, bytes.data(), bytes.size());
    r[kIP] = static_cast<std::uint16_t>(at);
  }
};

// The push of a CALL may overwrite the CALL's own target bytes: the 8086
// has fetched them before.
TEST(OwnCore8086, CallTakesTheTargetFetchedBeforeItsPushes) {
  {
    Bench b;
    b.code(0x1000, {0xE8, 0x10, 0x00});  // call 1013h, its return address pushed over 1001h
    b.r[kSP] = 0x1003;
    b.cpu.run(1);
    EXPECT_EQ(b.r[kIP], 0x1013);
    EXPECT_EQ(b.m.word(0x1001), 0x1003);
  }
  {
    Bench b;
    b.code(0x2000, {0x9A, 0x34, 0x12, 0x50, 0x00});  // call 0050:1234, both words pushed over it
    b.r[kSP] = 0x2005;
    b.cpu.run(1);
    EXPECT_EQ(b.r[kCS], 0x0050);
    EXPECT_EQ(b.r[kIP], 0x1234);
    EXPECT_EQ(b.m.word(0x2003), 0x0000);
    EXPECT_EQ(b.m.word(0x2001), 0x2005);
  }
}

// Under the trap flag each round of a repeated string instruction is a
// step: the instruction is interrupted after the round with IP at the
// prefix just before the opcode, so that an override before the REP is
// lost for the rounds after the first, as on the 8086.
TEST(OwnCore8086, TrapStepsEachRoundOfARepeatedString) {
  Bench b;
  b.code(0x3000, {0x26, 0xF3, 0xA4});  // es: rep movsb
  b.r[kES] = 0x0100;
  b.r[kSI] = 0x0400;
  b.r[kDI] = 0x0600;
  b.r[kCX] = 3;
  b.r[kFlags] = 0xF002 | kTrap;
  const std::uint8_t es[] = {0xA1, 0xA2, 0xA3}, ds[] = {0xB1, 0xB2, 0xB3};
  b.m.copyIn(0x1400, es, sizeof es);
  b.m.copyIn(0x0400, ds, sizeof ds);
  const std::uint16_t ips[] = {0x3001, 0x3001, 0x3003}, cxs[] = {2, 1, 0};
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    CpuEvent e = b.cpu.run(100);
    EXPECT_EQ(e.stop, CpuStop::interrupt);
    EXPECT_EQ(e.vector, 1);
    EXPECT_EQ(e.length, 0u);
    EXPECT_EQ(b.r[kIP], ips[round]);
    EXPECT_EQ(b.r[kCX], cxs[round]);
  }
  EXPECT_EQ(b.m.byte(0x1600), 0xA1);
  EXPECT_EQ(b.m.byte(0x1601), 0xB2);
  EXPECT_EQ(b.m.byte(0x1602), 0xB3);
}

// After MOV SS or POP SS the 8086 takes no interrupt, the single step
// included, until the next instruction has run.
TEST(OwnCore8086, NoStepBetweenALoadOfSsAndTheNextInstruction) {
  const std::vector<std::uint8_t> loads[] = {{0x8E, 0xD0}, {0x17}, {0x26, 0x8E, 0xD0}};  // mov ss, ax; pop ss
  for (const std::vector<std::uint8_t>& load : loads) {
    SCOPED_TRACE(load.size());
    Bench b;
    std::vector<std::uint8_t> bytes = load;
    bytes.push_back(0x40);  // inc ax
    b.code(0x4000, bytes);
    b.r[kSP] = 0x8000;
    b.r[kFlags] = 0xF002 | kTrap;
    CpuEvent e = b.cpu.run(1);
    EXPECT_EQ(e.stop, CpuStop::count);
    EXPECT_EQ(b.r[kIP], 0x4000 + load.size());
    e = b.cpu.run(1);
    EXPECT_EQ(e.stop, CpuStop::interrupt);
    EXPECT_EQ(e.vector, 1);
    EXPECT_EQ(b.r[kAX], 1);
  }
}

// An interrupt pushes its three words within SS, the one at offset FFFFh
// wrapping to offset 0, as the 8086 does.
TEST(OwnCore8086, InterruptPushesWrapWithinTheStackSegment) {
  Bench b;
  b.r[kSS] = 0x2000;
  b.r[kSP] = 0x0003;
  b.r[kCS] = 0x1234;
  b.r[kIP] = 0x5678;
  b.r[kFlags] = 0xF202;
  b.m.setWord(0x21 * 4, 0x0010);
  b.m.setWord(0x21 * 4 + 2, 0x0300);
  deliverInterrupt(b.m, 0x21);
  EXPECT_EQ(b.m.byte(0x20001), 0x02);  // flags at 2000:0001
  EXPECT_EQ(b.m.byte(0x20002), 0xF2);
  EXPECT_EQ(b.m.byte(0x2FFFF), 0x34);  // CS at 2000:FFFF, its high byte at 2000:0000
  EXPECT_EQ(b.m.byte(0x20000), 0x12);
  EXPECT_EQ(b.m.word(0x2FFFD), 0x5678);
  EXPECT_EQ(b.r[kSP], 0xFFFD);
  EXPECT_EQ(b.r[kCS], 0x0300);
  EXPECT_EQ(b.r[kIP], 0x0010);
  EXPECT_EQ(b.r[kFlags], 0xF002);
}

// An instruction that takes SP below 0 in the guarded stack segment stops
// the run after it, naming its address; SP reaching 0, going up past FFFFh
// or wrapping in another segment does not.
TEST(OwnCore8086, StackGuardStopsWhereSpGoesBelowZero) {
  struct Case {
    std::vector<std::uint8_t> code;
    std::uint16_t sp, ss;
    bool overflows;
  } cases[] = {
      {{0x50}, 0x0000, 0x0700, true},              // push ax
      {{0xE8, 0x00, 0x00}, 0x0001, 0x0700, true},  // call
      {{0x83, 0xEC, 0x08}, 0x0004, 0x0700, true},  // sub sp, 8
      {{0x83, 0xC4, 0xF8}, 0x0004, 0x0700, true},  // add sp, -8
      {{0x81, 0xEC, 0x00, 0x01}, 0x00FF, 0x0700, true},  // sub sp, 100h
      {{0x81, 0xEC, 0x40, 0x9C}, 0x2000, 0x0700, true},  // sub sp, 40000: a frame larger than the stack
      {{0x81, 0xC4, 0x00, 0x90}, 0x2000, 0x0700, true},  // add sp, -7000h
      {{0x50}, 0x0002, 0x0700, false},
      {{0x50}, 0x0000, 0x0800, false},
      {{0x83, 0xC4, 0x08}, 0xFFFC, 0x0700, false},  // add sp, 8
      {{0x83, 0xEC, 0x08}, 0x0008, 0x0700, false},
      {{0x81, 0xC4, 0x00, 0x90}, 0x9000, 0x0700, false},  // add sp, -7000h to 2000h
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << unsigned{c.code[0]} << " at SP " << c.sp << " SS " << c.ss);
    Bench b;
    b.cpu.guardStack(0x0700);
    b.code(0x0100, c.code);
    b.r[kSP] = c.sp;
    b.r[kSS] = c.ss;
    CpuEvent e = b.cpu.run(1);
    EXPECT_EQ(e.stop == CpuStop::stackOverflow, c.overflows);
    if (c.overflows) {
      EXPECT_EQ(e.faultIp, 0x0100);
    }
  }
}

}  // namespace
}  // namespace dosrun
