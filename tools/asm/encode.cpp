// Encoding of the 8086 instruction set. Each mnemonic maps to a handler for
// its family and the number that selects the opcode within the family.
#include <unordered_map>
#include <unordered_set>

#include "asm.h"

namespace tasm {

namespace {

// Bits of the per-instruction grow flags.
constexpr std::uint8_t kDisp8 = 1;
constexpr std::uint8_t kDisp16 = 2;
constexpr std::uint8_t kImm16 = 4;
constexpr std::uint8_t kLongJump = 8;

using Ops = std::vector<Operand>;

bool fitsSigned8(std::int32_t n) { return n >= -128 && n <= 127; }

// Picks the grow level 0, 1 or 2 for a displacement: never below the level
// of an earlier pass.
int displacementLevel(Assembler& a, int need) {
  std::uint8_t f = growFlags(a);
  int level = (f & kDisp16) ? 2 : (f & kDisp8) ? 1 : 0;
  if (need > level) {
    level = need;
    setGrowFlag(a, level == 2 ? kDisp16 : kDisp8);
  }
  return level;
}

// Whether a word immediate may take the sign-extended byte form.
bool shortImmediate(Assembler& a, const Value& v) {
  if (v.relocatable()) return false;
  if (growFlags(a) & kImm16) return false;
  if (fitsSigned8(v.num) || v.unknown) return true;
  setGrowFlag(a, kImm16);
  return false;
}

int rmCode(const Operand& m) {
  if (m.base == 3 && m.index == 6) return 0;
  if (m.base == 3 && m.index == 7) return 1;
  if (m.base == 5 && m.index == 6) return 2;
  if (m.base == 5 && m.index == 7) return 3;
  if (m.base < 0 && m.index == 6) return 4;
  if (m.base < 0 && m.index == 7) return 5;
  if (m.base == 5) return 6;
  return 7;  // [bx]
}

bool covers(const Assembler& a, const Assumed& as, int seg) {
  if (as.base == Base::Segment) return as.index == seg;
  if (as.base == Base::Group) return a.segments[static_cast<std::size_t>(seg)].group == as.index;
  return false;
}

[[noreturn]] void sizeMismatch() { fail("operand sizes do not match"); }

int operandSize(const Operand& x, const Operand& y) {
  int s = x.size;
  if (y.kind != OpKind::Imm && y.size) {
    if (s && s != y.size) sizeMismatch();
    s = y.size;
  }
  if (!s) fail("operand size unknown: write byte ptr or word ptr");
  if (s != 1 && s != 2) sizeMismatch();
  return s;
}

void expectCount(const Ops& ops, std::size_t n) {
  if (ops.size() != n) fail("expected " + std::to_string(n) + " operand" + (n == 1 ? "" : "s"));
}

bool isRm(const Operand& o) { return o.kind == OpKind::Reg || o.kind == OpKind::Mem; }

void regModrm(Assembler& a, int regField, int rm) { emitByte(a, static_cast<std::uint8_t>(0xC0 | (regField << 3) | rm)); }

// Opcode then ModR/M of a register or memory operand; the segment prefix of
// a memory operand goes first.
void opRm(Assembler& a, std::uint8_t opcode, int regField, const Operand& rm) {
  if (rm.kind == OpKind::Mem) {
    emitSegmentPrefix(a, rm);
    emitByte(a, opcode);
    encodeModrm(a, regField, rm);
  } else {
    emitByte(a, opcode);
    regModrm(a, regField, rm.reg);
  }
}

void immediate(Assembler& a, const Value& v, int size) { emitValue(a, v, size); }

// ---------------------------------------------------------------- families

void alu(Assembler& a, const Ops& ops, int op) {
  expectCount(ops, 2);
  const Operand& d = ops[0];
  const Operand& s = ops[1];
  if (!isRm(d)) fail("bad destination operand");
  int size = operandSize(d, s);
  int w = size == 2;
  if (s.kind == OpKind::Reg) {
    opRm(a, static_cast<std::uint8_t>(op * 8 + w), s.reg, d);
  } else if (s.kind == OpKind::Mem) {
    if (d.kind != OpKind::Reg) fail("two memory operands");
    opRm(a, static_cast<std::uint8_t>(op * 8 + 2 + w), d.reg, s);
  } else if (s.kind == OpKind::Imm) {
    if (w && shortImmediate(a, s.value)) {
      opRm(a, 0x83, op, d);
      immediate(a, s.value, 1);
    } else if (d.kind == OpKind::Reg && d.reg == 0) {
      emitByte(a, static_cast<std::uint8_t>(op * 8 + 4 + w));
      immediate(a, s.value, size);
    } else {
      opRm(a, static_cast<std::uint8_t>(0x80 + w), op, d);
      immediate(a, s.value, size);
    }
  } else {
    fail("bad source operand");
  }
}

void segmentMove(Assembler& a, const Operand& d, const Operand& s) {
  if (d.kind == OpKind::SReg) {
    if (d.reg == 1) fail("cannot move into CS");
    if (!isRm(s) || (s.size && s.size != 2)) sizeMismatch();
    opRm(a, 0x8E, d.reg, s);
  } else {
    if (!isRm(d) || (d.size && d.size != 2)) sizeMismatch();
    opRm(a, 0x8C, s.reg, d);
  }
}

void mov(Assembler& a, const Ops& ops, int) {
  expectCount(ops, 2);
  const Operand& d = ops[0];
  const Operand& s = ops[1];
  if (d.kind == OpKind::SReg || s.kind == OpKind::SReg) {
    if (d.kind == OpKind::SReg && s.kind == OpKind::SReg) fail("cannot move between segment registers");
    segmentMove(a, d, s);
    return;
  }
  if (!isRm(d)) fail("bad destination operand");
  int size = operandSize(d, s);
  int w = size == 2;
  if (s.kind == OpKind::Reg && d.kind == OpKind::Mem && s.reg == 0 && d.direct()) {
    emitSegmentPrefix(a, d);
    emitByte(a, static_cast<std::uint8_t>(0xA2 + w));
    emitValue(a, d.value, 2);
  } else if (s.kind == OpKind::Reg) {
    opRm(a, static_cast<std::uint8_t>(0x88 + w), s.reg, d);
  } else if (s.kind == OpKind::Mem) {
    if (d.kind != OpKind::Reg) fail("two memory operands");
    if (d.reg == 0 && s.direct()) {
      emitSegmentPrefix(a, s);
      emitByte(a, static_cast<std::uint8_t>(0xA0 + w));
      emitValue(a, s.value, 2);
    } else {
      opRm(a, static_cast<std::uint8_t>(0x8A + w), d.reg, s);
    }
  } else if (s.kind == OpKind::Imm) {
    if (d.kind == OpKind::Reg) {
      emitByte(a, static_cast<std::uint8_t>(0xB0 + 8 * w + d.reg));
    } else {
      opRm(a, static_cast<std::uint8_t>(0xC6 + w), 0, d);
    }
    immediate(a, s.value, size);
  } else {
    fail("bad source operand");
  }
}

void test(Assembler& a, const Ops& ops, int) {
  expectCount(ops, 2);
  Operand d = ops[0];
  Operand s = ops[1];
  if (d.kind == OpKind::Reg && s.kind == OpKind::Mem) std::swap(d, s);
  if (!isRm(d)) fail("bad operand");
  int size = operandSize(d, s);
  int w = size == 2;
  if (s.kind == OpKind::Reg) {
    opRm(a, static_cast<std::uint8_t>(0x84 + w), s.reg, d);
  } else if (s.kind == OpKind::Imm) {
    if (d.kind == OpKind::Reg && d.reg == 0) emitByte(a, static_cast<std::uint8_t>(0xA8 + w));
    else opRm(a, static_cast<std::uint8_t>(0xF6 + w), 0, d);
    immediate(a, s.value, size);
  } else {
    fail("bad operand");
  }
}

void xchg(Assembler& a, const Ops& ops, int) {
  expectCount(ops, 2);
  Operand d = ops[0];
  Operand s = ops[1];
  int size = operandSize(d, s);
  if (size == 2 && d.kind == OpKind::Reg && s.kind == OpKind::Reg && (d.reg == 0 || s.reg == 0)) {
    emitByte(a, static_cast<std::uint8_t>(0x90 + (d.reg == 0 ? s.reg : d.reg)));
    return;
  }
  if (d.kind == OpKind::Reg && s.kind == OpKind::Reg) std::swap(d, s);  // first operand in the reg field
  if (d.kind == OpKind::Reg && s.kind == OpKind::Mem) std::swap(d, s);
  if (!isRm(d) || s.kind != OpKind::Reg) fail("bad operand");
  opRm(a, static_cast<std::uint8_t>(0x86 + (size == 2)), s.reg, d);
}

void incDec(Assembler& a, const Ops& ops, int op) {
  expectCount(ops, 1);
  const Operand& d = ops[0];
  if (!isRm(d)) fail("bad operand");
  int size = operandSize(d, Operand{});
  if (d.kind == OpKind::Reg && size == 2) {
    emitByte(a, static_cast<std::uint8_t>(0x40 + 8 * op + d.reg));
    return;
  }
  opRm(a, static_cast<std::uint8_t>(0xFE + (size == 2)), op, d);
}

void group3(Assembler& a, const Ops& ops, int op) {
  if (ops.size() > 1) fail("this form needs a 186 or later processor");
  expectCount(ops, 1);
  if (!isRm(ops[0])) fail("bad operand");
  int size = operandSize(ops[0], Operand{});
  opRm(a, static_cast<std::uint8_t>(0xF6 + (size == 2)), op, ops[0]);
}

void shift(Assembler& a, const Ops& ops, int op) {
  expectCount(ops, 2);
  const Operand& d = ops[0];
  const Operand& n = ops[1];
  if (!isRm(d)) fail("bad operand");
  int w = operandSize(d, Operand{}) == 2;
  if (n.kind == OpKind::Reg && n.size == 1 && n.reg == 1) {
    opRm(a, static_cast<std::uint8_t>(0xD2 + w), op, d);
  } else if (n.kind == OpKind::Imm && !n.value.relocatable() && n.value.num == 1) {
    opRm(a, static_cast<std::uint8_t>(0xD0 + w), op, d);
  } else if (n.kind == OpKind::Imm) {
    fail("a shift count other than 1 or CL needs a 186 or later processor");
  } else {
    fail("shift count must be 1 or CL");
  }
}

void pushPop(Assembler& a, const Ops& ops, int pop) {
  expectCount(ops, 1);
  const Operand& o = ops[0];
  if (o.kind == OpKind::Imm) fail("pushing an immediate needs a 186 or later processor");
  if (o.kind == OpKind::SReg) {
    if (pop && o.reg == 1) fail("cannot pop into CS");
    emitByte(a, static_cast<std::uint8_t>(0x06 + 8 * o.reg + pop));
    return;
  }
  if (o.size && o.size != 2) sizeMismatch();
  if (o.kind == OpKind::Reg) emitByte(a, static_cast<std::uint8_t>(0x50 + 8 * pop + o.reg));
  else if (o.kind == OpKind::Mem) opRm(a, pop ? 0x8F : 0xFF, pop ? 0 : 6, o);
  else fail("bad operand");
}

void loadAddress(Assembler& a, const Ops& ops, int opcode) {
  expectCount(ops, 2);
  if (ops[0].kind != OpKind::Reg || ops[0].size != 2) fail("a word register is needed");
  if (ops[1].kind != OpKind::Mem) fail("a memory operand is needed");
  if (opcode != 0x8D && ops[1].size && ops[1].size != 4) sizeMismatch();
  opRm(a, static_cast<std::uint8_t>(opcode), ops[0].reg, ops[1]);
}

// Whether a target is a label of the current segment, so that its distance
// is known here.
bool local(Assembler& a, const Value& t) {
  return t.base == Base::Segment && t.index == a.current && !t.segOf;
}

std::int32_t distanceFrom(Assembler& a, const Value& t, int length) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(t.num) - here(a) - static_cast<std::uint32_t>(length));
}

