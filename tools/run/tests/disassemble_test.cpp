// The debugger's disassembly of one instruction, and the profiler's clock
// counts of it, for a table of encodings: each ModRM form and
// displacement, prefixes, the groups, relative targets, immediates.
#include "disassemble.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "timings.h"

namespace dosrun {
namespace {

std::vector<std::uint8_t> window(std::initializer_list<std::uint8_t> bytes) {
  std::vector<std::uint8_t> w(bytes);
  w.resize(16, 0x90);
  return w;
}

struct TextCase {
  std::initializer_list<std::uint8_t> bytes;
  std::uint16_t ip;
  const char* text;
};

TEST(Disassemble, InstructionsAsTheAssemblersWriteThem) {
  const TextCase cases[] = {
      {{0x01, 0xC8}, 0, "add ax, cx"},
      {{0x02, 0x47, 0xFA}, 0, "add al, [bx-06h]"},
      {{0x8B, 0x86, 0x34, 0x12}, 0, "mov ax, [bp+1234h]"},
      {{0x89, 0x0E, 0x11, 0x01}, 0, "mov [0111h], cx"},
      {{0x26, 0x8A, 0x00}, 0, "mov al, es:[bx+si]"},
      {{0xC7, 0x46, 0xFA, 0x00, 0x00}, 0, "mov word ptr [bp-06h], 0000h"},
      {{0x83, 0xEC, 0xFE}, 0, "sub sp, 0FFFEh"},
      {{0x80, 0x3E, 0x00, 0x02, 0x41}, 0, "cmp byte ptr [0200h], 41h"},
      {{0xF7, 0xFB}, 0, "idiv bx"},
      {{0xF6, 0x06, 0x10, 0x00, 0x80}, 0, "test byte ptr [0010h], 80h"},
      {{0xD1, 0xE0}, 0, "shl ax, 1"},
      {{0xD3, 0x2F}, 0, "shr word ptr [bx], cl"},
      {{0xFF, 0x5E, 0x04}, 0, "call far word ptr [bp+04h]"},
      {{0xFE, 0x07}, 0, "inc byte ptr [bx]"},
      {{0x8D, 0x7E, 0xF0}, 0, "lea di, [bp-10h]"},
      {{0x8E, 0xD8}, 0, "mov ds, ax"},
      {{0xC4, 0x1E, 0x00, 0x01}, 0, "les bx, [0100h]"},
      {{0xE2, 0xFC}, 0x107, "loop 0105h"},
      {{0x74, 0x02}, 0x10, "je 0014h"},
      {{0xE8, 0xFD, 0xFF}, 0x20, "call 0020h"},
      {{0x9A, 0x34, 0x12, 0x78, 0x56}, 0, "call far 5678:1234"},
      {{0xF3, 0xA5}, 0, "rep movsw"},
      {{0xF2, 0xAE}, 0, "repne scasb"},
      {{0xA1, 0x00, 0x10}, 0, "mov ax, [1000h]"},
      {{0xB4, 0x4C}, 0, "mov ah, 4Ch"},
      {{0xCD, 0x21}, 0, "int 21h"},
      {{0x1E}, 0, "push ds"},
      {{0x5D}, 0, "pop bp"},
      {{0x93}, 0, "xchg ax, bx"},
      {{0xCA, 0x02, 0x00}, 0, "retf 0002h"},
      {{0xDD, 0x46, 0xF8}, 0, "esc 28h, [bp-08h]"},
      {{0x0F}, 0, "(bad)"},
  };
  for (const TextCase& c : cases) {
    std::vector<std::uint8_t> w = window(c.bytes);
    EXPECT_EQ(disassemble(w.data(), c.ip), c.text) << "first byte " << int(w[0]);
  }
}

struct ClockCase {
  std::initializer_list<std::uint8_t> bytes;
  unsigned clocks, taken, repStart, transfers;
};

// The 8086 manual's counts: the execution time plus the effective address
// (6 displacement, 5 base or index, 9 with a displacement, 7 or 8 base and
// index, 11 or 12 with a displacement; 2 more with an override).
TEST(Timings, ManualCountsWithEffectiveAddresses) {
  const ClockCase cases[] = {
      {{0x01, 0xC8}, 3, 0, 0, 0},                    // add ax, cx
      {{0x03, 0x06, 0x00, 0x01}, 9 + 6, 0, 0, 1},    // add ax, [0100h]
      {{0x01, 0x07}, 16 + 5, 0, 0, 2},               // add [bx], ax
      {{0x00, 0x07}, 16 + 5, 0, 0, 0},               // add [bx], al: bytes cost the 8088 nothing more
      {{0x8B, 0x46, 0xFA}, 8 + 9, 0, 0, 1},          // mov ax, [bp-6]
      {{0x8B, 0x03}, 8 + 7, 0, 0, 1},                // mov ax, [bp+di]
      {{0x8B, 0x01}, 8 + 8, 0, 0, 1},                // mov ax, [bx+di]
      {{0x8B, 0x40, 0x02}, 8 + 11, 0, 0, 1},         // mov ax, [bx+si+2]
      {{0x8B, 0x82, 0x00, 0x01}, 8 + 12, 0, 0, 1},   // mov ax, [bp+si+100h]
      {{0x26, 0x8B, 0x07}, 8 + 5 + 2, 0, 0, 1},      // mov ax, es:[bx]
      {{0x39, 0x07}, 9 + 5, 0, 0, 1},                // cmp [bx], ax: no write back
      {{0x83, 0x3F, 0x01}, 10 + 5, 0, 0, 1},         // cmp word ptr [bx], 1
      {{0xE2, 0xFC}, 5, 12, 0, 0},                   // loop: 17 taken, 5 not
      {{0x75, 0x02}, 4, 12, 0, 0},                   // jne: 16 taken, 4 not
      {{0xF3, 0xA4}, 17, 0, 9, 0},                   // rep movsb: 9 + 17 a round
      {{0xF3, 0xA5}, 17, 0, 9, 2},                   // rep movsw
      {{0xA4}, 18, 0, 0, 0},                         // movsb alone
      {{0xF7, 0xFB}, 175, 0, 0, 1},                  // idiv bx: 165..184
      {{0xE8, 0x00, 0x00}, 19, 0, 0, 1},             // call near
      {{0xCB}, 18, 0, 0, 2},                         // retf
      {{0xCD, 0x21}, 51, 0, 0, 5},                   // int 21h
      {{0xD3, 0xE0}, 8, 0, 0, 0},                    // shl ax, cl (and 4 a bit)
      {{0x50}, 11, 0, 0, 1},                         // push ax
  };
  for (const ClockCase& c : cases) {
    std::vector<std::uint8_t> w = window(c.bytes);
    Timing t = instructionTiming(w.data());
    std::string at = "bytes starting " + std::to_string(w[0]) + " " + std::to_string(w[1]);
    EXPECT_EQ(t.clocks, c.clocks) << at;
    EXPECT_EQ(t.taken, c.taken) << at;
    EXPECT_EQ(t.repStart, c.repStart) << at;
    EXPECT_EQ(t.transfers, c.transfers) << at;
  }
  std::vector<std::uint8_t> shift = window({0xD3, 0xE0});
  EXPECT_EQ(instructionTiming(shift.data()).perCount, 4u);
}

}  // namespace
}  // namespace dosrun
