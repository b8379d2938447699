// Encoding of the 8087 instruction set. Every instruction but the no-wait
// forms (FN...) is preceded by FWAIT, as DOS assemblers do for the 8087.
#include <unordered_map>
#include <unordered_set>

#include "asm.h"

namespace tasm {

namespace {

using Ops = std::vector<Operand>;

enum class Form : std::uint8_t { Fixed, Arith, ArithPop, IntArith, Load, Xch, Free, Control };

struct FpuEntry {
  Form form;
  int code;       // fixed bytes, or the operation number
  bool wait = true;
};

// Memory forms of the load and store family: opcode and ModR/M field for
// each operand size (0: not allowed).
struct MemForms {
  int m16, m32, m64, m80;
};

void waitPrefix(Assembler& a, const FpuEntry& e) {
  if (e.wait) emitByte(a, 0x9B);
}

void memory(Assembler& a, int opcodeAndField, const Operand& m) {
  emitSegmentPrefix(a, m);
  emitByte(a, static_cast<std::uint8_t>(opcodeAndField >> 8));
  encodeModrm(a, opcodeAndField & 7, m);
}

void reg(Assembler& a, int opcode, int modrmBase, int i) {
  emitByte(a, static_cast<std::uint8_t>(opcode));
  emitByte(a, static_cast<std::uint8_t>(modrmBase + i));
}

int sizedForm(const MemForms& f, const Operand& m) {
  int code = m.size == 2 ? f.m16 : m.size == 4 ? f.m32 : m.size == 8 ? f.m64 : m.size == 10 ? f.m80 : 0;
  if (!m.size) fail("operand size unknown: write dword ptr, qword ptr or tbyte ptr");
  if (!code) fail("operand size not allowed for this instruction");
  return code;
}

bool isSt0(const Operand& o) { return o.kind == OpKind::Fpu && o.reg == 0; }

// fadd, fmul, fcom, fcomp, fsub, fsubr, fdiv, fdivr.
void arith(Assembler& a, const Ops& ops, int op) {
  static const int noOperand[] = {0xDEC1, 0xDEC9, 0xD8D1, 0xD8D9, 0xDEE9, 0xDEE1, 0xDEF9, 0xDEF1};
  if (ops.empty()) return reg(a, noOperand[op] >> 8, noOperand[op] & 0xFF, 0);
  if (ops.size() == 1 && ops[0].kind == OpKind::Mem)
    return memory(a, sizedForm({0, 0xD800 + op, 0xDC00 + op, 0}, ops[0]), ops[0]);
  if (ops.size() == 1 && ops[0].kind == OpKind::Fpu) return reg(a, 0xD8, 0xC0 + 8 * op, ops[0].reg);
  if (ops.size() == 2 && ops[0].kind == OpKind::Fpu && ops[1].kind == OpKind::Fpu && op != 2 && op != 3) {
    if (isSt0(ops[0])) return reg(a, 0xD8, 0xC0 + 8 * op, ops[1].reg);
    if (isSt0(ops[1])) return reg(a, 0xDC, 0xC0 + 8 * (op >= 4 ? op ^ 1 : op), ops[0].reg);
  }
  fail("bad operands for an 8087 instruction");
}

// faddp, fmulp, fsubp, fsubrp, fdivp, fdivrp: st(i), st or none (st(1)).
void arithPop(Assembler& a, const Ops& ops, int op) {
  int i = 1;
  if (ops.size() == 2 && ops[0].kind == OpKind::Fpu && isSt0(ops[1])) i = ops[0].reg;
  else if (ops.size() == 1 && ops[0].kind == OpKind::Fpu) i = ops[0].reg;
  else if (!ops.empty()) fail("bad operands for an 8087 instruction");
  reg(a, 0xDE, 0xC0 + 8 * (op >= 4 ? op ^ 1 : op), i);
}

void intArith(Assembler& a, const Ops& ops, int op) {
  if (ops.size() != 1 || ops[0].kind != OpKind::Mem) fail("a memory operand is needed");
  memory(a, sizedForm({0xDE00 + op, 0xDA00 + op, 0, 0}, ops[0]), ops[0]);
}

// fld 0, fst 1, fstp 2, fild 3, fist 4, fistp 5, fbld 6, fbstp 7.
void load(Assembler& a, const Ops& ops, int op) {
  static const MemForms forms[] = {
      {0, 0xD900, 0xDD00, 0xDB05}, {0, 0xD902, 0xDD02, 0},      {0, 0xD903, 0xDD03, 0xDB07},
      {0xDF00, 0xDB00, 0xDF05, 0}, {0xDF02, 0xDB02, 0, 0},      {0xDF03, 0xDB03, 0xDF07, 0},
      {0, 0, 0, 0xDF04},           {0, 0, 0, 0xDF06}};
  static const int regForms[] = {0xD9C0, 0xDDD0, 0xDDD8};
  if (ops.size() != 1) fail("expected 1 operand");
  const Operand& o = ops[0];
  if (o.kind == OpKind::Mem) return memory(a, sizedForm(forms[op], o), o);
  if (o.kind == OpKind::Fpu && op <= 2) return reg(a, regForms[op] >> 8, regForms[op] & 0xFF, o.reg);
  fail("bad operand for an 8087 instruction");
}

void xch(Assembler& a, const Ops& ops, int) {
  int i = 1;
  if (ops.size() == 1 && ops[0].kind == OpKind::Fpu) i = ops[0].reg;
  else if (ops.size() == 2 && ops[0].kind == OpKind::Fpu && ops[1].kind == OpKind::Fpu && (isSt0(ops[0]) || isSt0(ops[1])))
    i = isSt0(ops[0]) ? ops[1].reg : ops[0].reg;
  else if (!ops.empty()) fail("bad operands for fxch");
  reg(a, 0xD9, 0xC8, i);
}

void freeReg(Assembler& a, const Ops& ops, int) {
  if (ops.size() != 1 || ops[0].kind != OpKind::Fpu) fail("an 8087 register is needed");
  reg(a, 0xDD, 0xC0, ops[0].reg);
}

void control(Assembler& a, const Ops& ops, int code) {
  if (ops.size() != 1) fail("expected 1 operand");
  if (ops[0].kind == OpKind::Reg) fail("storing the status word in AX needs a 287 or later coprocessor");
  if (ops[0].kind != OpKind::Mem) fail("a memory operand is needed");
  bool word = (code & 0xFF) == 5 || (code & 0xFF) == 7;
  if (word && ops[0].size && ops[0].size != 2) fail("operand sizes do not match");
  memory(a, code, ops[0]);
}

const std::unordered_map<std::string, FpuEntry, NameHash>& table() {
  static const std::unordered_map<std::string, FpuEntry, NameHash> t = [] {
    std::unordered_map<std::string, FpuEntry, NameHash> m;
    const std::pair<const char*, int> fixed[] = {
        {"FNOP", 0xD9D0},  {"FCHS", 0xD9E0},    {"FABS", 0xD9E1},   {"FTST", 0xD9E4},  {"FXAM", 0xD9E5},
        {"FLD1", 0xD9E8},  {"FLDL2T", 0xD9E9},  {"FLDL2E", 0xD9EA}, {"FLDPI", 0xD9EB}, {"FLDLG2", 0xD9EC},
        {"FLDLN2", 0xD9ED}, {"FLDZ", 0xD9EE},   {"F2XM1", 0xD9F0},  {"FYL2X", 0xD9F1}, {"FPTAN", 0xD9F2},
        {"FPATAN", 0xD9F3}, {"FXTRACT", 0xD9F4}, {"FDECSTP", 0xD9F6}, {"FINCSTP", 0xD9F7}, {"FPREM", 0xD9F8},
        {"FYL2XP1", 0xD9F9}, {"FSQRT", 0xD9FA}, {"FRNDINT", 0xD9FC}, {"FSCALE", 0xD9FD}, {"FCOMPP", 0xDED9},
        {"FINIT", 0xDBE3}, {"FCLEX", 0xDBE2},   {"FENI", 0xDBE0},   {"FDISI", 0xDBE1}};
    for (const auto& [n, c] : fixed) m[n] = {Form::Fixed, c};
    for (const char* n : {"FINIT", "FCLEX", "FENI", "FDISI"}) {
      std::string nowait = std::string("FN") + (n + 1);
      m[nowait] = {Form::Fixed, m[n].code, false};
    }
    const char* arithNames[] = {"FADD", "FMUL", "FCOM", "FCOMP", "FSUB", "FSUBR", "FDIV", "FDIVR"};
    for (int i = 0; i < 8; ++i) {
      m[arithNames[i]] = {Form::Arith, i};
      m[std::string("FI") + (arithNames[i] + 1)] = {Form::IntArith, i};
      if (i != 2 && i != 3) m[std::string(arithNames[i]) + "P"] = {Form::ArithPop, i};
    }
    const char* loads[] = {"FLD", "FST", "FSTP", "FILD", "FIST", "FISTP", "FBLD", "FBSTP"};
    for (int i = 0; i < 8; ++i) m[loads[i]] = {Form::Load, i};
    m["FXCH"] = {Form::Xch, 0};
    m["FFREE"] = {Form::Free, 0};
    const std::pair<const char*, int> controls[] = {{"FLDCW", 0xD905}, {"FSTCW", 0xD907}, {"FSTSW", 0xDD07},
                                                    {"FLDENV", 0xD904}, {"FSTENV", 0xD906}, {"FRSTOR", 0xDD04},
                                                    {"FSAVE", 0xDD06}};
    for (const auto& [n, c] : controls) m[n] = {Form::Control, c};
    for (const char* n : {"FSTCW", "FSTSW", "FSTENV", "FSAVE"})
      m[std::string("FN") + (n + 1)] = {Form::Control, m[n].code, false};
    return m;
  }();
  return t;
}

}  // namespace

bool fpuInstruction(Assembler& a, const std::string& mnemonic, Cursor& c) {
  static const std::unordered_set<std::string> newer = {"FSIN",   "FCOS",    "FSINCOS", "FPREM1", "FUCOM",
                                                        "FUCOMP", "FUCOMPP", "FSETPM",  "FCOMI",  "FCOMIP",
                                                        "FUCOMI", "FISTTP",  "FFREEP"};
  if (newer.count(mnemonic)) fail(mnemonic + " needs a 287 or later coprocessor");
  auto it = table().find(mnemonic);
  if (it == table().end()) return false;
  const FpuEntry& e = it->second;
  const Ops& ops = operandList(a, c);
  waitPrefix(a, e);
  switch (e.form) {
    case Form::Fixed:
      if (!ops.empty()) fail("this instruction takes no operands");
      reg(a, e.code >> 8, e.code & 0xFF, 0);
      break;
    case Form::Arith: arith(a, ops, e.code); break;
    case Form::ArithPop: arithPop(a, ops, e.code); break;
    case Form::IntArith: intArith(a, ops, e.code); break;
    case Form::Load: load(a, ops, e.code); break;
    case Form::Xch: xch(a, ops, 0); break;
    case Form::Free: freeReg(a, ops, 0); break;
    case Form::Control: control(a, ops, e.code); break;
  }
  return true;
}

}  // namespace tasm