void outOfRange(Assembler& a, std::int32_t d) {
  std::int32_t by = d > 127 ? d - 127 : -128 - d;
  report(a, "jump out of range by " + std::to_string(by) + " byte" + (by == 1 ? "" : "s"));
}

void shortJump(Assembler& a, std::uint8_t opcode, const Value& t) {
  if (!t.unknown && !local(a, t)) fail("a short jump cannot leave its segment");
  emitByte(a, opcode);
  std::int32_t d = distanceFrom(a, t, 1);
  if (!t.unknown && !fitsSigned8(d)) outOfRange(a, d);
  emitRelative(a, t, 1);
}

// Whether a jump to t must take its near form.
bool needsLong(Assembler& a, const Value& t, int shortLength) {
  if (growFlags(a) & kLongJump) return true;
  if (t.unknown) return false;
  if (!local(a, t) || !fitsSigned8(distanceFrom(a, t, shortLength))) {
    setGrowFlag(a, kLongJump);
    return true;
  }
  return false;
}

void indirect(Assembler& a, const Operand& o, int nearField) {
  bool far = o.size == 4 || o.dist == Dist::Far;
  if (o.kind == OpKind::Reg && o.size != 2) sizeMismatch();
  if (o.kind == OpKind::Mem && o.size && o.size != 2 && o.size != 4) sizeMismatch();
  opRm(a, 0xFF, nearField + (far ? 1 : 0), o);
}

