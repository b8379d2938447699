// Shared records of tolvane-asm, the DOS macro assembler of the host
// toolchain: tokens, values, symbols, segments, operands and the assembler
// state that lives for one run. One file per stage implements the routines
// declared at the end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "omf/omf.h"

namespace tasm {

// The one stop type: thrown by `fail` and caught at the end of the line that
// raised it, so the rest of the source is still checked.
struct Stop {
  std::string message;
};

[[noreturn]] void fail(std::string message);

// ---------------------------------------------------------------- tokens

enum class Tok : std::uint8_t { Name, Number, Real, String, Punct, End };

struct Token {
  Tok kind = Tok::End;
  std::string text;        // names upper-cased; strings without quotes
  std::int64_t value = 0;  // numbers and one-character punctuation
};

std::vector<Token> tokenize(std::string_view line);
void tokenize(std::string_view line, std::vector<Token>& tokens);  // into `tokens`, replacing what they held
// Names in upper case, as the object holds them (ASCII letters only: the
// bytes of a Shift-JIS double-byte character stay as they are).
inline std::string upper(std::string_view s) { return omf::upperName(s); }

// The end of the name that starts at `i`: ASCII letters, digits, _ @ ? $
// and double-byte characters. A lead byte that no trail byte follows (a
// name cut after it) counts as one character.
std::size_t nameEnd(std::string_view s, std::size_t i);

// A name of up to 8 bytes packed into one number, for the small fixed sets
// of names (registers, the named directives): 0 for a longer or empty name,
// which no name of such a set packs to.
constexpr std::uint64_t packedName(std::string_view n) {
  if (n.size() > 8) return 0;
  std::uint64_t k = 0;
  for (std::size_t i = 0; i < n.size(); ++i) k |= std::uint64_t{static_cast<unsigned char>(n[i])} << (8 * i);
  return k;
}

// The hash of the fixed tables of names (mnemonics, directives, registers):
// FNV-1a inline, which costs a fraction of std::hash on names of a few bytes.
struct NameHash {
  std::size_t operator()(std::string_view s) const noexcept {
    std::size_t h = 14695981039346656037ull;
    for (char ch : s) h = (h ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
    return h;
  }
};

// ---------------------------------------------------------------- values

// What a value is relative to: nothing (a plain number), the start of a
// segment, of a group, or an external symbol.
enum class Base : std::uint8_t { None, Segment, Group, Extern };

// Distance of a code address.
enum class Dist : std::uint8_t { None, Near, Far };

struct Value {
  std::int32_t num = 0;
  Base base = Base::None;
  int index = -1;          // segment, group or external number
  bool segOf = false;      // the paragraph of `base` (SEG), not an offset
  int size = 0;            // data type in bytes: 1, 2, 4, 8, 10; 0 none
  Dist dist = Dist::None;  // code label distance
  bool unknown = false;    // relies on a symbol not (yet) defined
  int frameGroup = -2;     // -2: frame by the usual rule; else group number or -1 for the segment
  bool relocatable() const { return base != Base::None; }
};

// ---------------------------------------------------------------- symbols

enum class SymKind : std::uint8_t { None, Label, Equ, TextEqu, Extern, Segment, Group };

struct Symbol {
  std::string name;  // upper case
  SymKind kind = SymKind::None;
  Value value;       // labels, equates and externals
  std::vector<Token> text;  // a text equate
  int definedPass = 0;
  bool redefinable = false;  // defined with "="
  bool isPublic = false;
  int publicLine = 0;
  std::string publicFile;
  // An equate whose value is unknown: the symbol of unknown value it was
  // computed from ("" when that one is undefined), and where it is defined.
  std::string unknownVia;
  std::string equFile;
  int equLine = 0;
};

struct Fixup {
  std::uint32_t offset = 0;  // in the segment
  enum Loc : std::uint8_t { LowByte = 0, Offset = 1, BaseLoc = 2, Pointer = 3 } loc = Offset;
  bool selfRelative = false;
  Base target = Base::None;
  int targetIndex = -1;
  Base frame = Base::None;  // Segment, Group, Extern; None = the target's frame
  int frameIndex = -1;
};

// The mark in `Segment::filled` of a byte that a fixup covers.
constexpr std::uint8_t kRelocated = 2;

struct Segment {
  std::string name;
  int align = 3;    // 1 byte, 2 word, 3 paragraph, 4 page
  int combine = 2;  // 0 private, 2 public, 5 stack, 6 common
  std::string cls;
  int group = -1;
  std::uint32_t lc = 0;    // location counter of the pass
  std::uint32_t size = 0;  // highest location reached
  std::vector<std::uint8_t> bytes;   // grown ahead: what lies past `size` is not part of it
  std::vector<std::uint8_t> filled;  // 1 where bytes were defined, kRelocated under a fixup
  std::vector<Fixup> fixups;
  int definedPass = 0;
  bool overflowed = false;  // past 64 KiB in this pass, reported once
};

struct Group {
  std::string name;
  std::vector<int> segments;
};

struct Macro {
  std::vector<std::string> params;
  std::vector<std::string> body;
};

// ---------------------------------------------------------------- operands

enum class OpKind : std::uint8_t { None, Reg, SReg, Fpu, Mem, Imm };

struct Operand {
  OpKind kind = OpKind::None;
  int reg = 0;   // register number (Reg, SReg, Fpu)
  int size = 0;  // operand size in bytes, 0 unknown
  // Memory operands: base (BX 3, BP 5) and index (SI 6, DI 7) registers.
  int base = -1;
  int index = -1;
  int segOverride = -1;  // ES 0, CS 1, SS 2, DS 3
  Value value;           // displacement or immediate
  Dist dist = Dist::None;  // far ptr / near ptr written, else the label's distance
  bool nearPtr = false;    // near ptr written
  bool isShort = false;    // short written
  bool direct() const { return base < 0 && index < 0; }
};

// ---------------------------------------------------------------- state

struct Diagnostic {
  std::string file;
  int line = 0;
  std::string message;
};

struct Conditional {
  bool active;       // lines in this branch are assembled
  bool parentActive;
  bool done;         // a branch was taken
  int line;          // of the "if"
};

struct OpenProc {
  std::string name;
  Dist dist;
  int line;
  int segment = -1;        // where it starts, for its extent
  std::uint32_t start = 0;
};

// A "?debug L" record: line `line` starts at `offset` of `segment`.
struct LineRecord {
  int segment;
  std::uint32_t offset;
  unsigned line;
};

// The bytes of one PROC..ENDP.
struct ProcExtent {
  std::string name;
  int segment;
  std::uint32_t start, end;
  bool far;
};

// What "assume" ties a segment register to: a segment, a group or nothing.
struct Assumed {
  Base base = Base::None;
  int index = -1;
};

// What macros and include files may add to all passes of an assembly
// together, so that repeating the passes cannot multiply the work.
constexpr std::size_t kMaxExpandedLines = std::size_t{1} << 20;
constexpr std::size_t kMaxExpandedBytes = std::size_t{16} << 20;
// Passes after which sizes that still change are an error.
constexpr int kMaxPasses = 64;

struct Assembler {
  // Persistent across passes.
  std::unordered_map<std::string, Symbol> symbols;
  std::vector<Segment> segments;
  std::vector<Group> groups;
  std::vector<std::string> externs;  // names, in order of declaration
  std::vector<std::uint8_t> growFlags;  // per instruction: bits that chose long forms
  std::unordered_map<std::string, Macro> macros;
  bool textEquates = false;  // some symbol is (or was) a text equate
  // The tokens of the line being read at each depth of macros and include
  // files, kept so that reading a line allocates nothing for them.
  std::vector<std::vector<Token>> lineTokens;

