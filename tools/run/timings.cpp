#include "timings.h"

#include "instruction.h"

namespace dosrun {

namespace {

// The effective-address clocks of a ModRM memory operand.
unsigned effectiveAddress(unsigned modrm, bool override) {
  unsigned mod = modrm >> 6, rm = modrm & 7;
  unsigned ea;
  if (mod == 0 && rm == 6) {
    ea = 6;  // displacement alone
  } else if (rm >= 4) {
    ea = mod == 0 ? 5 : 9;  // [SI] [DI] [BP] [BX], with a displacement
  } else {
    bool slow = rm == 1 || rm == 2;  // BX+DI, BP+SI
    ea = (mod == 0 ? 7 : 11) + (slow ? 1 : 0);
  }
  return ea + (override ? 2 : 0);
}

// The word transfers of `accesses` accesses to a memory operand: none for a byte.
unsigned wordTransfers(bool word, unsigned accesses) { return word ? accesses : 0; }

struct Form {
  bool word;
  bool memory;
  unsigned ea;
  unsigned reg;
};

// ADD OR ADC SBB AND SUB XOR CMP and TEST with a ModRM operand: `toMemory`
// when the result goes back into it.
Timing arithmetic(const Form& f, bool toMemory, bool compare) {
  if (!f.memory) return {3, 0, 0, 0, 0};
  if (toMemory && !compare) return {16 + f.ea, 0, 0, 0, wordTransfers(f.word, 2)};
  return {9 + f.ea, 0, 0, 0, wordTransfers(f.word, 1)};
}

Timing immediateGroup(const Form& f) {
  bool compare = f.reg == 7;
  if (!f.memory) return {4, 0, 0, 0, 0};
  return compare ? Timing{10 + f.ea, 0, 0, 0, wordTransfers(f.word, 1)}
                 : Timing{17 + f.ea, 0, 0, 0, wordTransfers(f.word, 2)};
}

Timing shift(const Form& f, bool byCl) {
  if (byCl) return f.memory ? Timing{20 + f.ea, 0, 0, 4, wordTransfers(f.word, 2)} : Timing{8, 0, 0, 4, 0};
  return f.memory ? Timing{15 + f.ea, 0, 0, 0, wordTransfers(f.word, 2)} : Timing{2, 0, 0, 0, 0};
}

// F6/F7: TEST, NOT, NEG, MUL, IMUL, DIV, IDIV (the middle of each range).
Timing unaryGroup(const Form& f) {
  unsigned ea = f.memory ? f.ea + 6 : 0;  // the memory forms' counts start 6 higher
  unsigned t1 = wordTransfers(f.word, 1);
  switch (f.reg) {
    case 0: return f.memory ? Timing{11 + f.ea, 0, 0, 0, t1} : Timing{5, 0, 0, 0, 0};
    case 2:
    case 3: return f.memory ? Timing{16 + f.ea, 0, 0, 0, wordTransfers(f.word, 2)} : Timing{3, 0, 0, 0, 0};
    case 4: return {(f.word ? 126 : 74) + ea, 0, 0, 0, t1};
    case 5: return {(f.word ? 141 : 89) + ea, 0, 0, 0, t1};
    case 6: return {(f.word ? 153 : 85) + ea, 0, 0, 0, t1};
    default: return {(f.word ? 175 : 107) + ea, 0, 0, 0, t1};
  }
}

// FE/FF: INC, DEC, CALL, JMP, PUSH.
Timing incGroup(const Form& f) {
  switch (f.reg) {
    case 0:
    case 1: return f.memory ? Timing{15 + f.ea, 0, 0, 0, wordTransfers(f.word, 2)} : Timing{3, 0, 0, 0, 0};
    case 2: return f.memory ? Timing{21 + f.ea, 0, 0, 0, 2} : Timing{16, 0, 0, 0, 1};
    case 3: return {37 + f.ea, 0, 0, 0, 4};
    case 4: return f.memory ? Timing{18 + f.ea, 0, 0, 0, 1} : Timing{11, 0, 0, 0, 0};
    case 5: return {24 + f.ea, 0, 0, 0, 2};
    default: return f.memory ? Timing{16 + f.ea, 0, 0, 0, 2} : Timing{11, 0, 0, 0, 1};
  }
}

// The instructions with a ModRM byte.
Timing withModrm(unsigned op, const Form& f) {
  unsigned t1 = wordTransfers(f.word, 1);
  if (op < 0x40) return arithmetic(f, (op & 2) == 0, (op >> 3) == 7);
  if (op >= 0x80 && op <= 0x83) return immediateGroup(f);
  if (op >= 0xD0 && op <= 0xD3) return shift(f, op >= 0xD2);
  if (op >= 0xD8 && op <= 0xDF) return f.memory ? Timing{8 + f.ea, 0, 0, 0, 0} : Timing{2, 0, 0, 0, 0};
  switch (op) {
    case 0x84: case 0x85: return arithmetic(f, false, true);
    case 0x86: case 0x87: return f.memory ? Timing{17 + f.ea, 0, 0, 0, wordTransfers(f.word, 2)} : Timing{4, 0, 0, 0, 0};
    case 0x88: case 0x89: case 0x8C: return f.memory ? Timing{9 + f.ea, 0, 0, 0, t1} : Timing{2, 0, 0, 0, 0};
    case 0x8A: case 0x8B: case 0x8E: return f.memory ? Timing{8 + f.ea, 0, 0, 0, t1} : Timing{2, 0, 0, 0, 0};
    case 0x8D: return {2 + f.ea, 0, 0, 0, 0};
    case 0x8F: return f.memory ? Timing{17 + f.ea, 0, 0, 0, 2} : Timing{8, 0, 0, 0, 1};
    case 0xC4: case 0xC5: return {16 + f.ea, 0, 0, 0, 2};
    case 0xC6: case 0xC7: return f.memory ? Timing{10 + f.ea, 0, 0, 0, t1} : Timing{4, 0, 0, 0, 0};
    case 0xF6: case 0xF7: return unaryGroup(f);
    default: return incGroup(f);
  }
}

// String instructions: one round, and the start of a repeated one.
Timing stringOp(unsigned op, bool repeated) {
  bool word = op & 1;
  Timing t;
  switch (op & 0xFE) {
    case 0xA4: t = {repeated ? 17u : 18u, 0, 0, 0, wordTransfers(word, 2)}; break;  // MOVS
    case 0xA6: t = {22, 0, 0, 0, wordTransfers(word, 2)}; break;                    // CMPS
    case 0xAA: t = {repeated ? 10u : 11u, 0, 0, 0, wordTransfers(word, 1)}; break;  // STOS
    case 0xAC: t = {repeated ? 13u : 12u, 0, 0, 0, wordTransfers(word, 1)}; break;  // LODS
    default: t = {15, 0, 0, 0, wordTransfers(word, 1)}; break;                      // SCAS
  }
  if (repeated) t.repStart = 9;
  return t;
}

// The instructions without a ModRM byte.
Timing plain(unsigned op, bool repeated) {
  if (op < 0x40) {
    if ((op & 7) >= 4 && (op & 7) <= 5) return {4, 0, 0, 0, 0};  // accumulator, immediate
    if ((op & 7) == 6) return {10, 0, 0, 0, 1};                  // PUSH segment
    if ((op & 7) == 7 && op < 0x20) return {8, 0, 0, 0, 1};      // POP segment
    return {4, 0, 0, 0, 0};                                       // DAA DAS AAA AAS
  }
  if (op < 0x50) return {2, 0, 0, 0, 0};  // INC, DEC r16
  if (op < 0x58) return {11, 0, 0, 0, 1};
  if (op < 0x60) return {8, 0, 0, 0, 1};
  if (op >= 0x70 && op < 0x80) return {4, 12, 0, 0, 0};
  if (op >= 0x91 && op <= 0x97) return {3, 0, 0, 0, 0};
  if (op >= 0xA4 && op <= 0xAF && op != 0xA8 && op != 0xA9) return stringOp(op, repeated);
  if (op >= 0xB0 && op <= 0xBF) return {4, 0, 0, 0, 0};
  switch (op) {
    case 0x90: return {3, 0, 0, 0, 0};
    case 0x98: return {2, 0, 0, 0, 0};
    case 0x99: return {5, 0, 0, 0, 0};
    case 0x9A: return {28, 0, 0, 0, 2};
    case 0x9B: return {4, 0, 0, 0, 0};
    case 0x9C: return {10, 0, 0, 0, 1};
    case 0x9D: return {8, 0, 0, 0, 1};
    case 0x9E: case 0x9F: return {4, 0, 0, 0, 0};
    case 0xA0: case 0xA2: return {10, 0, 0, 0, 0};
    case 0xA1: case 0xA3: return {10, 0, 0, 0, 1};
    case 0xA8: case 0xA9: return {4, 0, 0, 0, 0};
    case 0xC2: return {12, 0, 0, 0, 1};
    case 0xC3: return {8, 0, 0, 0, 1};
    case 0xCA: return {17, 0, 0, 0, 2};
    case 0xCB: return {18, 0, 0, 0, 2};
    case 0xCC: return {52, 0, 0, 0, 5};
    case 0xCD: return {51, 0, 0, 0, 5};
    case 0xCE: return {4, 49, 0, 0, 0};
    case 0xCF: return {24, 0, 0, 0, 3};
    case 0xD4: return {83, 0, 0, 0, 0};
    case 0xD5: return {60, 0, 0, 0, 0};
    case 0xD7: return {11, 0, 0, 0, 0};
    case 0xE0: return {5, 14, 0, 0, 0};  // LOOPNE
    case 0xE1: return {6, 12, 0, 0, 0};  // LOOPE
    case 0xE2: return {5, 12, 0, 0, 0};  // LOOP
    case 0xE3: return {6, 12, 0, 0, 0};  // JCXZ
    case 0xE4: case 0xE6: return {10, 0, 0, 0, 0};
    case 0xE5: case 0xE7: return {10, 0, 0, 0, 1};
    case 0xE8: return {19, 0, 0, 0, 1};
    case 0xE9: case 0xEA: case 0xEB: return {15, 0, 0, 0, 0};
    case 0xEC: case 0xEE: return {8, 0, 0, 0, 0};
    case 0xED: case 0xEF: return {8, 0, 0, 0, 1};
    default: return {2, 0, 0, 0, 0};  // HLT, CMC, CLC ... STD, SALC
  }
}

}  // namespace

Timing instructionTiming(const std::uint8_t* bytes) {
  Instruction in = decodeInstruction(bytes);
  if (!in.valid) return {};
  bool override = false, repeated = false;
  for (unsigned i = 0; i < in.opcodeAt; ++i) {
    override = override || (bytes[i] & 0xE7) == 0x26;
    repeated = repeated || bytes[i] == 0xF2 || bytes[i] == 0xF3;
  }
  unsigned at = in.opcodeAt, op = bytes[at];
  if (!in.hasModrm) return plain(op, repeated);
  unsigned modrm = bytes[at + 1];
  bool memory = (modrm >> 6) != 3;
  Form f{(op & 1) != 0 || op == 0x8C || op == 0x8E || op == 0x8D || op == 0xC4 || op == 0xC5,
         memory, memory ? effectiveAddress(modrm, override) : 0, (modrm >> 3) & 7};
  return withModrm(op, f);
}

}  // namespace dosrun