void farPointer(Assembler& a, std::uint8_t opcode, const Value& t) {
  if (t.base == Base::None && !t.unknown) fail("a far target must be a label");
  emitByte(a, opcode);
  emitValue(a, t, 4);
}

void jmp(Assembler& a, const Ops& ops, int) {
  expectCount(ops, 1);
  const Operand& o = ops[0];
  if (o.kind != OpKind::Imm) return indirect(a, o, 4);
  const Value& t = o.value;
  if (o.dist == Dist::Far) return farPointer(a, 0xEA, t);
  if (o.isShort) return shortJump(a, 0xEB, t);
  if (o.nearPtr) {
    emitByte(a, 0xE9);
    return emitRelative(a, t, 2);
  }
  if (needsLong(a, t, 2)) {
    emitByte(a, 0xE9);
    emitRelative(a, t, 2);
  } else {
    emitByte(a, 0xEB);
    emitRelative(a, t, 1);
  }
}

void call(Assembler& a, const Ops& ops, int far) {
  expectCount(ops, 1);
  const Operand& o = ops[0];
  if (o.kind != OpKind::Imm) {
    if (far) fail("callf needs a label");
    return indirect(a, o, 2);
  }
  if (far || o.dist == Dist::Far) return farPointer(a, 0x9A, o.value);
  emitByte(a, 0xE8);
  emitRelative(a, o.value, 2);
}