  // State of one pass.
  int pass = 0;
  bool changed = false;
  int current = -1;            // current segment
  std::vector<int> segStack;   // segments opened with "segment"
  Assumed assume[4];           // ES CS SS DS
  bool jumps = false;
  bool fpu = true;
  Dist procDist = Dist::None;  // distance of the open proc
  std::vector<OpenProc> procs;
  std::size_t serial = 0;      // instruction number in the pass
  std::uint32_t dollar = 0;    // location at the start of the statement ("$")
  std::vector<Conditional> conds;
  std::string sourceDir;       // folder of the main source, for include
  std::string defining;        // macro being defined
  int defineDepth = 0;
  int macroDepth = 0;
  bool ended = false;
  bool hasStart = false;
  Value start;
  std::vector<Diagnostic> diags;
  std::vector<Diagnostic> warnings;  // of the last pass; they fail nothing
  std::unordered_set<std::string> reported;  // file, line and message of each of `diags`
  std::string file;
  int line = 0;
  std::string moduleName;
  std::size_t includes = 0;       // include files opened in all passes
  std::size_t expandedLines = 0;  // lines from macros and include files in all passes
  std::size_t expandedBytes = 0;  // and their length
  // The most that those two may reach; a harness that assembles input after
  // input sets lower ones (a whole number of MiB for the bytes).
  std::size_t maxExpandedLines = kMaxExpandedLines;
  std::size_t maxExpandedBytes = kMaxExpandedBytes;
  int maxPasses = kMaxPasses;  // a harness sets fewer, as for the two above
  std::size_t textTokens = 0;     // tokens of the text equates defined in the pass
  std::string unknownVia;  // the first symbol of unknown value an equate's expression names
  int exprNesting = 0;  // levels of the expression being parsed
  int dupNesting = 0;   // levels of the dup list being assembled
  // Source lines of the pass (lines.cpp).
  std::string debugSource;  // of "?debug S"
  std::vector<LineRecord> lineRecords;
  std::vector<ProcExtent> procExtents;
};

// The deepest nesting of an expression (parentheses, brackets and prefix
// operators) and of dup lists in one statement: the parser recurses for
// each level.
constexpr int kMaxNesting = 256;

// One level of nesting (of the above, or of macro calls and include files),
// counted in `depth` while it lasts; past `limit` levels the statement
// fails with "`what` nested too deeply".
class Nested {
 public:
  Nested(int& depth, const char* what, int limit = kMaxNesting);
  ~Nested() { --depth_; }
  Nested(const Nested&) = delete;
  Nested& operator=(const Nested&) = delete;

