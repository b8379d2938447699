// The symbol table: definition across passes, references (forward ones take
// the value of the previous pass), segments, groups and fixup frames.
#include <algorithm>
#include <tuple>

#include "asm.h"

namespace tasm {

void fail(std::string message) { throw Stop{std::move(message)}; }

// A message is reported once for its line, however often the line is
// assembled (in a macro called from it, or in an include file).
void reportAlways(Assembler& a, std::string message) {
  if (!a.reported.insert(a.file + '\n' + std::to_string(a.line) + '\n' + message).second) return;
  a.diags.push_back({a.file, a.line, std::move(message)});
}

void report(Assembler& a, std::string message) {
  if (a.pass == 1 && a.maxPasses > 1) return;
  reportAlways(a, std::move(message));
}

const std::string& objectName(const std::string& name) {
  if (name.size() > kMaxObjectName) fail("name longer than 255 characters: " + name.substr(0, 40) + "...");
  return name;
}

Nested::Nested(int& depth, const char* what, int limit) : depth_(depth) {
  if (depth_ >= limit) fail(std::string(what) + " nested too deeply");
  ++depth_;
}

Symbol& symbolFor(Assembler& a, const std::string& name) {
  Symbol& s = a.symbols[name];
  if (s.name.empty()) s.name = name;
  return s;
}

Symbol* findSymbol(Assembler& a, const std::string& name) {
  auto it = a.symbols.find(name);
  return it == a.symbols.end() || it->second.kind == SymKind::None ? nullptr : &it->second;
}

namespace {

bool sameValue(const Value& x, const Value& y) {
  return x.num == y.num && x.base == y.base && x.index == y.index && x.segOf == y.segOf && x.size == y.size &&
         x.dist == y.dist;
}

}  // namespace

void defineSymbol(Assembler& a, const std::string& name, SymKind kind, const Value& v, bool redefinable) {
  Symbol& s = symbolFor(a, name);
  if (s.definedPass == a.pass && !(redefinable && s.redefinable))
    fail("symbol defined twice: " + name);
  if (s.kind != SymKind::None && s.kind != kind && s.definedPass == a.pass) fail("symbol defined twice: " + name);
  // A value of "=" may change within a pass; only other symbols must agree
  // with the pass before. What an unknown value holds means nothing (in the
  // last pass it is an error), so two unknown values agree: equates that
  // refer to each other settle and are reported instead of growing for ever.
  bool unknownBoth = s.value.unknown && v.unknown;
  bool moved = !redefinable && (s.kind != kind || s.value.unknown != v.unknown || (!unknownBoth && !sameValue(s.value, v)));
  if (s.definedPass == 0 || moved) a.changed = true;
  s.kind = kind;
  s.value = v;
  s.definedPass = a.pass;
  s.redefinable = redefinable;
}

Segment& currentSegment(Assembler& a) {
  if (a.current < 0) fail("code or data outside a segment");
  return a.segments[static_cast<std::size_t>(a.current)];
}

std::uint32_t here(Assembler& a) { return currentSegment(a).lc; }

Value labelHere(Assembler& a, int size, Dist dist) {
  Value v;
  v.num = static_cast<std::int32_t>(here(a));
  if (size < 0) {  // "$": the location at the start of the statement
    v.num = static_cast<std::int32_t>(a.dollar);
    size = 0;
  }
  v.base = Base::Segment;
  v.index = a.current;
  v.size = size;
  v.dist = dist;
  return v;
}

Value referenceSymbol(Assembler& a, const std::string& name) {
  Symbol* s = findSymbol(a, name);
  if (!s) {
    report(a, "undefined symbol: " + name);
    Value v;
    v.unknown = true;
    return v;
  }
  Value v = s->value;
  if (v.unknown && a.unknownVia.empty()) a.unknownVia = s->name;
  if (s->kind == SymKind::Segment || s->kind == SymKind::Group) {
    v = Value{};
    v.base = s->kind == SymKind::Segment ? Base::Segment : Base::Group;
    v.index = s->value.index;
    v.segOf = true;
  }
  // A symbol defined further down keeps its value of the previous pass; the
  // passes repeat until no such value changes.
  return v;
}

// An equate of unknown value leads to the symbol it took that from; a walk
// along these steps either ends (at an undefined symbol, reported where it
// is named, or at a known value) or comes back to an equate on its own path:
// those from there on form a cycle. Each equate is walked once.
void reportCircularEquates(Assembler& a) {
  enum : std::uint8_t { onPath = 1, done = 2 };
  std::unordered_map<const Symbol*, std::uint8_t> state;
  std::vector<const Symbol*> circular;
  for (const auto& [name, first] : a.symbols) {
    std::vector<const Symbol*> path;
    const Symbol* at = &first;
    while (at != nullptr && at->kind == SymKind::Equ && at->value.unknown && state[at] == 0) {
      state[at] = onPath;
      path.push_back(at);
      at = at->unknownVia.empty() ? nullptr : findSymbol(a, at->unknownVia);
    }
    if (auto it = at != nullptr ? state.find(at) : state.end(); it != state.end() && it->second == onPath)
      circular.insert(circular.end(), std::find(path.begin(), path.end(), at), path.end());
    for (const Symbol* s : path) state[s] = done;
  }
  std::sort(circular.begin(), circular.end(), [](const Symbol* x, const Symbol* y) {
    return std::tie(x->equFile, x->equLine, x->name) < std::tie(y->equFile, y->equLine, y->name);
  });
  for (const Symbol* s : circular)
    a.diags.push_back({s->equFile, s->equLine, "equate " + s->name + " depends on itself"});
}

int segmentNamed(Assembler& a, const std::string& name, bool create) {
  Symbol* s = findSymbol(a, name);
  if (s) {
    if (s->kind != SymKind::Segment) fail(name + " is not a segment");
    return s->value.index;
  }
  if (!create) return -1;
  Segment seg;
  seg.name = objectName(name);
  a.segments.push_back(std::move(seg));
  Symbol& sym = symbolFor(a, name);
  sym.kind = SymKind::Segment;
  sym.value.index = static_cast<int>(a.segments.size() - 1);
  return sym.value.index;
}

// The group through which a value is addressed, or -1 for its own segment:
// an explicit GROUP: or SEGMENT: prefix, else the segment's group unless an
// "assume" names the segment itself and none names the group.
int groupOf(Assembler& a, const Value& v) {
  if (v.frameGroup != -2) return v.frameGroup;
  if (v.base != Base::Segment) return -1;
  int g = a.segments[static_cast<std::size_t>(v.index)].group;
  if (g < 0) return -1;
  bool viaSegment = false;
  for (const Assumed& as : a.assume) {
    if (as.base == Base::Group && as.index == g) return g;
    if (as.base == Base::Segment && as.index == v.index) viaSegment = true;
  }
  return viaSegment ? -1 : g;
}

}  // namespace tasm