void jcc(Assembler& a, const Ops& ops, int cond) {
  expectCount(ops, 1);
  const Operand& o = ops[0];
  if (o.kind != OpKind::Imm) fail("a conditional jump needs a label");
  const Value& t = o.value;
  auto opcode = static_cast<std::uint8_t>(0x70 + cond);
  if (o.isShort || !a.jumps) return shortJump(a, opcode, t);
  if (!needsLong(a, t, 2)) return shortJump(a, opcode, t);
  emitByte(a, static_cast<std::uint8_t>(opcode ^ 1));  // the inverted jump skips a near jmp
  emitByte(a, 3);
  emitByte(a, 0xE9);
  emitRelative(a, t, 2);
}

void loop(Assembler& a, const Ops& ops, int opcode) {
  expectCount(ops, 1);
  if (ops[0].kind != OpKind::Imm) fail("a label is needed");
  shortJump(a, static_cast<std::uint8_t>(opcode), ops[0].value);
}

// ret, retn and retf: kind 0 follows the procedure, 1 near, 2 far.
void ret(Assembler& a, const Ops& ops, int kind) {
  bool far = kind == 2 || (kind == 0 && a.procDist == Dist::Far);
  if (ops.empty()) return emitByte(a, far ? 0xCB : 0xC3);
  expectCount(ops, 1);
  if (ops[0].kind != OpKind::Imm) fail("a number is needed");
  emitByte(a, far ? 0xCA : 0xC2);
  emitValue(a, ops[0].value, 2);
}

