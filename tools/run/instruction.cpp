#include "instruction.h"

#include <array>

namespace dosrun {

namespace {

// How an opcode byte goes on after itself.
enum class Form : std::uint8_t {
  invalid,   // not an 8086 instruction (186 and later, or none at all)
  prefix,    // a segment override, LOCK, REP or REPNE
  plain,     // nothing follows
  imm8,      // an immediate byte (or an 8-bit relative jump)
  imm16,     // an immediate word (or a 16-bit relative jump or address)
  far,       // offset and segment
  modrm,     // a ModRM byte with its displacement
  modrmImm8,
  modrmImm16,
};

constexpr Form opcodeForm(unsigned op) {
  using F = Form;
  if (op < 0x40) {
    switch (op & 7) {
      case 0: case 1: case 2: case 3: return F::modrm;
      case 4: return F::imm8;
      case 5: return F::imm16;
      default:
        if (op == 0x0F) return F::invalid;  // POP CS on the first 8086s; 0F xx later
        if ((op & 0xE7) == 0x26) return F::prefix;
        return F::plain;  // PUSH/POP segment, DAA, DAS, AAA, AAS
    }
  }
  if (op < 0x60) return F::plain;
  if (op < 0x70) return F::invalid;  // PUSHA ... OUTSW, FS, GS, operand and address size
  if (op < 0x80) return F::imm8;
  switch (op) {
    case 0x80: case 0x82: case 0x83: return F::modrmImm8;
    case 0x81: return F::modrmImm16;
    case 0x9A: return F::far;
    case 0xA0: case 0xA1: case 0xA2: case 0xA3: return F::imm16;
    case 0xA8: return F::imm8;
    case 0xA9: return F::imm16;
    case 0xC0: case 0xC1: case 0xC8: case 0xC9: return F::invalid;  // shifts by imm8, ENTER, LEAVE
    case 0xC2: case 0xCA: return F::imm16;
    case 0xC3: case 0xCB: case 0xCC: case 0xCE: case 0xCF: return F::plain;
    case 0xC4: case 0xC5: return F::modrm;
    case 0xC6: return F::modrmImm8;
    case 0xC7: return F::modrmImm16;
    case 0xCD: return F::imm8;
    case 0xD4: case 0xD5: return F::imm8;
    case 0xE4: case 0xE5: case 0xE6: case 0xE7: return F::imm8;
    case 0xE8: case 0xE9: return F::imm16;
    case 0xEA: return F::far;
    case 0xEB: return F::imm8;
    case 0xF0: case 0xF2: case 0xF3: return F::prefix;
    case 0xF1: return F::invalid;
    case 0xF4: return F::plain;
    case 0xF6: case 0xF7: case 0xFE: case 0xFF: return F::modrm;
    default: break;
  }
  if (op < 0x90) return F::modrm;  // TEST, XCHG, MOV, LEA, POP r/m
  if (op < 0xB0) return F::plain;  // XCHG, CBW, CWD, WAIT, flags, string instructions
  if (op < 0xB8) return F::imm8;
  if (op < 0xC0) return F::imm16;
  if (op >= 0xD0 && op <= 0xD3) return F::modrm;
  if (op >= 0xD8 && op <= 0xDF) return F::modrm;  // the 8087's
  if (op >= 0xE0 && op <= 0xE3) return F::imm8;    // LOOPs, JCXZ
  return F::plain;  // SALC, XLAT, IN/OUT DX, CMC, flag instructions
}

// opcodeForm for every byte, looked up once per instruction decoded.
constexpr std::array<Form, 256> kOpcodes = [] {
  std::array<Form, 256> t{};
  for (unsigned op = 0; op < 256; ++op) t[op] = opcodeForm(op);
  return t;
}();

// Register forms (mod 3) of the 8087's escape opcodes that the 8087 has,
// one bit per ModRM byte C0h-FFh: the 287's and 387's additions (FSETPM,
// FNSTSW AX, FUCOM, FPREM1, FSIN, FCOS, FSINCOS), later processors' FCMOV
// and FCOMI, and the undocumented aliases are not among them.
constexpr std::uint64_t kEscRegisterForms[8] = {
    ~std::uint64_t{0},                   // D8: FADD ... FDIVR ST, ST(i)
    0x37DF'7F33'0001'FFFFull,            // D9: FLD, FXCH, FNOP, FCHS ... FSCALE
    0,                                   // DA
    0x0000'000F'0000'0000ull,            // DB: FENI, FDISI, FNCLEX, FNINIT
    0xFFFF'FFFF'0000'FFFFull,            // DC: FADD ... FDIV ST(i), ST
    0x0000'0000'FFFF'00FFull,            // DD: FFREE, FST, FSTP ST(i)
    0xFFFF'FFFF'0200'FFFFull,            // DE: FADDP, FMULP, FCOMPP, FSUBRP ... FDIVP
    0,                                   // DF
};

// Memory forms: one bit per ModRM reg field.
constexpr std::uint8_t kEscMemoryForms[8] = {0xFF, 0xFD, 0xFF, 0xAD, 0xFF, 0xDD, 0xFF, 0xFD};

// Whether the ModRM byte completes opcode `op` into an 8086 or 8087 instruction.
bool validModrm(unsigned op, unsigned modrm) {
  unsigned mod = modrm >> 6, reg = (modrm >> 3) & 7;
  switch (op) {
    case 0x8C: return reg < 4;                      // ES, CS, SS, DS
    case 0x8E: return reg < 4 && reg != 1;          // no MOV CS, r/m
    case 0x8D: case 0xC4: case 0xC5: return mod != 3;  // LEA, LES, LDS need memory
    case 0x8F: case 0xC6: case 0xC7: return reg == 0;
    case 0xF6: case 0xF7: return reg != 1;  // the undocumented second TEST
    case 0xFE: return reg < 2;
    case 0xFF: return reg != 7 && !(mod == 3 && (reg == 3 || reg == 5));  // far CALL/JMP need memory
    default: break;
  }
  if (op >= 0xD8 && op <= 0xDF) {
    if (mod != 3) return (kEscMemoryForms[op - 0xD8] >> reg & 1) != 0;
    return (kEscRegisterForms[op - 0xD8] >> (modrm - 0xC0) & 1) != 0;
  }
  return true;
}

// Bytes of displacement after a 16-bit ModRM byte.
unsigned displacement(unsigned modrm) {
  unsigned mod = modrm >> 6, rm = modrm & 7;
  if (mod == 1) return 1;
  if (mod == 2 || (mod == 0 && rm == 6)) return 2;
  return 0;
}

// LOCK before anything but an instruction that changes memory in place is
// refused, as later processors do.
bool isLockable(unsigned op, unsigned modrm) {
  unsigned mod = modrm >> 6, reg = (modrm >> 3) & 7;
  if (mod == 3) return false;
  if (op < 0x38) return (op & 7) < 2;  // ADD, OR, ADC, SBB, AND, SUB, XOR r/m, reg
  switch (op) {
    case 0x80: case 0x81: case 0x82: case 0x83: return reg != 7;  // not CMP
    case 0x86: case 0x87: return true;                             // XCHG
    case 0xF6: case 0xF7: return reg == 2 || reg == 3;             // NOT, NEG
    case 0xFE: case 0xFF: return reg < 2;                          // INC, DEC
    default: return false;
  }
}

}  // namespace

Instruction decodeInstruction(const std::uint8_t* bytes) {
  Instruction in;
  unsigned at = 0;
  bool lock = false;
  for (; at < kMaxInstructionLength && kOpcodes[bytes[at]] == Form::prefix; ++at)
    lock = lock || bytes[at] == 0xF0;
  if (at >= kMaxInstructionLength) return in;
  unsigned opcodeAt = at;
  unsigned op = bytes[at++];
  Form form = kOpcodes[op];
  unsigned operands = 0;
  bool lockable = false;
  switch (form) {
    case Form::invalid:
    case Form::prefix: return in;
    case Form::plain: break;
    case Form::imm8: operands = 1; break;
    case Form::imm16: operands = 2; break;
    case Form::far: operands = 4; break;
    case Form::modrm:
    case Form::modrmImm8:
    case Form::modrmImm16: {
      if (at >= kMaxInstructionLength) return in;
      unsigned modrm = bytes[at++];
      if (!validModrm(op, modrm)) return in;
      lockable = isLockable(op, modrm);
      operands = displacement(modrm);
      if (form == Form::modrmImm8) operands += 1;
      if (form == Form::modrmImm16) operands += 2;
      unsigned reg = (modrm >> 3) & 7;
      if (op == 0xF6 && reg == 0) operands += 1;  // TEST r/m8, imm8
      if (op == 0xF7 && reg == 0) operands += 2;  // TEST r/m16, imm16
      break;
    }
  }
  if ((lock && !lockable) || at + operands > kMaxInstructionLength) return in;
  in.length = at + operands;
  in.valid = true;
  in.opcodeAt = static_cast<std::uint8_t>(opcodeAt);
  in.hasModrm = form == Form::modrm || form == Form::modrmImm8 || form == Form::modrmImm16;
  return in;
}

}  // namespace dosrun