 private:
  int& depth_;
};

// Assembles a whole source text; diagnostics are left in `a.diags`.
void assemble(Assembler& a, const std::string& fileName, const std::vector<std::string_view>& lines);
void assemble(Assembler& a, const std::string& fileName, const std::vector<std::string>& lines);

// The most tokens that text equates may add to one line, and that all text
// equates of a pass may hold.
constexpr std::size_t kMaxTextTokens = 4096;

// The limits of an OMF object: a name has a one-byte length, and an index
// (of a name, segment, group or external) is at most 15 bits.
constexpr std::size_t kMaxObjectName = 255;
constexpr std::size_t kMaxObjectIndex = 0x7FFF;

// Symbols (symbols.cpp).
// Fails unless `name` fits into the object module.
const std::string& objectName(const std::string& name);
Symbol& symbolFor(Assembler& a, const std::string& name);
Symbol* findSymbol(Assembler& a, const std::string& name);
void defineSymbol(Assembler& a, const std::string& name, SymKind kind, const Value& v, bool redefinable);
Value labelHere(Assembler& a, int size, Dist dist);  // size -1: "$"
Value referenceSymbol(Assembler& a, const std::string& name);
int segmentNamed(Assembler& a, const std::string& name, bool create);
int groupOf(Assembler& a, const Value& v);
// A message of the pass; the first of several passes keeps none (they are
// forward references, and the next pass reports again what still holds).
void report(Assembler& a, std::string message);
// A message kept whatever the pass: one that ends the assembly.
void reportAlways(Assembler& a, std::string message);
// Reports every equate of a cycle of equates (a equ b, b equ a): their values
// can never be known.
void reportCircularEquates(Assembler& a);

// Expressions and operands (expr.cpp).
// What a statement's tokens are followed by.
inline const Token endToken{};

// The token stream of a statement. The tests of the next tokens are inline:
// the expression parser asks them for every operand.
struct Cursor {
  const std::vector<Token>* toks;
  std::size_t pos = 0;
  const Token& peek(std::size_t k = 0) const { return pos + k < toks->size() ? (*toks)[pos + k] : endToken; }
  const Token& next() {
    const Token& t = peek();
    if (pos < toks->size()) ++pos;
    return t;
  }
  bool isPunct(char c, std::size_t k = 0) const {
    const Token& t = peek(k);
    return t.kind == Tok::Punct && t.text[0] == c;
  }
  bool isName(std::string_view n, std::size_t k = 0) const {
    const Token& t = peek(k);
    return t.kind == Tok::Name && t.text.size() == n.size() && t.text == n;
  }
  bool accept(char c) {
    if (!isPunct(c)) return false;
    ++pos;
    return true;
  }
  bool acceptName(std::string_view n) {
    if (!isName(n)) return false;
    ++pos;
    return true;
  }
  void expect(char c);
  bool atEnd() const { return peek().kind == Tok::End; }
};
Value expression(Assembler& a, Cursor& c);
std::int32_t absoluteExpression(Assembler& a, Cursor& c);
Operand operand(Assembler& a, Cursor& c);
// The operands up to the end of the line, in a buffer that the next call
// reuses.
const std::vector<Operand>& operandList(Assembler& a, Cursor& c);

// Emission into the current segment (emit.cpp).
std::uint8_t growFlags(Assembler& a);
void setGrowFlag(Assembler& a, std::uint8_t bit);
void emitByte(Assembler& a, std::uint8_t b);
void emitWord(Assembler& a, std::uint16_t w);
void emitValue(Assembler& a, const Value& v, int width);
void emitRelative(Assembler& a, const Value& target, int width);
void reserve(Assembler& a, std::uint64_t n);
// Repeats the bytes and fixups emitted since `start` (the fixups from
// `firstFixup` on) until there are `count` copies; past 64 KiB nothing is
// repeated and the overflow is reported.
void repeatData(Assembler& a, std::uint32_t start, std::size_t firstFixup, std::uint64_t count);
Segment& currentSegment(Assembler& a);
std::uint32_t here(Assembler& a);

// Instructions (encode.cpp, fpu.cpp).
bool instruction(Assembler& a, const std::string& mnemonic, Cursor& c);
bool fpuInstruction(Assembler& a, const std::string& mnemonic, Cursor& c);
void encodeModrm(Assembler& a, int regField, const Operand& m);
void emitSegmentPrefix(Assembler& a, const Operand& m);

// Directives (directives.cpp): name-less ones and ones with a leading name.
bool directive(Assembler& a, const std::string& word, Cursor& c);
void namedDirective(Assembler& a, const std::string& name, const std::string& word, Cursor& c);
bool isNamedDirective(const std::string& word);
void finishPass(Assembler& a);

// Source lines (assembler.cpp): one line, and a file included by a line.
void processLine(Assembler& a, std::string_view text);
// The lines of a source text, each a view into `text`, which must outlive
// them: the source is held once, not again line by line.
std::vector<std::string_view> sourceLines(std::string_view text);
void includeFile(Assembler& a, const std::string& name);

// Source lines (lines.cpp): the "?debug" records, and the extent of a
// procedure from its PROC to its ENDP.
void debugDirective(Assembler& a, Cursor& c);
void endOfLine(Cursor& c);
void openExtent(Assembler& a, OpenProc& p);
void closeExtent(Assembler& a, const OpenProc& p);

// The object module of a finished assembly (object.cpp).
std::vector<std::uint8_t> objectModule(const Assembler& a);

}  // namespace tasm