void interrupt(Assembler& a, const Ops& ops, int) {
  expectCount(ops, 1);
  if (ops[0].kind != OpKind::Imm || ops[0].value.relocatable()) fail("an interrupt number is needed");
  if (ops[0].value.num == 3) return emitByte(a, 0xCC);
  emitByte(a, 0xCD);
  emitValue(a, ops[0].value, 1);
}

// in (out = 0) and out (out = 2): the port is a byte number or DX.
void inOut(Assembler& a, const Ops& ops, int out) {
  expectCount(ops, 2);
  const Operand& acc = out ? ops[1] : ops[0];
  const Operand& port = out ? ops[0] : ops[1];
  if (acc.kind != OpKind::Reg || acc.reg != 0) fail("AL or AX is needed");
  int w = acc.size == 2;
  if (port.kind == OpKind::Reg && port.size == 2 && port.reg == 2) {
    emitByte(a, static_cast<std::uint8_t>(0xEC + out + w));
  } else if (port.kind == OpKind::Imm) {
    emitByte(a, static_cast<std::uint8_t>(0xE4 + out + w));
    emitValue(a, port.value, 1);
  } else {
    fail("the port must be a number or DX");
  }
}

// String instructions written with operands: the size comes from the
// operands and a segment override of the source gives a prefix.
void stringOp(Assembler& a, const Ops& ops, int opcode) {
  if (opcode == 0xD7 && ops.empty()) return emitByte(a, 0xD7);
  if (ops.empty() || ops.size() > 2) fail("expected one or two operands");
  int size = 0;
  int override = -1;
  for (const Operand& o : ops) {
    if (o.kind != OpKind::Mem) fail("a memory operand is needed");
    if (o.size && size && o.size != size) sizeMismatch();
    if (o.size) size = o.size;
    if (o.segOverride >= 0 && !(o.index == 7)) override = o.segOverride;
  }
  if (opcode == 0xD7) size = 1;
  if (size != 1 && size != 2) fail("operand size unknown: write byte ptr or word ptr");
  if (override >= 0 && override != 3) emitByte(a, static_cast<std::uint8_t>(0x26 + 8 * override));
  emitByte(a, static_cast<std::uint8_t>(opcode + (opcode == 0xD7 ? 0 : size - 1)));
}

void esc(Assembler& a, const Ops& ops, int) {
  expectCount(ops, 2);
  if (ops[0].kind != OpKind::Imm || ops[0].value.num < 0 || ops[0].value.num > 63) fail("escape number 0..63 expected");
  if (!isRm(ops[1])) fail("bad operand");
  int n = ops[0].value.num;
  opRm(a, static_cast<std::uint8_t>(0xD8 + (n >> 3)), n & 7, ops[1]);
}

void twoBytes(Assembler& a, const Ops& ops, int code) {
  if (!ops.empty()) fail("this instruction takes no operands");
  if (code > 0xFF) emitByte(a, static_cast<std::uint8_t>(code >> 8));
  emitByte(a, static_cast<std::uint8_t>(code));
}

using Handler = void (*)(Assembler&, const Ops&, int);

struct Entry {
  Handler fn;
  int arg;
};

