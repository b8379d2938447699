// The 8086 + 8087 instruction set as the runner checks it before the engine
// translates any code: an instruction's length, whether the 8086 or 8087 has
// it, and whether it ends a straight run of code. The engine knows later
// processors' instructions too, and some encodings it cannot translate at
// all (a far CALL or JMP through a register, FF /3 and FF /5 with mod 3,
// aborts it), so nothing outside this set may reach it.
#pragma once

#include <cstdint>

namespace dosrun {

// The longest instruction the engine takes, prefixes included; a longer one
// (only possible with repeated prefixes) counts as invalid.
constexpr unsigned kMaxInstructionLength = 15;

struct Instruction {
  unsigned length = 0;  // with `valid`: bytes from the first prefix to the end
  bool valid = false;   // an instruction of the 8086 or the 8087
  bool endsRun = false;  // control may leave the straight line: jumps, calls,
                         // returns, INT and IRET, HLT
  bool halts = false;    // HLT: the run ends there
  bool isInt = false;    // INT n, INT 3 or INTO
  std::uint8_t vector = 0;  // with `isInt`: n
  std::uint8_t opcodeAt = 0;  // with `valid`: the prefixes' bytes before the opcode
  bool hasModrm = false;      // with `valid`: a ModRM byte follows the opcode
};

// Decodes the instruction whose first byte is bytes[0]; bytes[0] to
// bytes[kMaxInstructionLength - 1] must be readable.
Instruction decodeInstruction(const std::uint8_t* bytes);

}  // namespace dosrun
