// The 8086 + 8087 instruction set as the runner decodes it: an
// instruction's length, whether the 8086 or 8087 has it, where its opcode
// is and whether a ModRM byte follows. Later processors' instructions and
// encodings the 8086 has no meaning for (a far CALL or JMP through a
// register, FF /3 and FF /5 with mod 3) are invalid.
#pragma once

#include <cstdint>

namespace dosrun {

// The longest instruction the runner takes, prefixes included; a longer one
// (only possible with repeated prefixes) counts as invalid.
constexpr unsigned kMaxInstructionLength = 15;

struct Instruction {
  unsigned length = 0;  // with `valid`: bytes from the first prefix to the end
  bool valid = false;   // an instruction of the 8086 or the 8087
  std::uint8_t opcodeAt = 0;  // with `valid`: the prefixes' bytes before the opcode
  bool hasModrm = false;      // with `valid`: a ModRM byte follows the opcode
};

// Decodes the instruction whose first byte is bytes[0]; bytes[0] to
// bytes[kMaxInstructionLength - 1] must be readable.
Instruction decodeInstruction(const std::uint8_t* bytes);

}  // namespace dosrun