const std::unordered_map<std::string, Entry, NameHash>& table() {
  static const std::unordered_map<std::string, Entry, NameHash> t = [] {
    std::unordered_map<std::string, Entry, NameHash> m;
    const char* aluNames[] = {"ADD", "OR", "ADC", "SBB", "AND", "SUB", "XOR", "CMP"};
    for (int i = 0; i < 8; ++i) m[aluNames[i]] = {alu, i};
    const char* shiftNames[] = {"ROL", "ROR", "RCL", "RCR", "SHL", "SHR", "SAL", "SAR"};
    const int shiftOps[] = {0, 1, 2, 3, 4, 5, 4, 7};
    for (int i = 0; i < 8; ++i) m[shiftNames[i]] = {shift, shiftOps[i]};
    const char* g3[] = {"NOT", "NEG", "MUL", "IMUL", "DIV", "IDIV"};
    for (int i = 0; i < 6; ++i) m[g3[i]] = {group3, i + 2};
    const std::pair<const char*, int> conds[] = {
        {"JO", 0},   {"JNO", 1},  {"JB", 2},    {"JC", 2},   {"JNAE", 2}, {"JNB", 3},  {"JAE", 3},  {"JNC", 3},
        {"JE", 4},   {"JZ", 4},   {"JNE", 5},   {"JNZ", 5},  {"JBE", 6},  {"JNA", 6},  {"JA", 7},   {"JNBE", 7},
        {"JS", 8},   {"JNS", 9},  {"JP", 10},   {"JPE", 10}, {"JNP", 11}, {"JPO", 11}, {"JL", 12},  {"JNGE", 12},
        {"JGE", 13}, {"JNL", 13}, {"JLE", 14},  {"JNG", 14}, {"JG", 15},  {"JNLE", 15}};
    for (const auto& [n, c] : conds) m[n] = {jcc, c};
    const std::pair<const char*, int> simple[] = {
        {"AAA", 0x37},   {"AAS", 0x3F},  {"DAA", 0x27},   {"DAS", 0x2F},   {"AAM", 0xD40A}, {"AAD", 0xD50A},
        {"CBW", 0x98},   {"CWD", 0x99},  {"CLC", 0xF8},   {"STC", 0xF9},   {"CMC", 0xF5},   {"CLD", 0xFC},
        {"STD", 0xFD},   {"CLI", 0xFA},  {"STI", 0xFB},   {"HLT", 0xF4},   {"LAHF", 0x9F},  {"SAHF", 0x9E},
        {"PUSHF", 0x9C}, {"POPF", 0x9D}, {"NOP", 0x90},   {"WAIT", 0x9B},  {"FWAIT", 0x9B}, {"XLATB", 0xD7},
        {"INTO", 0xCE},  {"IRET", 0xCF}, {"MOVSB", 0xA4}, {"MOVSW", 0xA5}, {"CMPSB", 0xA6}, {"CMPSW", 0xA7},
        {"STOSB", 0xAA}, {"STOSW", 0xAB}, {"LODSB", 0xAC}, {"LODSW", 0xAD}, {"SCASB", 0xAE}, {"SCASW", 0xAF}};
    for (const auto& [n, c] : simple) m[n] = {twoBytes, c};
    const std::pair<const char*, int> strings[] = {{"MOVS", 0xA4}, {"CMPS", 0xA6}, {"STOS", 0xAA},
                                                   {"LODS", 0xAC}, {"SCAS", 0xAE}, {"XLAT", 0xD7}};
    for (const auto& [n, c] : strings) m[n] = {stringOp, c};
    m["MOV"] = {mov, 0};
    m["TEST"] = {test, 0};
    m["XCHG"] = {xchg, 0};
    m["INC"] = {incDec, 0};
    m["DEC"] = {incDec, 1};
    m["PUSH"] = {pushPop, 0};
    m["POP"] = {pushPop, 1};
    m["LEA"] = {loadAddress, 0x8D};
    m["LDS"] = {loadAddress, 0xC5};
    m["LES"] = {loadAddress, 0xC4};
    m["JMP"] = {jmp, 0};
    m["CALL"] = {call, 0};
    m["CALLF"] = {call, 1};
    m["RET"] = {ret, 0};
    m["RETN"] = {ret, 1};
    m["RETF"] = {ret, 2};
    m["LOOP"] = {loop, 0xE2};
    m["LOOPE"] = {loop, 0xE1};
    m["LOOPZ"] = {loop, 0xE1};
    m["LOOPNE"] = {loop, 0xE0};
    m["LOOPNZ"] = {loop, 0xE0};
    m["JCXZ"] = {loop, 0xE3};
    m["INT"] = {interrupt, 0};
    m["IN"] = {inOut, 0};
    m["OUT"] = {inOut, 2};
    m["ESC"] = {esc, 0};
    return m;
  }();
  return t;
}

