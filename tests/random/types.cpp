// The types of one program: the scalars, an enumeration, subranges,
// strings, arrays of several shapes, a record and a pointer to it.
#include <deque>

#include "randprog.h"

namespace randprog {

Types types;

namespace {

std::deque<Type> store;  // stable addresses for the table's pointers

Type make(Kind k, const std::string& name) {
  Type t;
  t.kind = k;
  t.name = name;
  return t;
}

const Type* add(Type t) {
  store.push_back(std::move(t));
  return &store.back();
}

const Type* arrayOf(const std::string& name, const Type* index, const Type* elem, int lo, int hi) {
  Type t = make(Kind::Arr, name);
  t.index = index;
  t.elem = elem;
  t.lo = lo;
  t.hi = hi;
  return add(t);
}

const Type* intRange(int lo, int hi) {
  Type t = make(Kind::Sub, "");
  t.lo = lo;
  t.hi = hi;
  return add(t);
}

const Type* charRange(char lo, char hi) {
  Type t = make(Kind::Chr, "");
  t.lo = lo;
  t.hi = hi;
  return add(t);
}

// The text of a type denoter as a declaration writes it.
Twin denoter(const Type* t) {
  switch (t->kind) {
    case Kind::Sub:
    case Kind::Byte: return same(std::to_string(t->lo) + ".." + std::to_string(t->hi));
    case Kind::Enum: {
      std::string s = "(";
      for (std::size_t i = 0; i < types.colourNames.size(); ++i) s += (i ? ", " : "") + types.colourNames[i];
      return same(s + ")");
    }
    case Kind::Str: return same("string[" + std::to_string(t->hi) + "]");
    case Kind::Ptr: return same("^" + t->elem->name);
    case Kind::Rec: {
      Twin s = same("record");
      for (std::size_t i = 0; i < t->fields.size(); ++i)
        s = s + (i ? "; " : " ") + t->fields[i].first + ": " + t->fields[i].second->name;
      return s + " end";
    }
    case Kind::Arr: {
      std::string index = t->index->name.empty() ? "" : t->index->name;
      if (index.empty() && t->index->kind == Kind::Chr)
        index = "'" + std::string(1, static_cast<char>(t->index->lo)) + "'..'" +
                std::string(1, static_cast<char>(t->index->hi)) + "'";
      else if (index.empty())
        index = std::to_string(t->index->lo) + ".." + std::to_string(t->index->hi);
      Twin s = same("array[" + index + "] of " + t->elem->name);
      if (t->huge) s.tv = "huge " + s.tv;
      return s;
    }
    default: return same(t->name);
  }
}

}  // namespace

int sizeOf(const Type* t) {
  switch (t->kind) {
    case Kind::Int:
    case Kind::Sub: return 2;
    case Kind::Real: return 8;
    case Kind::Ptr: return 4;
    case Kind::Str: return t->hi + 2;
    case Kind::Arr: return t->huge ? 0 : (t->hi - t->lo + 1) * sizeOf(t->elem);
    case Kind::Rec: {
      int n = 0;
      for (const auto& f : t->fields) n += sizeOf(f.second) + 1;
      return n;
    }
    default: return 1;
  }
}

bool scalarKind(Kind k) { return k != Kind::Str && k != Kind::Arr && k != Kind::Rec; }

void makeTypes() {
  store.clear();
  types = Types{};
  types.integer = add(make(Kind::Int, "integer"));
  Type b = make(Kind::Byte, "byte0");
  b.lo = 0;
  b.hi = 255;
  types.byte = add(b);
  Type s = make(Kind::Sub, "small");
  s.lo = -between(0, 60);
  s.hi = between(10, 60);
  types.sub = add(s);
  Type c = make(Kind::Chr, "char");
  c.lo = 'a';
  c.hi = 'z';
  types.chr = add(c);
  types.boolean = add(make(Kind::Bool, "boolean"));
  const char* names[] = {"red", "green", "blue", "cyan", "gold", "grey"};
  int n = between(2, 6);
  for (int i = 0; i < n; ++i) types.colourNames.push_back(names[i]);
  Type e = make(Kind::Enum, "colour");
  e.hi = n - 1;
  types.colour = add(e);
  types.real = add(make(Kind::Real, "real"));
  for (int cap : {between(3, 6), between(8, 14), between(20, 40)}) {
    Type t = make(Kind::Str, "str" + std::to_string(cap));
    t.hi = cap;
    types.strings.push_back(add(t));
  }
  const Type* trio = arrayOf("trio", intRange(1, 3), types.integer, 1, 3);
  Type r = make(Kind::Rec, "rec");
  r.fields = {{"fa", types.integer}, {"fc", types.chr}, {"fe", types.colour},
              {"fz", types.boolean}, {"fs", types.sub},   {"fv", trio},      {"fr", types.real}};
  types.rec = add(r);
  Type p = make(Kind::Ptr, "prec");
  p.elem = types.rec;
  types.ptr = add(p);
  int len = between(4, 8);
  types.arrays = {
      trio,
      arrayOf("ivec", intRange(1, len), types.integer, 1, len),
      arrayOf("cvec", types.colour, types.chr, 0, n - 1),
      arrayOf("bvec", charRange('a', 'e'), types.byte, 'a', 'e'),
      arrayOf("mat", intRange(0, 2), trio, 0, 2),
      arrayOf("rvec", intRange(1, 3), types.rec, 1, 3),
      arrayOf("svec", intRange(0, 2), types.strings[0], 0, 2),
      arrayOf("zvec", types.colour, types.boolean, 0, n - 1),
      arrayOf("xvec", intRange(-1, 1), types.real, -1, 1),
  };
  // A big element behind an index that starts at 'A': the displacement of
  // an element is the low bound times 496 bytes below the array.
  if (!avoided(Pattern::BigDisplacement)) {
    const Type* row = arrayOf("row", intRange(1, 248), types.integer, 1, 248);
    types.arrays.push_back(arrayOf("wide", charRange('A', 'B'), row, 'A', 'B'));
  }
}

// The HUGE array of the program: global, beyond 64 KiB (one paragraph per element).
void addHugeArray() {
  int hi = between(4100, 6000);
  const Type* t = arrayOf("hvec", intRange(0, hi), types.integer, 0, hi);
  const_cast<Type*>(t)->huge = true;
  types.arrays.push_back(t);
}

Twin typeDeclarations() {
  Twin s = same("type\n");
  auto decl = [&](const Type* t) { s = s + "  " + t->name + " = " + denoter(t) + ";\n"; };
  decl(types.colour);
  decl(types.byte);
  decl(types.sub);
  for (const Type* t : types.strings) decl(t);
  decl(types.arrays[0]);  // trio, a field of the record
  decl(types.rec);
  decl(types.ptr);
  for (std::size_t i = 1; i < types.arrays.size(); ++i) {
    const Type* a = types.arrays[i];
    if (a->name == "wide") decl(a->elem);
    decl(a);
  }
  return s;
}

}  // namespace randprog
