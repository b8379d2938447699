// Expressions whose every intermediate value stays within 16 bits: each
// integer expression knows the largest magnitude it can reach, and an
// operand that could overflow an operator is first reduced with MOD. Reals
// are multiples of small powers of two, so that both compilers compute them
// exactly. Strings are never empty, so that s[1] always exists.
#include <algorithm>

#include "randprog.h"

namespace randprog {

namespace {

constexpr int maxInt = 32767;

std::string quoted(char c) { return "'" + std::string(1, c) + "'"; }

IntExpr constantInt() {
  int v = chance(70) ? between(-20, 20) : between(-1000, 1000);
  return {same(v < 0 ? "(" + std::to_string(v) + ")" : std::to_string(v)), std::abs(v)};
}

IntExpr wrapTo(IntExpr e, int limit) {
  if (e.bound <= limit) return e;
  return {paren(paren(e.text) + " mod " + std::to_string(limit + 1)), limit};
}

int boundOfType(const Type* t) {
  if (t->kind == Kind::Byte) return 255;
  if (t->kind == Kind::Sub) return std::max(std::abs(t->lo), std::abs(t->hi));
  return 1000;  // every integer variable stays within -1000..1000
}

// 0 .. n-1 from any integer expression.
Twin residue(int n, int depth) {
  return residueOf(intExpr(depth).text, same(std::to_string(n)));
}

// The string designator s and its length, for s[...] and the length.
Twin lengthOf(const Twin& s) { return {s.tv + ".length", "length(" + s.fp + ")"}; }

// A boolean where a value is wanted (ORD, XOR, an argument, a comparison of
// booleans): a condition here is turned into 0 or 1 next to other operands.
Twin boolValue(int depth) {
  if (avoided(Pattern::CondValue)) {
    if (hasDesignator(types.boolean, false) && chance(70)) return designator(types.boolean, false);
    return same(chance(50) ? "true" : "false");
  }
  Twin b = boolExpr(depth);
  if (b.tv[0] == '(') notePattern(Pattern::CondValue);
  return b;
}

// fpc -Mtp computes with two bytes (or ORDs of booleans) unsigned: 2 * 2 <=
// -14 is true there, and (-243 + (ord(z) + ord(true))) mod 3 is 0. So every
// operand that is not of type integer is made one in fpc's spelling;
// tolvane widens such operands itself.
IntExpr signedForFpc(IntExpr e) {
  if (!e.wide) e.text.fp = "integer(" + e.text.fp + ")";
  return e;
}

IntExpr intLeafOf(int depth);

IntExpr intLeaf(int depth) { return signedForFpc(intLeafOf(depth)); }

IntExpr intLeafOf(int depth) {
  Routine* f;
  if (pickFunction(Kind::Int, f)) return {callOf(f, depth - 1), 1000};
  switch (pick(9)) {
    case 0:
    case 1:
    case 2: {
      const Type* ts[] = {types.integer, types.integer, types.byte, types.sub};
      const Type* t = ts[pick(4)];
      if (hasDesignator(t, false)) return {designator(t, false), boundOfType(t), t == types.integer};
      return constantInt();
    }
    case 3: return {"ord(" + charExpr(depth) + ")", 255, false};
    case 4: return {"ord(" + enumExpr() + ")", types.colour->hi, false};
    case 5: return {"ord(" + boolValue(depth) + ")", 1, false};
    case 6: {
      const Type* s = types.strings[pick(3)];
      if (hasDesignator(s, false)) return {lengthOf(designator(s, false)), s->hi, false};  // a byte for fpc
      return constantInt();
    }
    case 7: {
      const Type* s = types.strings[pick(3)];
      if (hasDesignator(s, false)) {
        Twin c = charExpr(depth), d = designator(s, false);
        return {{"posChar(" + c.tv + ", " + d.tv + ")", "pos(" + c.fp + ", " + d.fp + ")"}, s->hi};
      }
      return constantInt();
    }
    default: return constantInt();
  }
}

IntExpr divisor(int depth) {
  if (chance(60)) {
    int d = between(1, 12) * (chance(20) ? -1 : 1);
    return {same(d < 0 ? "(" + std::to_string(d) + ")" : std::to_string(d)), std::abs(d)};
  }
  int n = between(2, 9);
  return {paren(residue(n, depth) + " + 1"), n};
}

}  // namespace

static std::vector<Routine*> functionsReturning(Kind k) {
  std::vector<Routine*> found;
  for (Routine* r : ctx.callable)
    if (r->function && r->result->kind == k && ctx.cost + ctx.multiplier * r->cost <= ctx.budget && stackAllows(r))
      found.push_back(r);
  return found;
}

Twin callOf(Routine* r, int depth) {
  ctx.cost += ctx.multiplier * r->cost;
  ctx.calleeStack = std::max(ctx.calleeStack, r->stack);
  if (!scalarKind(r->result->kind)) ctx.frame += 520;  // the result's temporaries
  Twin s = same(r->name);
  for (std::size_t i = 0; i < r->params.size(); ++i) {
    Twin a = (r->recursive && i == 0) ? same(std::to_string(between(0, 2))) : argumentFor(r->params[i], depth);
    s = s + (i ? ", " : "(") + a;
  }
  return r->params.empty() ? s : s + ")";
}

bool pickFunction(Kind k, Routine*& r) {
  std::vector<Routine*> fs = functionsReturning(k);
  if (fs.empty() || !chance(25)) return false;
  r = fs[pick(static_cast<int>(fs.size()))];
  return true;
}

IntExpr intExpr(int depth) {
  if (depth <= 0 || chance(30)) return intLeaf(depth);
  switch (pick(8)) {
    case 0:
    case 1: {
      IntExpr a = intExpr(depth - 1), b = intExpr(depth - 1);
      if (a.bound + b.bound > maxInt) b = wrapTo(b, 99), a = wrapTo(a, maxInt - 99);
      return {paren(a.text + (chance(50) ? " + " : " - ") + b.text), a.bound + b.bound};
    }
    case 2: {
      IntExpr a = intExpr(depth - 1), b = intExpr(depth - 1);
      if (static_cast<long>(a.bound) * b.bound > maxInt) a = wrapTo(a, 99), b = wrapTo(b, 99);
      return {paren(a.text + " * " + b.text), std::max(1, a.bound * b.bound)};
    }
    case 3: {
      IntExpr a = intExpr(depth - 1), d = divisor(depth - 1);
      if (chance(50)) return {paren(a.text + " div " + d.text), a.bound};
      return {paren(a.text + " mod " + d.text), std::min(a.bound, d.bound - 1)};
    }
    case 4: {
      IntExpr a = intExpr(depth - 1), b = intExpr(depth - 1);
      int p = 1;
      while (p <= std::max(a.bound, b.bound)) p *= 2;
      const char* ops[] = {" and ", " or ", " xor "};
      return {paren(a.text + ops[pick(3)] + b.text), p, a.wide || b.wide};
    }
    case 5: {
      IntExpr a = intExpr(depth - 1);
      return {absOf(a.wide ? a.text : a.text + " + 0"), a.bound};
    }
    case 6: {
      IntExpr a = wrapTo(intExpr(depth - 1), maxInt - 1);
      // NOT of an ORD: tolvane's ORD of a one-byte value is a byte, and so is its NOT; fpc's ORD is wider.
      if (chance(50)) return {paren("not " + (a.wide ? a.text : paren(a.text + " + 0"))), a.bound + 1};
      return {paren("-" + a.text), a.bound, a.wide};
    }
    default: return intLeaf(depth);
  }
}

IntExpr boundedInt(int limit, int depth) { return wrapTo(intExpr(depth), limit); }

Twin boolExpr(int depth) {
  Routine* f;
  if (pickFunction(Kind::Bool, f)) return callOf(f, depth - 1);
  if (depth <= 0 || chance(25)) {
    if (hasDesignator(types.boolean, false) && chance(60)) return designator(types.boolean, false);
    if (chance(30)) return same(chance(50) ? "true" : "false");
  }
  const char* rel[] = {" = ", " <> ", " < ", " <= ", " > ", " >= "};
  int d = std::max(0, depth - 1);
  switch (pick(9)) {
    case 0:
    case 1: return paren(intExpr(d).text + rel[pick(6)] + intExpr(d).text);
    case 2: return paren(charExpr(d) + rel[pick(6)] + charExpr(d));
    case 3: return paren(enumExpr() + rel[pick(6)] + enumExpr());
    case 4: return paren(paren(boolValue(d)) + rel[pick(2)] + paren(boolValue(d)));
    case 5: {
      StrExpr a = strExpr(d, 255), b = strExpr(d, 255);
      return paren(a.text + rel[pick(6)] + b.text);
    }
    case 6: {
      RealExpr a = realExpr(d), b = realExpr(d);
      return paren(a.text + rel[pick(6)] + b.text);
    }
    case 7: {
      if (hasDesignator(types.ptr, false))
        return paren(designator(types.ptr, false) + rel[pick(2)] + designator(types.ptr, false));
      return paren(intExpr(d).text + rel[pick(6)] + intExpr(d).text);
    }
    default: {
      if (chance(30)) return paren("not " + boolExpr(d));
      const char* ops[] = {" and ", " or ", " xor "};
      int op = pick(avoided(Pattern::CondValue) ? 2 : 3);
      if (op == 2) notePattern(Pattern::CondValue);
      return paren(boolExpr(d) + ops[op] + boolExpr(d));
    }
  }
}

Twin charExpr(int depth) {
  Routine* f;
  if (pickFunction(Kind::Chr, f)) return callOf(f, depth - 1);
  switch (pick(depth > 0 ? 6 : 3)) {
    case 0:
      if (hasDesignator(types.chr, false)) return designator(types.chr, false);
      [[fallthrough]];
    case 1: return same(quoted(static_cast<char>(between('a', 'z'))));
    case 2: {
      const Type* s = types.strings[pick(3)];
      if (!hasDesignator(s, false)) return same("'q'");
      Twin d = designator(s, false);
      if (chance(40) || depth <= 0) return d + "[1]";
      Twin len = lengthOf(d);
      return d + "[1 + " + residueOf(intExpr(depth - 1).text, len) + "]";
    }
    case 3: return "chr(ord('a') + " + residue(26, depth - 1) + ")";
    case 4: {
      Twin c = charExpr(depth - 1);
      return {"upCase(" + c.tv + ")", "upcase(" + c.fp + ")"};
    }
    default: return same(quoted(static_cast<char>(between('a', 'z'))));
  }
}

Twin enumExpr() {
  if (hasDesignator(types.colour, false) && chance(60)) return designator(types.colour, false);
  return same(types.colourNames[pick(static_cast<int>(types.colourNames.size()))]);
}

}  // namespace randprog
