#include "disassemble.h"

#include <cstdio>

#include "instruction.h"

namespace dosrun {

namespace {

const char* const kReg16[] = {"ax", "cx", "dx", "bx", "sp", "bp", "si", "di"};
const char* const kReg8[] = {"al", "cl", "dl", "bl", "ah", "ch", "dh", "bh"};
const char* const kSeg[] = {"es", "cs", "ss", "ds"};
const char* const kAlu[] = {"add", "or", "adc", "sbb", "and", "sub", "xor", "cmp"};
const char* const kShift[] = {"rol", "ror", "rcl", "rcr", "shl", "shr", "sal", "sar"};
const char* const kUnary[] = {"test", "test", "not", "neg", "mul", "imul", "div", "idiv"};
const char* const kIncGroup[] = {"inc", "dec", "call", "call far", "jmp", "jmp far", "push", "(bad)"};
const char* const kJcc[] = {"jo", "jno", "jb", "jae", "je", "jne", "jbe", "ja",
                            "js", "jns", "jp", "jnp", "jl", "jge", "jle", "jg"};
const char* const kBase[] = {"bx+si", "bx+di", "bp+si", "bp+di", "si", "di", "bp", "bx"};

// A number as the assemblers write it: 0Ah, 1234h (a leading 0 before a letter).
std::string hex(unsigned v, int digits) {
  char s[16];
  std::snprintf(s, sizeof s, "%0*Xh", digits, v);
  std::string text = s;
  if (text[0] >= 'A') text.insert(text.begin(), '0');
  return text;
}

// The bytes of one instruction, read in order.
struct Reader {
  const std::uint8_t* p;
  unsigned at = 0;
  int segment = -1;  // override prefix's register, -1 for none
  unsigned byte() { return p[at++]; }
  unsigned word() {
    unsigned lo = byte();
    return lo | byte() << 8;
  }
};

// The ModRM operand: a register, or memory with its size.
std::string modrmOperand(Reader& r, unsigned modrm, bool word, bool sized = true) {
  unsigned mod = modrm >> 6, rm = modrm & 7;
  if (mod == 3) return word ? kReg16[rm] : kReg8[rm];
  std::string inside;
  if (mod == 0 && rm == 6) {
    inside = hex(r.word(), 4);
  } else {
    inside = kBase[rm];
    int disp = mod == 1 ? static_cast<std::int8_t>(r.byte()) : mod == 2 ? static_cast<std::int16_t>(r.word()) : 0;
    if (disp != 0) {
      inside += disp > 0 ? '+' : '-';
      inside += hex(static_cast<unsigned>(disp > 0 ? disp : -disp), 2);
    }
  }
  std::string s = sized ? (word ? "word ptr " : "byte ptr ") : "";
  if (r.segment >= 0) s += std::string(kSeg[r.segment]) + ":";
  return s + "[" + inside + "]";
}

std::string immediate(Reader& r, bool word) { return word ? hex(r.word(), 4) : hex(r.byte(), 2); }

std::string nearTarget(Reader& r, std::uint16_t ip, bool word) {
  int rel = word ? static_cast<std::int16_t>(r.word()) : static_cast<std::int8_t>(r.byte());
  return hex(static_cast<std::uint16_t>(ip + r.at + rel), 4);
}

std::string farTarget(Reader& r) {
  unsigned off = r.word();
  char s[16];
  std::snprintf(s, sizeof s, "%04X:%04X", r.word(), off);
  return s;
}

std::string withModrm(Reader& r, unsigned op) {
  unsigned modrm = r.byte(), reg = (modrm >> 3) & 7;
  bool w = op & 1;
  if (op < 0x40) {
    std::string e = modrmOperand(r, modrm, w, false), g = w ? kReg16[reg] : kReg8[reg];
    return std::string(kAlu[op >> 3]) + " " + ((op & 2) ? g + ", " + e : e + ", " + g);
  }
  if (op >= 0x80 && op <= 0x83) {
    std::string e = modrmOperand(r, modrm, w);
    std::string imm = op == 0x83 ? hex(static_cast<std::uint16_t>(static_cast<std::int8_t>(r.byte())), 4)
                                 : immediate(r, op == 0x81);
    return std::string(kAlu[reg]) + " " + e + ", " + imm;
  }
  if (op >= 0x84 && op <= 0x8B) {
    static const char* const names[] = {"test", "xchg", "mov", "mov"};
    std::string e = modrmOperand(r, modrm, w, false), g = w ? kReg16[reg] : kReg8[reg];
    return std::string(names[(op - 0x84) / 2]) + " " + (op >= 0x8A ? g + ", " + e : e + ", " + g);
  }
  switch (op) {
    case 0x8C: return "mov " + modrmOperand(r, modrm, true, false) + ", " + kSeg[reg & 3];
    case 0x8D: return std::string("lea ") + kReg16[reg] + ", " + modrmOperand(r, modrm, true, false);
    case 0x8E: return std::string("mov ") + kSeg[reg & 3] + ", " + modrmOperand(r, modrm, true, false);
    case 0x8F: return "pop " + modrmOperand(r, modrm, true);
    case 0xC4: return std::string("les ") + kReg16[reg] + ", " + modrmOperand(r, modrm, true, false);
    case 0xC5: return std::string("lds ") + kReg16[reg] + ", " + modrmOperand(r, modrm, true, false);
    case 0xC6:
    case 0xC7: {
      std::string e = modrmOperand(r, modrm, w);
      return "mov " + e + ", " + immediate(r, w);
    }
    case 0xD0: case 0xD1: case 0xD2: case 0xD3:
      return std::string(kShift[reg]) + " " + modrmOperand(r, modrm, w) + (op >= 0xD2 ? ", cl" : ", 1");
    case 0xF6:
    case 0xF7: {
      std::string e = modrmOperand(r, modrm, w);
      return std::string(kUnary[reg]) + " " + e + (reg < 2 ? ", " + immediate(r, w) : "");
    }
    case 0xFE:
    case 0xFF: return std::string(kIncGroup[reg]) + " " + modrmOperand(r, modrm, op == 0xFF);
    default:  // D8-DF: the 8087's, shown as the escape with its operand
      return "esc " + hex(((op & 7) << 3) | reg, 2) + ", " + modrmOperand(r, modrm, true, false);
  }
}

std::string plain(Reader& r, unsigned op, std::uint16_t ip) {
  static const char* const ops90[] = {"nop", "", "", "", "", "", "", "", "cbw", "cwd", "", "wait",
                                      "pushf", "popf", "sahf", "lahf"};
  static const char* const strings[] = {"movsb", "movsw", "cmpsb", "cmpsw", "", "", "stosb", "stosw",
                                        "lodsb", "lodsw", "scasb", "scasw"};
  static const char* const flags[] = {"clc", "stc", "cli", "sti", "cld", "std"};
  bool w = op & 1;
  const char* acc = w ? "ax" : "al";
  if (op < 0x40) {
    if ((op & 7) == 4 || (op & 7) == 5) return std::string(kAlu[op >> 3]) + " " + acc + ", " + immediate(r, w);
    if (op < 0x20) return std::string((op & 7) == 6 ? "push " : "pop ") + kSeg[op >> 3];
    static const char* const adjust[] = {"daa", "das", "aaa", "aas"};
    return adjust[(op - 0x27) >> 3];
  }
  if (op < 0x60) {
    static const char* const names[] = {"inc ", "dec ", "push ", "pop "};
    return std::string(names[(op - 0x40) >> 3]) + kReg16[op & 7];
  }
  if (op < 0x80) return std::string(kJcc[op & 15]) + " " + nearTarget(r, ip, false);
  if (op > 0x90 && op < 0x98) return std::string("xchg ax, ") + kReg16[op & 7];
  if (op == 0x9A) return "call far " + farTarget(r);
  if (op >= 0x90 && op < 0xA0) return ops90[op - 0x90];
  if (op < 0xA4) {
    std::string m = (r.segment >= 0 ? std::string(kSeg[r.segment]) + ":" : "") + "[" + hex(r.word(), 4) + "]";
    return op < 0xA2 ? std::string("mov ") + acc + ", " + m : "mov " + m + ", " + acc;
  }
  if (op == 0xA8 || op == 0xA9) return std::string("test ") + acc + ", " + immediate(r, w);
  if (op < 0xB0) return strings[op - 0xA4];
  if (op < 0xB8) return std::string("mov ") + kReg8[op & 7] + ", " + immediate(r, false);
  if (op < 0xC0) return std::string("mov ") + kReg16[op & 7] + ", " + immediate(r, true);
  if (op >= 0xF8 && op <= 0xFD) return flags[op - 0xF8];
  switch (op) {
    case 0xC2: return "ret " + immediate(r, true);
    case 0xC3: return "ret";
    case 0xCA: return "retf " + immediate(r, true);
    case 0xCB: return "retf";
    case 0xCC: return "int 3";
    case 0xCD: return "int " + immediate(r, false);
    case 0xCE: return "into";
    case 0xCF: return "iret";
    case 0xD4: return "aam " + immediate(r, false);
    case 0xD5: return "aad " + immediate(r, false);
    case 0xD6: return "salc";
    case 0xD7: return "xlat";
    case 0xE0: return "loopne " + nearTarget(r, ip, false);
    case 0xE1: return "loope " + nearTarget(r, ip, false);
    case 0xE2: return "loop " + nearTarget(r, ip, false);
    case 0xE3: return "jcxz " + nearTarget(r, ip, false);
    case 0xE4: case 0xE5: return std::string("in ") + acc + ", " + immediate(r, false);
    case 0xE6: case 0xE7: return "out " + immediate(r, false) + ", " + acc;
    case 0xE8: return "call " + nearTarget(r, ip, true);
    case 0xE9: return "jmp " + nearTarget(r, ip, true);
    case 0xEA: return "jmp far " + farTarget(r);
    case 0xEB: return "jmp short " + nearTarget(r, ip, false);
    case 0xEC: case 0xED: return std::string("in ") + acc + ", dx";
    case 0xEE: case 0xEF: return std::string("out dx, ") + acc;
    case 0xF4: return "hlt";
    default: return "cmc";  // F5
  }
}

}  // namespace

std::string disassemble(const std::uint8_t* bytes, std::uint16_t ip) {
  Instruction in = decodeInstruction(bytes);
  if (!in.valid) return "(bad)";
  Reader r{bytes};
  std::string prefix;
  for (; r.at < in.opcodeAt; ++r.at) {
    unsigned b = bytes[r.at];
    if ((b & 0xE7) == 0x26) r.segment = static_cast<int>((b >> 3) & 3);
    if (b == 0xF0 || b == 0xF2 || b == 0xF3) prefix += b == 0xF0 ? "lock " : b == 0xF2 ? "repne " : "rep ";
  }
  unsigned op = r.byte();
  return prefix + (in.hasModrm ? withModrm(r, op) : plain(r, op, ip));
}

}  // namespace dosrun
