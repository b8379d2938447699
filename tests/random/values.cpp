// Designators (variables with their index, field and pointer selectors),
// values for a variable of each type, reals and strings.
#include <cstdio>

#include "randprog.h"

namespace randprog {

namespace {

constexpr double realLimit = 1 << 20;  // with at most 10 fraction bits, far inside a double's 53

bool reaches(const Type* t, const Type* wanted) {
  if (t == wanted) return true;
  switch (t->kind) {
    case Kind::Arr:
    case Kind::Ptr: return reaches(t->elem, wanted);
    case Kind::Rec:
      for (const auto& f : t->fields)
        if (reaches(f.second, wanted)) return true;
      return false;
    default: return false;
  }
}

std::vector<const Var*> roots(const Type* wanted, bool forWriting) {
  std::vector<const Var*> found;
  for (const Var& v : ctx.vars)
    if ((!forWriting || v.writable) && reaches(v.type, wanted)) found.push_back(&v);
  return found;
}

std::string letters(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>(between('a', 'z'));
  return s;
}

RealExpr realLeaf(int depth) {
  Routine* f;
  if (pickFunction(Kind::Real, f)) return {callOf(f, depth - 1), 4096, 4};
  if (hasDesignator(types.real, false) && chance(50)) return {designator(types.real, false), 4096, 4};
  if (chance(40)) {
    IntExpr i = boundedInt(1000, depth);
    return {i.wide ? i.text : paren(i.text + " + 0"), static_cast<double>(i.bound), 0, true};
  }
  int scale = pick(3), k = between(-64, 64);
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", scale == 0 ? 1 : scale, k / static_cast<double>(1 << scale));
  std::string t = text;
  return {same(k < 0 ? "(" + t + ")" : t), std::abs(k) / static_cast<double>(1 << scale), scale};
}

}  // namespace

bool hasDesignator(const Type* wanted, bool forWriting) { return !roots(wanted, forWriting).empty(); }

Twin indexValue(const Type* index) {
  int n = index->hi - index->lo + 1;
  switch (index->kind) {
    case Kind::Enum: return enumExpr();
    case Kind::Chr:
      if (chance(50)) return same("'" + std::string(1, static_cast<char>(between(index->lo, index->hi))) + "'");
      return "chr(" + std::to_string(index->lo) + " + " + residueOf(intExpr(1).text, same(std::to_string(n))) + ")";
    default: {
      if (chance(40) || n == 1) return same(std::to_string(between(index->lo, index->hi)));
      Twin r = residueOf(intExpr(1).text, same(std::to_string(n)));
      return index->lo == 0 ? r : paren(std::to_string(index->lo) + " + " + r);
    }
  }
}

// One step down from a structured value towards the wanted type, or any
// step when wanted is nullptr.
static Twin select(const Type*& t, const Type* wanted) {
  if (t->kind == Kind::Arr) {
    Twin s = "[" + indexValue(t->index) + "]";
    t = t->elem;
    return s;
  }
  if (t->kind == Kind::Ptr) {
    t = t->elem;
    return same("^");
  }
  std::vector<std::pair<std::string, const Type*>> fs;
  for (const auto& f : t->fields)
    if (!wanted || reaches(f.second, wanted)) fs.push_back(f);
  const auto& f = fs[pick(static_cast<int>(fs.size()))];
  t = f.second;
  return same("." + f.first);
}

Twin designator(const Type* wanted, bool forWriting) {
  std::vector<const Var*> rs = roots(wanted, forWriting);
  const Var* v = rs[pick(static_cast<int>(rs.size()))];
  if (v->structParam && v->level < ctx.level) notePattern(Pattern::NestedStructParam);
  Twin s = same(v->name);
  for (const Type* t = v->type; t != wanted;) s = s + select(t, wanted);
  return s;
}

// Any writable designator, of any type; the HUGE array and the pointers
// are always selected into.
bool anyDesignator(Twin& text, const Type*& type) {
  std::vector<const Var*> rs;
  for (const Var& v : ctx.vars)
    if (v.writable) rs.push_back(&v);
  if (rs.empty()) return false;
  const Var* v = rs[pick(static_cast<int>(rs.size()))];
  text = same(v->name);
  type = v->type;
  while ((type->kind == Kind::Arr && (type->huge || chance(75))) || (type->kind == Kind::Rec && chance(75)) ||
         (type->kind == Kind::Ptr && chance(85)))
    text = text + select(type, nullptr);
  return true;
}

// Two operands of type integer are added or multiplied in 16 bits.
static bool fits(const RealExpr& a, const RealExpr& b, double result) {
  return result <= realLimit && (!(a.integral && b.integral) || result <= 32767);
}

RealExpr realExpr(int depth) {
  if (depth <= 0 || chance(30)) return realLeaf(depth);
  RealExpr a = realExpr(depth - 1);
  switch (pick(5)) {
    case 0:
    case 1: {
      RealExpr b = realExpr(depth - 1);
      if (!fits(a, b, a.bound + b.bound)) return a;
      return {paren(a.text + (chance(50) ? " + " : " - ") + b.text), a.bound + b.bound, std::max(a.scale, b.scale),
              a.integral && b.integral};
    }
    case 2: {
      RealExpr b = realExpr(depth - 1);
      if (!fits(a, b, a.bound * b.bound) || a.scale + b.scale > 10) return a;
      return {paren(a.text + " * " + b.text), a.bound * b.bound, a.scale + b.scale, a.integral && b.integral};
    }
    case 3: {
      int k = between(1, 3);
      if (a.scale + k > 10) return a;
      return {paren(a.text + " / " + std::to_string(1 << k)), a.bound / (1 << k), a.scale + k};
    }
    default: return chance(50) ? RealExpr{a.integral ? absOf(a.text) : "abs(" + a.text + ")", a.bound, a.scale, a.integral}
                               : RealExpr{paren("-" + a.text), a.bound, a.scale, a.integral};
  }
}

// A real that a real variable can hold: at most 4096, a multiple of 1/16.
static Twin realForVariable(int depth) {
  for (int tries = 0; tries < 6; ++tries) {
    RealExpr e = realExpr(depth);
    if (e.bound <= 4096 && e.scale <= 4) return e.text;
  }
  return same("0.5");
}

StrExpr strExpr(int depth, int limit) {
  StrExpr e;
  int choice = pick(depth > 0 ? 5 : 3);
  if (ctx.frame > frameLimit) choice = choice == 0 ? 0 : 2;  // a variable or a literal
  const Type* s = types.strings[pick(3)];
  Routine* f;
  if (ctx.frame <= frameLimit && pickFunction(Kind::Str, f)) {
    e = {callOf(f, depth - 1), f->result->hi};
  } else if (choice == 0 && hasDesignator(s, false)) {
    e = {designator(s, false), s->hi};
  } else if (choice == 1 && hasDesignator(s, false)) {
    int n = between(1, 5);
    Twin d = designator(s, false);
    e = {{"copyString(" + d.tv + ", 1, " + std::to_string(n) + ")", "copy(" + d.fp + ", 1, " + std::to_string(n) + ")"},
         std::min(n, s->hi)};
  } else if (choice >= 3) {
    StrExpr a = strExpr(depth - 1, limit), b = strExpr(depth - 1, limit);
    e = a.maxLength + b.maxLength <= 255 ? StrExpr{a.text + " + " + b.text, a.maxLength + b.maxLength} : a;
  } else {
    int n = between(1, 6);
    e = {same("'" + letters(n) + "'"), n};
  }
  // Temporaries of 257 bytes: tolvane takes about two for a concatenation,
  // a copy or a string result (a frame of 7866 bytes for 15 of them was
  // measured), and one for a literal.
  ctx.frame += choice == 0 ? 0 : choice == 2 ? 260 : 520;
  if (e.maxLength > limit) {
    int n = between(1, limit);
    e = {same("'" + letters(n) + "'"), n};
  }
  return e;
}

Twin argumentFor(const Param& p, int depth) {
  if (p.byRef) return designator(p.type, true);
  if (p.type->kind == Kind::Str) {
    StrExpr s = strExpr(depth, avoided(Pattern::LongStringArg) ? p.type->hi : 255);
    if (s.maxLength > p.type->hi) notePattern(Pattern::LongStringArg);
    return s.text;
  }
  return valueOf(p.type, depth);
}

Twin valueOf(const Type* t, int depth) {
  switch (t->kind) {
    case Kind::Int: return boundedInt(1000, depth).text;
    case Kind::Byte:
      if (hasDesignator(t, false) && chance(30)) return designator(t, false);
      return residueOf(intExpr(depth).text, same("256"));
    case Kind::Sub: {
      if (hasDesignator(t, false) && chance(30)) return designator(t, false);
      if (chance(30)) return same(std::to_string(between(0, t->hi)));
      std::string lo = t->lo < 0 ? "(" + std::to_string(t->lo) + ")" : std::to_string(t->lo);
      return paren(lo + " + " + residueOf(intExpr(depth).text, same(std::to_string(t->hi - t->lo + 1))));
    }
    case Kind::Chr: return charExpr(depth);
    case Kind::Bool: return boolExpr(depth);
    case Kind::Enum: return enumExpr();
    case Kind::Real: return realForVariable(depth);
    case Kind::Str: return strExpr(depth, 255).text;
    case Kind::Rec: {
      Routine* f;
      if (ctx.frame <= frameLimit && pickFunction(Kind::Rec, f)) return callOf(f, depth - 1);
      return designator(t, false);
    }
    default: return designator(t, false);
  }
}

}  // namespace randprog
