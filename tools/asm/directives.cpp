// Directives: segments and groups, assume, procedures, labels, equates,
// public and external names, data definitions, processor selection and end.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "asm.h"

namespace tasm {

void endOfLine(Cursor& c) {
  if (!c.atEnd()) fail("unexpected '" + c.peek().text + "'");
}

namespace {

int dataSize(const std::string& w) {
  if (w == "DB") return 1;
  if (w == "DW") return 2;
  if (w == "DD") return 4;
  if (w == "DQ") return 8;
  if (w == "DT") return 10;
  return 0;
}

int typeSize(const std::string& w) {
  if (w == "BYTE") return 1;
  if (w == "WORD") return 2;
  if (w == "DWORD") return 4;
  if (w == "QWORD") return 8;
  if (w == "TBYTE") return 10;
  return 0;
}

std::string nameOperand(Cursor& c, const char* what) {
  if (c.peek().kind != Tok::Name) fail(std::string(what) + " expected");
  return c.next().text;
}

// ---------------------------------------------------------------- data

bool isCodeSegment(const Assembler& a) {
  return a.current >= 0 && a.segments[static_cast<std::size_t>(a.current)].cls == "CODE";
}

// A real number written as text, stored as an IEEE single, double or the
// 8087's ten-byte format.
void emitReal(Assembler& a, int size, bool negative, const std::string& text) {
  std::uint8_t bytes[16] = {};
  bool inf = false;
  if (size == 4) {
    float f = std::strtof(text.c_str(), nullptr);
    inf = std::isinf(f);
    std::memcpy(bytes, &f, 4);
  } else if (size == 8) {
    double d = std::strtod(text.c_str(), nullptr);
    inf = std::isinf(d);
    std::memcpy(bytes, &d, 8);
  } else if (size == 10) {
    static_assert(sizeof(long double) >= 10, "the 8087 format needs an x87 long double");
    long double t = std::strtold(text.c_str(), nullptr);
    inf = std::isinf(t);
    std::memcpy(bytes, &t, 10);
  } else {
    fail("a real number needs dd, dq or dt");
  }
  if (inf) report(a, "real number out of range: " + text);
  if (negative) bytes[size - 1] = static_cast<std::uint8_t>(bytes[size - 1] | 0x80);
  for (int i = 0; i < size; ++i) emitByte(a, bytes[i]);
}

void dataList(Assembler& a, int size, Cursor& c);

void dataString(Assembler& a, int size, const std::string& s) {
  if (size == 1) {
    for (char ch : s) emitByte(a, static_cast<std::uint8_t>(ch));
    return;
  }
  if (s.size() > static_cast<std::size_t>(size > 4 ? 4 : size)) fail("string too long for its data size");
  std::uint64_t v = 0;
  for (char ch : s) v = v * 256 + static_cast<unsigned char>(ch);
  for (int i = 0; i < size; ++i) emitByte(a, static_cast<std::uint8_t>(i < 8 ? v >> (8 * i) : 0));
}

void dataValue(Assembler& a, int size, const Value& v) {
  if (size <= 4) return emitValue(a, v, size);
  if (v.relocatable()) fail("a relocatable value needs db, dw or dd");
  std::int64_t n = v.num;
  for (int i = 0; i < size; ++i) emitByte(a, static_cast<std::uint8_t>(i < 8 ? n >> (8 * i) : (n < 0 ? 0xFF : 0)));
}

void dataItem(Assembler& a, int size, Cursor& c) {
  Nested level(a.dupNesting, "dup");  // an item of a dup list is a level deeper
  if (c.isName("?")) {
    c.next();
    return reserve(a, static_cast<std::uint64_t>(size));
  }
  if (c.peek().kind == Tok::String && (c.isPunct(',', 1) || c.isPunct(')', 1) || c.peek(1).kind == Tok::End))
    return dataString(a, size, c.next().text);
  bool negative = c.isPunct('-') && c.peek(1).kind == Tok::Real;
  if (negative || c.peek().kind == Tok::Real) {
    if (negative) c.next();
    return emitReal(a, size, negative, c.next().text);
  }
  Value v = expression(a, c);
  if (!c.acceptName("DUP")) return dataValue(a, size, v);
  if (v.relocatable() || v.num < 0) fail("DUP needs a non-negative count");
  c.expect('(');
  std::uint64_t count = static_cast<std::uint32_t>(v.num);
  if (c.isName("?") && c.isPunct(')', 1)) {
    c.next();
    c.next();
    return reserve(a, count * static_cast<std::uint64_t>(size));
  }
  if (count == 0) {  // skip the list without assembling it
    int depth = 1;
    while (!c.atEnd() && depth) {
      if (c.isPunct('(')) ++depth;
      if (c.isPunct(')')) --depth;
      if (depth) c.next();
    }
  } else {
    // The list is assembled once and its bytes repeated: every copy would
    // assemble to the same bytes, and the size is known before any copy.
    std::uint32_t start = here(a);
    std::size_t firstFixup = currentSegment(a).fixups.size();
    dataList(a, size, c);
    repeatData(a, start, firstFixup, count);
  }
  c.expect(')');
}

void dataList(Assembler& a, int size, Cursor& c) {
  do dataItem(a, size, c);
  while (c.accept(','));
}

// "RS n": n bytes of reserved space.
void reserveSpace(Assembler& a, Cursor& c) {
  std::int32_t n = absoluteExpression(a, c);
  if (n < 0) fail("negative size");
  reserve(a, static_cast<std::uint64_t>(n));
}

void defineData(Assembler& a, int size, Cursor& c) {
  if (c.atEnd()) fail("data expected");
  dataList(a, size, c);
  endOfLine(c);
}

// ---------------------------------------------------------------- segments

// Makes a segment current; one opened by "segment" is nested and closed by
// "ends", one of the alternative syntax just replaces the current one.
void openSegment(Assembler& a, int index, bool nested) {
  a.segments[static_cast<std::size_t>(index)].definedPass = a.pass;
  if (nested) a.segStack.push_back(index);
  a.current = index;
}

void segmentAttributes(Segment& s, Cursor& c) {
  while (!c.atEnd()) {
    const Token& t = c.next();
    if (t.kind == Tok::String) {
      s.cls = objectName(upper(t.text));
      continue;
    }
    const std::string& w = t.text;
    if (w == "BYTE") s.align = 1;
    else if (w == "WORD") s.align = 2;
    else if (w == "PARA") s.align = 3;
    else if (w == "PAGE") s.align = 4;
    else if (w == "DWORD") s.align = 5;
    else if (w == "PUBLIC") s.combine = 2;
    else if (w == "STACK") s.combine = 5;
    else if (w == "COMMON") s.combine = 6;
    else if (w == "MEMORY") s.combine = 2;
    else if (w == "PRIVATE") s.combine = 0;
    else if (w == "AT") fail("absolute segments (AT) are not supported");
    else fail("unknown segment attribute: " + t.text);
  }
}

void segmentDirective(Assembler& a, const std::string& name, Cursor& c) {
  int index = segmentNamed(a, name, true);
  Segment& s = a.segments[static_cast<std::size_t>(index)];
  bool first = s.definedPass != a.pass;
  if (first) {
    s.align = 3;
    s.combine = 0;
    s.cls.clear();
  }
  segmentAttributes(s, c);
  openSegment(a, index, true);
}

// CSEG, DSEG and ESEG of the alternative syntax: a segment becomes current
// without being nested, with the attributes of the standard code, data and
// far segments. A file in that syntax has no JUMPS line but writes its
// conditional jumps straight to targets at any distance, so they extend.
void simpleSegment(Assembler& a, const std::string& name, const std::string& word, Cursor& c) {
  a.jumps = true;
  int index = segmentNamed(a, name, true);
  Segment& s = a.segments[static_cast<std::size_t>(index)];
  if (s.definedPass != a.pass) {
    s.combine = 2;
    s.align = word == "CSEG" ? 1 : word == "DSEG" ? 2 : 3;
    s.cls = word == "CSEG" ? "CODE" : word == "DSEG" ? "DATA" : "EXTRA";
    segmentAttributes(s, c);
  }
  openSegment(a, index, false);
}

void endsDirective(Assembler& a, const std::string& name) {
  if (a.segStack.empty()) fail("ends without an open segment");
  if (!name.empty() && a.segments[static_cast<std::size_t>(a.segStack.back())].name != name)
    fail("segment " + name + " is not the open segment");
  a.segStack.pop_back();
  a.current = a.segStack.empty() ? -1 : a.segStack.back();
}

void groupDirective(Assembler& a, const std::string& name, Cursor& c) {
  Symbol* g = findSymbol(a, name);
  int index;
  if (g && g->kind == SymKind::Group) {
    index = g->value.index;
  } else {
    if (g) fail("symbol defined twice: " + name);
    a.groups.push_back({objectName(name), {}});
    index = static_cast<int>(a.groups.size() - 1);
    Symbol& s = symbolFor(a, name);
    s.kind = SymKind::Group;
    s.value.index = index;
    s.definedPass = a.pass;
  }
  do {
    int seg = segmentNamed(a, nameOperand(c, "segment name"), true);
    Segment& s = a.segments[static_cast<std::size_t>(seg)];
    if (s.group >= 0 && s.group != index) fail("segment " + s.name + " is already in group " + a.groups[static_cast<std::size_t>(s.group)].name);
    if (s.group < 0) {
      s.group = index;
      a.groups[static_cast<std::size_t>(index)].segments.push_back(seg);
    }
  } while (c.accept(','));
  endOfLine(c);
}

void assumeDirective(Assembler& a, Cursor& c) {
  static const char* regs[] = {"ES", "CS", "SS", "DS"};
  if (c.acceptName("NOTHING")) {
    for (Assumed& as : a.assume) as = Assumed{};
    return endOfLine(c);
  }
  do {
    std::string r = nameOperand(c, "segment register");
    int n = -1;
    for (int i = 0; i < 4; ++i)
      if (r == regs[i]) n = i;
    if (n < 0) fail("segment register expected before ':' in assume");
    c.expect(':');
    Assumed as;
    if (!c.acceptName("NOTHING")) {
      std::string target = nameOperand(c, "segment or group name");
      Symbol* s = findSymbol(a, target);
      if (!s || (s->kind != SymKind::Segment && s->kind != SymKind::Group))
        fail("assume needs a segment or group: " + target);
      as.base = s->kind == SymKind::Segment ? Base::Segment : Base::Group;
      as.index = s->value.index;
    }
    a.assume[n] = as;
  } while (c.accept(','));
  endOfLine(c);
}

// ---------------------------------------------------------------- names

void publicDirective(Assembler& a, Cursor& c) {
  do {
    Symbol& s = symbolFor(a, objectName(nameOperand(c, "name")));
    s.isPublic = true;
    s.publicFile = a.file;
    s.publicLine = a.line;
  } while (c.accept(','));
  endOfLine(c);
}

void externDirective(Assembler& a, Cursor& c) {
  do {
    std::string name = nameOperand(c, "name");
    Value v;
    if (c.accept(':')) {
      std::string type = nameOperand(c, "type");
      v.size = typeSize(type);
      if (type == "NEAR" || type == "PROC") v.dist = Dist::Near;
      else if (type == "FAR") v.dist = Dist::Far;
      else if (!v.size && type != "ABS") fail("unknown type: " + type);
    }
    Symbol* old = findSymbol(a, name);
    if (old && old->kind == SymKind::Extern) {
      v.index = old->value.index;
    } else {
      if (a.externs.size() == kMaxObjectIndex) fail("too many external symbols");
      a.externs.push_back(objectName(name));
      v.index = static_cast<int>(a.externs.size() - 1);
    }
    v.base = Base::Extern;
    if (a.current >= 0) v.frameGroup = a.segments[static_cast<std::size_t>(a.current)].group;
    if (v.frameGroup < 0) v.frameGroup = -2;
    defineSymbol(a, name, SymKind::Extern, v, false);
  } while (c.accept(','));
  endOfLine(c);
}

void procDirective(Assembler& a, const std::string& name, Cursor& c) {
  Dist d = Dist::Near;
  if (c.acceptName("FAR")) d = Dist::Far;
  else c.acceptName("NEAR");
  endOfLine(c);
  defineSymbol(a, name, SymKind::Label, labelHere(a, 0, d), false);
  a.procs.push_back({name, d, a.line});
  openExtent(a, a.procs.back());
  a.procDist = d;
}

void endpDirective(Assembler& a, const std::string& name) {
  if (a.procs.empty()) fail("endp without proc");
  if (!name.empty() && a.procs.back().name != name) fail("procedure " + name + " is not the open procedure");
  closeExtent(a, a.procs.back());
  a.procs.pop_back();
  a.procDist = a.procs.empty() ? Dist::None : a.procs.back().dist;
}

void labelDirective(Assembler& a, const std::string& name, Cursor& c) {
  std::string type = nameOperand(c, "type");
  endOfLine(c);
  int size = typeSize(type);
  Dist d = type == "NEAR" || type == "PROC" ? Dist::Near : type == "FAR" ? Dist::Far : Dist::None;
  if (!size && d == Dist::None) fail("unknown type: " + type);
  defineSymbol(a, name, SymKind::Label, labelHere(a, size, d), false);
}

// A text equate stands for its tokens: used for operands such as [bp+6].
bool isTextual(const Cursor& c) {
  static const std::unordered_set<std::string> regs = {"AX", "BX", "CX", "DX", "SI", "DI", "BP", "SP", "AL", "AH", "BL",
                                                       "BH", "CL", "CH", "DL", "DH", "ES", "CS", "SS", "DS", "PTR"};
  if (c.isPunct('<')) return true;
  for (std::size_t i = c.pos; i < c.toks->size(); ++i) {
    const Token& t = (*c.toks)[i];
    if ((t.kind == Tok::Punct && t.text == "[") || (t.kind == Tok::Name && regs.count(t.text))) return true;
  }
  return false;
}

void equDirective(Assembler& a, const std::string& name, Cursor& c, bool redefinable) {
  if (!redefinable && isTextual(c)) {
    Symbol& s = symbolFor(a, name);
    if (s.definedPass == a.pass) fail("symbol defined twice: " + name);
    bool angle = c.accept('<');
    std::vector<Token> text(c.toks->begin() + static_cast<std::ptrdiff_t>(c.pos), c.toks->end());
    if (angle && (text.empty() || text.back().text != ">")) fail("missing '>'");
    if (angle) text.pop_back();
    if (a.textTokens + text.size() > kMaxTextTokens) fail("text equates hold more than 4096 tokens");
    a.textTokens += text.size();
    s.text = std::move(text);
    s.kind = SymKind::TextEqu;
    a.textEquates = true;
    s.definedPass = a.pass;
    return;
  }
  a.unknownVia.clear();
  Value v = expression(a, c);
  endOfLine(c);
  defineSymbol(a, name, SymKind::Equ, v, redefinable);
  if (v.unknown) {
    Symbol& s = symbolFor(a, name);
    s.unknownVia = a.unknownVia;
    s.equFile = a.file;
    s.equLine = a.line;
  }
}

void alignTo(Assembler& a, std::int32_t n) {
  if (n <= 0 || (n & (n - 1))) fail("alignment must be a power of two");
  if (n > 0x10000) fail("alignment larger than a segment");
  auto unit = static_cast<std::uint32_t>(n);
  std::uint32_t pad = (unit - here(a) % unit) % unit;
  if (!isCodeSegment(a)) return reserve(a, pad);
  for (std::uint32_t i = 0; i < pad; ++i) emitByte(a, 0x90);
}

void endDirective(Assembler& a, Cursor& c) {
  a.ended = true;
  if (c.atEnd()) return;
  Value v = expression(a, c);
  endOfLine(c);
  if (!v.unknown && (v.base != Base::Segment || v.segOf)) fail("the start address must be a code label");
  a.hasStart = true;
  a.start = v;
}

void processor(Assembler& a, const std::string& w) {
  if (w == ".8086" || w == ".8087") {
    a.fpu = true;
    return;
  }
  fail("processor " + w.substr(1) + " is not supported; only .8086 and .8087");
}

// The names of the LNAMES records (the empty one, segments, classes and
// groups) must all have an index.
void checkNameCount(Assembler& a) {
  std::unordered_set<std::string> names = {""};
  for (const Segment& s : a.segments) {
    names.insert(s.name);
    names.insert(s.cls);
  }
  for (const Group& g : a.groups) names.insert(g.name);
  if (names.size() > kMaxObjectIndex) report(a, "too many segment, class and group names");
}

}  // namespace

bool isNamedDirective(const std::string& w) {
  // Asked of the second word of every line: one switch on its packed bytes.
  switch (packedName(w)) {
    case packedName("SEGMENT"): case packedName("ENDS"): case packedName("PROC"): case packedName("ENDP"):
    case packedName("EQU"): case packedName("="): case packedName("DB"): case packedName("DW"):
    case packedName("DD"): case packedName("DQ"): case packedName("DT"): case packedName("LABEL"):
    case packedName("GROUP"): case packedName("CSEG"): case packedName("DSEG"): case packedName("ESEG"):
    case packedName("RS"):
      return true;
    default:
      return false;
  }
}

void namedDirective(Assembler& a, const std::string& name, const std::string& w, Cursor& c) {
  if (int size = dataSize(w)) {
    defineSymbol(a, name, SymKind::Label, labelHere(a, size, Dist::None), false);
    return defineData(a, size, c);
  }
  if (w == "RS") {
    defineSymbol(a, name, SymKind::Label, labelHere(a, 1, Dist::None), false);
    return reserveSpace(a, c);
  }
  if (w == "SEGMENT") return segmentDirective(a, name, c);
  if (w == "CSEG" || w == "DSEG" || w == "ESEG") return simpleSegment(a, name, w, c);
  if (w == "ENDS") {
    endOfLine(c);
    return endsDirective(a, name);
  }
  if (w == "GROUP") return groupDirective(a, name, c);
  if (w == "PROC") return procDirective(a, name, c);
  if (w == "ENDP") {
    endOfLine(c);
    return endpDirective(a, name);
  }
  if (w == "LABEL") return labelDirective(a, name, c);
  if (w == "EQU") return equDirective(a, name, c, false);
  equDirective(a, name, c, true);  // "="
}

namespace {

// The directives without a leading name, found by their word in one lookup.
using DirectiveFn = void (*)(Assembler& a, const std::string& w, Cursor& c);

void dataDirective(Assembler& a, const std::string& w, Cursor& c) { defineData(a, dataSize(w), c); }
void jumpsDirective(Assembler& a, const std::string& w, Cursor&) { a.jumps = w == "JUMPS"; }
void listingDirective(Assembler&, const std::string&, Cursor&) {}  // listing and debugger records: nothing in the object

const std::unordered_map<std::string_view, DirectiveFn, NameHash>& directiveTable() {
  static const std::unordered_map<std::string_view, DirectiveFn, NameHash> table = {
      {"DB", dataDirective},
      {"DW", dataDirective},
      {"DD", dataDirective},
      {"DQ", dataDirective},
      {"DT", dataDirective},
      {"RS", [](Assembler& a, const std::string&, Cursor& c) { reserveSpace(a, c); }},
      {"ASSUME", [](Assembler& a, const std::string&, Cursor& c) { assumeDirective(a, c); }},
      {"PUBLIC", [](Assembler& a, const std::string&, Cursor& c) { publicDirective(a, c); }},
      {"EXTRN", [](Assembler& a, const std::string&, Cursor& c) { externDirective(a, c); }},
      {"EXTERN", [](Assembler& a, const std::string&, Cursor& c) { externDirective(a, c); }},
      {"ENDS", [](Assembler& a, const std::string&, Cursor&) { endsDirective(a, ""); }},
      {"ENDP", [](Assembler& a, const std::string&, Cursor&) { endpDirective(a, ""); }},
      {"END", [](Assembler& a, const std::string&, Cursor& c) { endDirective(a, c); }},
      {"JUMPS", jumpsDirective},
      {"NOJUMPS", jumpsDirective},
      {"EVEN", [](Assembler& a, const std::string&, Cursor&) { alignTo(a, 2); }},
      {"ALIGN", [](Assembler& a, const std::string&, Cursor& c) { alignTo(a, absoluteExpression(a, c)); }},
      {"ORG",
       [](Assembler& a, const std::string&, Cursor& c) {
         std::int32_t n = absoluteExpression(a, c);
         if (n < 0 || n > 0xFFFF) fail("bad origin");
         currentSegment(a).lc = static_cast<std::uint32_t>(n);
       }},
      {"?DEBUG", [](Assembler& a, const std::string&, Cursor& c) { debugDirective(a, c); }},
      {"TITLE", listingDirective},
      {"SUBTTL", listingDirective},
      {"PAGE", listingDirective},
      {"%OUT", listingDirective},
      {"NAME", [](Assembler& a, const std::string&, Cursor& c) { a.moduleName = objectName(nameOperand(c, "module name")); }},
      {"INCLUDE",
       [](Assembler& a, const std::string&, Cursor& c) {
         std::string file;
         while (!c.atEnd()) file += c.next().text;
         includeFile(a, file);
       }},
  };
  return table;
}

}  // namespace

bool directive(Assembler& a, const std::string& w, Cursor& c) {
  if (auto it = directiveTable().find(w); it != directiveTable().end()) {
    it->second(a, w, c);
    return true;
  }
  if (w.size() > 1 && w[0] == '.' && std::isdigit(static_cast<unsigned char>(w[1]))) {
    processor(a, w);
    return true;
  }
  return false;
}

void finishPass(Assembler& a) {
  if (!a.ended) a.warnings.push_back({a.file, a.line, "end of file, no END directive"});
  if (!a.defining.empty()) report(a, "macro " + a.defining + " has no endm");
  if (!a.conds.empty()) a.diags.push_back({a.file, a.conds.back().line, "if without endif"});
  if (!a.segStack.empty())
    report(a, "segment " + a.segments[static_cast<std::size_t>(a.segStack.back())].name + " is not closed");
  if (!a.procs.empty()) a.diags.push_back({a.file, a.procs.back().line, "procedure " + a.procs.back().name + " has no endp"});
  for (const Segment& s : a.segments)
    if (s.definedPass != a.pass) report(a, "segment " + s.name + " of a group is never defined");
  checkNameCount(a);
  reportCircularEquates(a);
  for (auto& [name, s] : a.symbols) {
    if (!s.isPublic) continue;
    if (s.kind != SymKind::Label && s.kind != SymKind::Equ) {
      a.diags.push_back({s.publicFile, s.publicLine, "public symbol is not defined here: " + name});
    } else if (s.kind == SymKind::Equ && s.value.relocatable()) {
      a.diags.push_back({s.publicFile, s.publicLine, "public equate must be a number or a label: " + name});
    } else if (s.kind == SymKind::Equ && (s.value.num < -32768 || s.value.num > 0xFFFF)) {
      a.diags.push_back({s.publicFile, s.publicLine, "public equate does not fit in a word: " + name});
    }
  }
}

}  // namespace tasm