bool newerInstruction(const std::string& m) {
  static const std::unordered_set<std::string> names = {
      "PUSHA",  "POPA",   "ENTER",  "LEAVE",  "BOUND",  "INS",    "INSB",   "INSW",   "OUTS",   "OUTSB",
      "OUTSW",  "ARPL",   "CLTS",   "LAR",    "LSL",    "LGDT",   "LIDT",   "LLDT",   "LMSW",   "LTR",
      "SGDT",   "SIDT",   "SLDT",   "SMSW",   "STR",    "VERR",   "VERW",   "BSF",    "BSR",    "BT",
      "BTC",    "BTR",    "BTS",    "CDQ",    "CWDE",   "CMPSD",  "IRETD",  "JECXZ",  "LFS",    "LGS",
      "LSS",    "LODSD",  "MOVSD",  "MOVSX",  "MOVZX",  "POPAD",  "POPFD",  "PUSHAD", "PUSHFD", "SCASD",
      "STOSD",  "INSD",   "OUTSD",  "SHLD",   "SHRD",   "BSWAP",  "CMPXCHG", "XADD",  "INVD",   "INVLPG",
      "WBINVD", "CPUID",  "RDTSC",  "RDMSR",  "WRMSR",  "SETE",   "SETNE",  "SETZ",   "SETNZ",  "SETL",
      "SETG",   "SETB",   "SETA",   "SETLE",  "SETGE",  "SETBE",  "SETAE",  "PUSHD",  "POPD",   "RETD"};
  return names.count(m) != 0;
}

}  // namespace

void emitSegmentPrefix(Assembler& a, const Operand& m) {
  int reg = m.segOverride;
  const Value& v = m.value;
  if (reg < 0 && v.base == Base::Segment && !v.segOf && !v.unknown) {
    int seg = v.index;
    int natural = m.base == 5 ? 2 : 3;
    if (!covers(a, a.assume[natural], seg)) {
      for (int r : {3, 2, 0, 1})
        if (covers(a, a.assume[r], seg)) {
          reg = r;
          break;
        }
    }
    if (reg == natural) reg = -1;
  }
  if (reg >= 0) emitByte(a, static_cast<std::uint8_t>(0x26 + 8 * reg));
}

void encodeModrm(Assembler& a, int regField, const Operand& m) {
  const Value& v = m.value;
  if (m.direct()) {
    emitByte(a, static_cast<std::uint8_t>((regField << 3) | 6));
    emitValue(a, v, 2);
    return;
  }
  int rm = rmCode(m);
  int need = 2;
  if (!v.relocatable()) {
    bool bpOnly = m.base == 5 && m.index < 0;
    need = (v.num == 0 && !bpOnly) || v.unknown ? (bpOnly ? 1 : 0) : fitsSigned8(v.num) ? 1 : 2;
  }
  int level = v.relocatable() ? 2 : displacementLevel(a, need);
  emitByte(a, static_cast<std::uint8_t>((level << 6) | (regField << 3) | rm));
  if (level == 1) emitValue(a, v, 1);
  if (level == 2) emitValue(a, v, 2);
}

bool instruction(Assembler& a, const std::string& mnemonic, Cursor& c) {
  static const std::unordered_map<std::string, int, NameHash> prefixes = {
      {"REP", 0xF3}, {"REPE", 0xF3}, {"REPZ", 0xF3}, {"REPNE", 0xF2}, {"REPNZ", 0xF2}, {"LOCK", 0xF0}};
  if (auto p = prefixes.find(mnemonic); p != prefixes.end()) {
    emitByte(a, static_cast<std::uint8_t>(p->second));
    if (c.atEnd()) return true;
    if (c.peek().kind != Tok::Name) fail("instruction expected after " + mnemonic);
    std::string next = c.next().text;
    if (!instruction(a, next, c)) fail("unknown instruction: " + next);
    return true;
  }
  auto it = table().find(mnemonic);
  if (it == table().end()) {
    if (newerInstruction(mnemonic)) fail(mnemonic + " needs a 186 or later processor");
    return fpuInstruction(a, mnemonic, c);
  }
  const Ops& ops = operandList(a, c);
  it->second.fn(a, ops, it->second.arg);
  return true;
}

}  // namespace tasm
