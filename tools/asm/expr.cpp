// Expressions and instruction operands. One recursive-descent parser serves
// both: address registers may be added into a sum, brackets and data
// symbols make it a memory operand, a lone register a register operand, and
// anything else an immediate.
#include <algorithm>
#include <array>
#include <string_view>

#include "asm.h"

namespace tasm {

// ---------------------------------------------------------------- cursor

void Cursor::expect(char c) {
  if (!accept(c)) {
    const Token& t = peek();
    fail(std::string("expected '") + c + "'" + (t.kind == Tok::End ? " at end of line" : " before '" + t.text + "'"));
  }
}

namespace {

struct RegInfo {
  std::string_view name;
  OpKind kind;
  int num;
  int size;
};

constexpr std::array<RegInfo, 24> kRegisters{{
    {"AL", OpKind::Reg, 0, 1}, {"CL", OpKind::Reg, 1, 1}, {"DL", OpKind::Reg, 2, 1}, {"BL", OpKind::Reg, 3, 1},
    {"AH", OpKind::Reg, 4, 1}, {"CH", OpKind::Reg, 5, 1}, {"DH", OpKind::Reg, 6, 1}, {"BH", OpKind::Reg, 7, 1},
    {"AX", OpKind::Reg, 0, 2}, {"CX", OpKind::Reg, 1, 2}, {"DX", OpKind::Reg, 2, 2}, {"BX", OpKind::Reg, 3, 2},
    {"SP", OpKind::Reg, 4, 2}, {"BP", OpKind::Reg, 5, 2}, {"SI", OpKind::Reg, 6, 2}, {"DI", OpKind::Reg, 7, 2},
    {"ES", OpKind::SReg, 0, 2}, {"CS", OpKind::SReg, 1, 2}, {"SS", OpKind::SReg, 2, 2}, {"DS", OpKind::SReg, 3, 2},
    {"ST", OpKind::Fpu, 0, 10}, {"EAX", OpKind::None, 0, 4}, {"EBX", OpKind::None, 0, 4}, {"FS", OpKind::None, 0, 2},
}};

// The registers' packed names in ascending order, each with its index in
// kRegisters: every name of every operand is looked up here.
constexpr auto kRegisterKeys = [] {
  std::array<std::pair<std::uint64_t, std::size_t>, kRegisters.size()> keys{};
  for (std::size_t i = 0; i < kRegisters.size(); ++i) keys[i] = {packedName(kRegisters[i].name), i};
  std::sort(keys.begin(), keys.end());
  return keys;
}();

const RegInfo* registerNamed(std::string_view n) {
  if (n.size() > 3) return nullptr;  // no register name is longer
  std::uint64_t k = packedName(n);
  auto it = std::lower_bound(kRegisterKeys.begin(), kRegisterKeys.end(), k,
                             [](const std::pair<std::uint64_t, std::size_t>& e, std::uint64_t key) { return e.first < key; });
  return it != kRegisterKeys.end() && it->first == k ? &kRegisters[it->second] : nullptr;
}

int sizeKeyword(std::string_view n) {
  if (n == "BYTE") return 1;
  if (n == "WORD") return 2;
  if (n == "DWORD") return 4;
  if (n == "QWORD") return 8;
  if (n == "TBYTE") return 10;
  return 0;
}

int sizeSuffix(std::string_view n) {
  if (n == ".B") return 1;
  if (n == ".W") return 2;
  if (n == ".D") return 4;
  if (n == ".Q") return 8;
  if (n == ".T") return 10;
  return 0;
}

// A partial operand while it is parsed.
struct Term {
  Value v;
  std::array<int, 2> regs{-1, -1};
  int nregs = 0;
  bool mem = false;          // in brackets or naming data
  const RegInfo* reg = nullptr;  // a bare register
  int fpuIndex = 0;
  int ptrSize = 0;
  Dist dist = Dist::None;
  bool isShort = false;
  int segOverride = -1;
};

Term expr(Assembler& a, Cursor& c);
Term unary(Assembler& a, Cursor& c);

bool isAddressRegister(const RegInfo* r) {
  return r && r->kind == OpKind::Reg && r->size == 2 && (r->num == 3 || r->num == 5 || r->num == 6 || r->num == 7);
}

// Folds a bare register of a sum into the address registers.
void absorbRegister(Term& t) {
  if (!t.reg) return;
  if (!isAddressRegister(t.reg)) fail("register " + std::string(t.reg->name) + " cannot address memory");
  if (t.nregs == 2) fail("too many address registers");
  t.regs[static_cast<std::size_t>(t.nregs++)] = t.reg->num;
  t.reg = nullptr;
  t.mem = true;
}

void addTerms(Term& l, Term r, int sign) {
  absorbRegister(l);
  if (r.reg) {
    if (sign < 0) fail("a register cannot be subtracted");
    absorbRegister(r);
  }
  for (int i = 0; i < r.nregs; ++i) {
    if (l.nregs == 2) fail("too many address registers");
    l.regs[static_cast<std::size_t>(l.nregs++)] = r.regs[static_cast<std::size_t>(i)];
  }
  if (r.v.relocatable()) {
    if (sign < 0) {
      if (l.v.base != r.v.base || l.v.index != r.v.index || l.v.segOf || r.v.segOf)
        fail("cannot subtract a relocatable value from another segment");
      l.v.base = Base::None;
      l.v.index = -1;
      l.v.size = 0;
      l.v.dist = Dist::None;
    } else {
      if (l.v.relocatable()) fail("cannot add two relocatable values");
      l.v.base = r.v.base;
      l.v.index = r.v.index;
      l.v.segOf = r.v.segOf;
      l.v.frameGroup = r.v.frameGroup;
    }
  }
  // Arithmetic is done in 64 bits and wraps to the 32 bits of a value.
  l.v.num = static_cast<std::int32_t>(sign > 0 ? std::int64_t{l.v.num} + r.v.num : std::int64_t{l.v.num} - r.v.num);
  l.v.unknown = l.v.unknown || r.v.unknown;
  if (!l.v.size && sign > 0) l.v.size = r.v.size;
  if (l.v.dist == Dist::None && sign > 0) l.v.dist = r.v.dist;
  l.mem = l.mem || r.mem;
  if (!l.ptrSize) l.ptrSize = r.ptrSize;
  if (l.segOverride < 0) l.segOverride = r.segOverride;
}

std::int32_t constantOf(const Term& t) {
  if (t.reg || t.nregs || t.v.relocatable()) fail("constant expected");
  return t.v.num;
}

// A number; `unknown` when it is computed from a value not (yet) known.
Term number(std::int64_t v, bool unknown = false) {
  Term t;
  t.v.num = static_cast<std::int32_t>(v);
  t.v.unknown = unknown;
  return t;
}

// A symbol named in an expression.
Term symbolTerm(Assembler& a, Cursor& c, const std::string& name) {
  Symbol* s = findSymbol(a, name);
  if (s && (s->kind == SymKind::Segment || s->kind == SymKind::Group) && c.accept(':')) {
    Term t = unary(a, c);  // SEGMENT:expression or GROUP:expression picks the frame
    t.v.frameGroup = s->kind == SymKind::Group ? s->value.index : -1;
    return t;
  }
  Term t;
  t.v = referenceSymbol(a, name);
  bool variable = t.v.base == Base::Segment && t.v.dist == Dist::None;  // data, maybe of no declared size
  t.mem = (t.v.size > 0 || variable) && !t.v.segOf;
  return t;
}

Term registerTerm(Assembler& a, Cursor& c, const RegInfo* r) {
  if (r->kind == OpKind::None) fail("register " + std::string(r->name) + " needs a 386 processor");
  if (r->kind == OpKind::SReg && c.accept(':')) {
    Term t = unary(a, c);
    t.segOverride = r->num;
    return t;
  }
  Term t;
  t.reg = r;
  if (r->kind == OpKind::Fpu && c.accept('(')) {
    t.fpuIndex = static_cast<int>(constantOf(expr(a, c)));
    c.expect(')');
    if (t.fpuIndex < 0 || t.fpuIndex > 7) fail("no such 8087 register");
  }
  return t;
}

Term primary(Assembler& a, Cursor& c) {
  const Token& t = c.next();
  switch (t.kind) {
    case Tok::Number: return number(t.value);
    case Tok::String: {
      if (t.text.empty() || t.text.size() > 2) fail("character constant of one or two characters expected");
      std::int64_t v = 0;
      for (char ch : t.text) v = v * 256 + static_cast<unsigned char>(ch);
      return number(v);
    }
    case Tok::Real: fail("a real number is allowed only in dd, dq and dt");
    case Tok::End: fail("operand expected");
    case Tok::Punct:
      if (t.text == "(") {
        Term r = expr(a, c);
        c.expect(')');
        return r;
      }
      if (t.text == "[") {
        Term r = expr(a, c);
        c.expect(']');
        absorbRegister(r);
        r.mem = true;
        return r;
      }
      fail("unexpected '" + t.text + "'");
    case Tok::Name: break;
  }
  if (const RegInfo* r = registerNamed(t.text)) return registerTerm(a, c, r);
  if (t.text == "$") {
    Term r;
    r.v = labelHere(a, -1, Dist::Near);
    return r;
  }
  return symbolTerm(a, c, t.text);
}

Term postfix(Assembler& a, Cursor& c) {
  Term t = primary(a, c);
  for (;;) {
    if (c.isPunct('[')) {
      Term inner = primary(a, c);
      addTerms(t, inner, 1);
      t.mem = true;
    } else if (c.peek().kind == Tok::Name && sizeSuffix(c.peek().text)) {
      t.ptrSize = sizeSuffix(c.next().text);
      t.mem = true;
    } else {
      return t;
    }
  }
}

Term typed(Assembler& a, Cursor& c, int size, Dist dist) {
  c.next();
  c.next();  // PTR
  Term t = unary(a, c);
  if (size) t.ptrSize = size;
  if (dist != Dist::None) t.dist = dist;
  if (size && t.v.relocatable() && !t.v.segOf) t.mem = true;
  return t;
}

Term unary(Assembler& a, Cursor& c) {
  Nested level(a.exprNesting, "expression");
  if (c.accept('-')) {
    Term t = unary(a, c);
    t.v.num = static_cast<std::int32_t>(-std::int64_t{constantOf(t)});
    return t;
  }
  if (c.accept('+')) return unary(a, c);
  const Token& t = c.peek();
  if (t.kind != Tok::Name) return postfix(a, c);
  if (c.isName("PTR", 1)) {
    if (int size = sizeKeyword(t.text)) return typed(a, c, size, Dist::None);
    if (t.text == "NEAR") return typed(a, c, 0, Dist::Near);
    if (t.text == "FAR") return typed(a, c, 0, Dist::Far);
  }
  if (c.acceptName("OFFSET")) {
    Term r = unary(a, c);
    if (r.v.segOf || r.reg || r.nregs) fail("OFFSET needs a label or variable");
    r.mem = false;
    r.v.size = 0;
    r.v.dist = Dist::None;
    return r;
  }
  if (c.acceptName("SEG")) {
    Term r = unary(a, c);
    if (!r.v.relocatable() || r.reg || r.nregs) fail("SEG needs a label, variable or segment");
    r.mem = false;
    int g = groupOf(a, r.v);  // the base a variable is addressed from
    if (r.v.base == Base::Segment && g >= 0) {
      r.v.base = Base::Group;
      r.v.index = g;
    }
    r.v.segOf = true;
    r.v.num = 0;
    r.v.size = 0;
    r.v.dist = Dist::None;
    return r;
  }
  if (c.acceptName("SHORT")) {
    Term r = unary(a, c);
    r.isShort = true;
    return r;
  }
  if (c.acceptName("LOW")) {
    Term r = unary(a, c);
    return number(constantOf(r) & 0xFF, r.v.unknown);
  }
  if (c.acceptName("HIGH")) {
    Term r = unary(a, c);
    return number((constantOf(r) >> 8) & 0xFF, r.v.unknown);
  }
  if (c.acceptName("LENGTH") || c.acceptName("SIZE") || c.acceptName("TYPE")) {
    Term r = unary(a, c);
    return number(r.v.size ? r.v.size : (r.v.dist == Dist::Far ? 0xFFFE : 0xFFFF));
  }
  return postfix(a, c);
}

Term product(Assembler& a, Cursor& c) {
  Term l = unary(a, c);
  for (;;) {
    char op = 0;
    if (c.accept('*')) op = '*';
    else if (c.accept('/')) op = '/';
    else if (c.acceptName("MOD")) op = '%';
    else if (c.acceptName("SHL")) op = '<';
    else if (c.acceptName("SHR")) op = '>';
    else return l;
    Term right = unary(a, c);
    bool unknown = l.v.unknown || right.v.unknown;
    std::int32_t x = constantOf(l);
    std::int32_t y = constantOf(right);
    if ((op == '/' || op == '%') && y == 0) {
      if (!unknown) fail("division by zero");
      y = 1;  // a divisor not known yet
    }
    bool allOut = static_cast<std::uint32_t>(y) >= 32;  // a count of 32 or more, or negative, shifts all bits out
    std::int64_t r = op == '*' ? std::int64_t{x} * y
                     : op == '/' ? std::int64_t{x} / y
                     : op == '%' ? std::int64_t{x} % y
                     : op == '<' ? (allOut ? 0 : std::int64_t{static_cast<std::uint32_t>(x) << y})
                                 : (allOut ? 0 : std::int64_t{static_cast<std::uint32_t>(x) >> y});
    l = number(static_cast<std::int32_t>(r), unknown);
  }
}

Term sum(Assembler& a, Cursor& c) {
  Term l = product(a, c);
  for (;;) {
    if (c.accept('+')) addTerms(l, product(a, c), 1);
    else if (c.accept('-')) addTerms(l, product(a, c), -1);
    else return l;
  }
}

Term negation(Assembler& a, Cursor& c) {
  if (c.acceptName("NOT")) {
    Nested level(a.exprNesting, "expression");
    Term r = negation(a, c);
    return number(~constantOf(r), r.v.unknown);
  }
  return sum(a, c);
}

Term expr(Assembler& a, Cursor& c) {
  Term l = negation(a, c);
  for (;;) {
    int op = c.acceptName("AND") ? 1 : c.acceptName("OR") ? 2 : c.acceptName("XOR") ? 3 : 0;
    if (!op) return l;
    Term right = negation(a, c);
    std::int32_t x = constantOf(l);
    std::int32_t y = constantOf(right);
    l = number(op == 1 ? (x & y) : op == 2 ? (x | y) : (x ^ y), l.v.unknown || right.v.unknown);
  }
}

Operand toOperand(const Term& t) {
  Operand o;
  o.value = t.v;
  o.dist = t.dist != Dist::None ? t.dist : t.v.dist;
  o.isShort = t.isShort;
  o.nearPtr = t.dist == Dist::Near;
  o.segOverride = t.segOverride;
  if (t.reg && !t.mem && !t.nregs) {
    if (t.segOverride >= 0) fail("a segment override needs a memory operand");
    o.kind = t.reg->kind;
    o.reg = t.reg->kind == OpKind::Fpu ? t.fpuIndex : t.reg->num;
    o.size = t.reg->size;
    return o;
  }
  if (t.reg) fail("bad register in memory operand");
  if (!t.mem && !t.nregs && t.segOverride < 0) {
    o.kind = OpKind::Imm;
    return o;
  }
  o.kind = OpKind::Mem;
  o.size = t.ptrSize ? t.ptrSize : t.v.size;
  for (int i = 0; i < t.nregs; ++i) {
    int r = t.regs[static_cast<std::size_t>(i)];
    int& slot = (r == 3 || r == 5) ? o.base : o.index;
    if (slot >= 0) fail("bad combination of address registers");
    slot = r;
  }
  return o;
}

// The operands that most instructions have, a register, a number or a
// symbol alone, read without the descent through every level of the
// grammar: the same operand as the descent gives. A symbol here starts with
// "_" or "@", as the compiler's do, so it is no operator word (those start
// with a letter, or are "$").
bool simpleOperand(Assembler& a, Cursor& c, Operand& o) {
  const Token& t = c.peek();
  const Token& after = c.peek(1);
  if (after.kind != Tok::End && !(after.kind == Tok::Punct && after.text[0] == ',')) return false;
  if (t.kind == Tok::Name && (t.text[0] == '_' || t.text[0] == '@')) {
    c.next();
    o = toOperand(symbolTerm(a, c, t.text));
    return true;
  }
  if (t.kind == Tok::Number) {
    o.kind = OpKind::Imm;
    o.value.num = static_cast<std::int32_t>(t.value);
  } else if (const RegInfo* r = t.kind == Tok::Name ? registerNamed(t.text) : nullptr;
             r && (r->kind == OpKind::Reg || r->kind == OpKind::SReg)) {
    o.kind = r->kind;
    o.reg = r->num;
    o.size = r->size;
  } else {
    return false;
  }
  c.next();
  return true;
}

// The end of an operand: the end of the line or the comma before the next.
bool endsOperand(const Token& t) { return t.kind == Tok::End || (t.kind == Tok::Punct && t.text[0] == ','); }

// An address register's number (BX 3, BP 5, SI 6, DI 7) for a name token,
// else -1.
int addressRegister(const Token& t) {
  const RegInfo* r = t.kind == Tok::Name ? registerNamed(t.text) : nullptr;
  return isAddressRegister(r) ? r->num : -1;
}

// The memory operands of compiled code, read without the descent: an
// optional "BYTE PTR" (or another size) before "[R]", "[R+R]", "[R+N]",
// "[R-N]", "[R+R+N]" or "[R+R-N]" of one base and at most one index
// register, or before a compiler's symbol alone. The same operand as the
// descent gives; anything else is left to it, untouched.
bool memoryOperand(Assembler& a, Cursor& c, Operand& o) {
  std::size_t k = 0;
  int size = 0;
  if (c.peek().kind == Tok::Name && c.isName("PTR", 1)) {
    size = sizeKeyword(c.peek().text);
    if (!size) return false;
    k = 2;
  }
  const Token& first = c.peek(k);
  if (size && first.kind == Tok::Name && (first.text[0] == '_' || first.text[0] == '@') && endsOperand(c.peek(k + 1))) {
    c.pos += k + 1;
    Term t = symbolTerm(a, c, first.text);
    t.ptrSize = size;
    if (t.v.relocatable() && !t.v.segOf) t.mem = true;
    o = toOperand(t);
    return true;
  }
  if (!(first.kind == Tok::Punct && first.text[0] == '[')) return false;
  std::array<int, 2> regs{addressRegister(c.peek(k + 1)), -1};
  if (regs[0] < 0) return false;
  k += 2;
  if (c.isPunct('+', k) && (regs[1] = addressRegister(c.peek(k + 1))) >= 0) {
    if ((regs[0] == 3 || regs[0] == 5) == (regs[1] == 3 || regs[1] == 5)) return false;  // two bases or two indexes
    k += 2;
  }
  std::int64_t displacement = 0;
  if ((c.isPunct('+', k) || c.isPunct('-', k)) && c.peek(k + 1).kind == Tok::Number) {
    auto n = static_cast<std::int32_t>(c.peek(k + 1).value);
    displacement = c.isPunct('+', k) ? n : -std::int64_t{n};
    k += 2;
  }
  if (!c.isPunct(']', k) || !endsOperand(c.peek(k + 1))) return false;
  c.pos += k + 1;
  o.kind = OpKind::Mem;
  o.size = size;
  o.value.num = static_cast<std::int32_t>(displacement);
  for (int r : regs) {
    if (r == 3 || r == 5) o.base = r;
    else if (r >= 0) o.index = r;
  }
  return true;
}

}  // namespace

Value expression(Assembler& a, Cursor& c) {
  Term t = expr(a, c);
  if (t.reg || t.nregs) fail("a register is not allowed here");
  return t.v;
}

std::int32_t absoluteExpression(Assembler& a, Cursor& c) {
  Term t = expr(a, c);
  return constantOf(t);
}

Operand operand(Assembler& a, Cursor& c) {
  Operand o;
  if (simpleOperand(a, c, o) || memoryOperand(a, c, o)) return o;
  return toOperand(expr(a, c));
}

const std::vector<Operand>& operandList(Assembler& a, Cursor& c) {
  static std::vector<Operand> ops;
  ops.clear();
  if (c.atEnd()) return ops;
  do ops.push_back(operand(a, c));
  while (c.accept(','));
  if (!c.atEnd()) fail("unexpected '" + c.peek().text + "' after operand");
  return ops;
}

}  // namespace tasm
