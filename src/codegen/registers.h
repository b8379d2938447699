// The emitters' shared tables (register names, mnemonics, size specifiers)
// and what they know about register contents.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "records/evaltree.h"

namespace tolvane {

// Indexes into regNames.
enum Register : std::uint8_t { rAX, rBX, rCX, rDX, rSI, rDI, rBP, rSP, rDS, rSS, rES, rCS };

inline constexpr auto regNames = std::to_array<std::string_view>(
    {"ax", "bx", "cx", "dx", "si", "di", "bp", "sp", "ds", "ss", "es", "cs"});
static_assert(regNames.size() == rCS + 1);

// Register names by operand size; entry 0 is unused.
inline constexpr std::array<std::string_view, 3> accName = {"", "al", "ax"};
inline constexpr std::array<std::string_view, 3> bName = {"", "bl", "bx"};
inline constexpr std::array<std::string_view, 3> cName = {"", "cl", "cx"};

// Mnemonics by operator code (evaltree.h's Op); codes without one are empty.
inline constexpr auto opNames = std::to_array<std::string_view>(
    {"mov", "neg", "not", "", "", "add", "sub", "imul", "idiv", "idiv", "and",
     "or", "xor", "cmp", "", "", "", "", "", "", "push"});
static_assert(opNames.size() == opCount);

// The start of an operator's line: a TAB, the mnemonic and a TAB, and for
// the operand sizes 1 and 2 the accumulator and a comma, so that the line is
// its head and its last operand.
struct LineHead {
  char text[11];
  std::uint8_t size;
  constexpr operator std::string_view() const {  // NOLINT: a text
    return {text, size < sizeof text ? size : sizeof text};
  }
};

constexpr LineHead makeLineHead(std::string_view mnemonic, std::string_view accumulator) {
  LineHead head{};
  auto put = [&head](std::string_view piece) {
    for (char ch : piece) head.text[head.size++] = ch;
  };
  put("\t");
  put(mnemonic);
  put("\t");
  if (!accumulator.empty()) {
    put(accumulator);
    put(", ");
  }
  return head;
}

// By operand size (0: no accumulator) and operator code.
inline constexpr auto lineHeads = [] {
  std::array<std::array<LineHead, opCount>, accName.size()> heads{};
  for (std::size_t size = 0; size < accName.size(); ++size) {
    for (std::size_t op = 0; op < opCount; ++op) heads[size][op] = makeLineHead(opNames[op], accName[size]);
  }
  return heads;
}();

inline std::string_view lineHead(Op op, int size = 0) {
  return lineHeads[static_cast<std::size_t>(size)][static_cast<std::size_t>(op)];
}

// Size specifiers by size class (1, 2, 4, 8 bytes give classes 1..4).
inline constexpr std::array<std::string_view, 5> ptrSpec = {
    "", "byte ptr ", "word ptr ", "dword ptr ", "qword ptr "};
inline constexpr std::array<std::string_view, 5> sizeSuffix = {"", "].B", "].W", "].D", "].Q"};

// The size class of an operand size, 0 for a size without one.
int sizeClass(int size);

// regLive: the register holds a value not yet consumed (only ax and dx are used).
extern std::array<bool, 12> regLive;
// A huge access's paragraph adjustment waits on the stack.
extern bool hugeSegPushed;

// Resets the register state at start-up.
void initEmitter();
void saveLive();
void restoreLive(Register reg);
void clearLive();

}  // namespace tolvane
