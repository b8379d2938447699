// The passes over the source and the reading of one line: conditional
// assembly, macro definitions and calls, text equates, labels, and the
// dispatch to directives and instructions.
//
// Every pass assembles the whole source with the symbol values of the pass
// before; the passes repeat until no label moves and no encoding grows, and
// the messages of that last pass are the ones reported.
#include <algorithm>
#include <filesystem>
#include <unordered_set>

#include "asm.h"
#include "omf/host_files.h"

namespace tasm {

namespace {

constexpr int kMaxDepth = 32;
constexpr std::size_t kMaxIncludes = 4096;
// The longest line, as written or as a macro makes it.
constexpr std::size_t kMaxLineLength = std::size_t{1} << 20;

void checkLineLength(std::size_t length) {
  if (length > kMaxLineLength) fail("line longer than 1048576 characters");
}

// Ends the whole assembly: thrown past the bounds above, where going on
// line by line would only repeat the work.
struct Halt {
  std::string message;
};

[[noreturn]] void tooMuchText(const Assembler& a) {
  throw Halt{"macros and include files expand to more than " + std::to_string(a.maxExpandedBytes >> 20) + " MiB"};
}

// Counts lines that macros and include files add to the assembly.
void addExpanded(Assembler& a, std::size_t lines, std::size_t bytes) {
  a.expandedLines += lines;
  a.expandedBytes += bytes;
  if (a.expandedLines > a.maxExpandedLines)
    throw Halt{"macros and include files expand to more than " + std::to_string(a.maxExpandedLines) + " lines"};
  if (a.expandedBytes > a.maxExpandedBytes) tooMuchText(a);
}

void resetPass(Assembler& a, int pass) {
  a.pass = pass;
  a.changed = false;
  a.current = -1;
  a.segStack.clear();
  for (Assumed& as : a.assume) as = Assumed{};
  a.jumps = false;
  a.procDist = Dist::None;
  a.procs.clear();
  a.serial = 0;
  a.conds.clear();
  a.defining.clear();
  a.defineDepth = 0;
  a.macroDepth = 0;
  a.textTokens = 0;
  a.ended = false;
  a.hasStart = false;
  a.start = Value{};
  a.diags.clear();
  a.warnings.clear();
  a.reported.clear();
  a.debugSource.clear();
  a.lineRecords.clear();
  a.procExtents.clear();
  for (Segment& s : a.segments) {
    s.lc = 0;
    s.size = 0;
    s.bytes.clear();
    s.filled.clear();
    s.fixups.clear();
    s.overflowed = false;
  }
}

bool active(const Assembler& a) { return a.conds.empty() || a.conds.back().active; }

bool definedNow(Assembler& a, const std::string& name) {
  Symbol* s = findSymbol(a, name);
  return (s && s->definedPass == a.pass) || a.macros.count(name);
}

// if, ife, ifdef, ifndef, else and endif; they are followed even in lines
// that are skipped, so that nesting is kept.
bool conditional(Assembler& a, const std::string& w, Cursor& c) {
  if (w[0] != 'I' && w[0] != 'E') return false;  // the quick answer for most lines
  if (w == "IF" || w == "IFE" || w == "IFDEF" || w == "IFNDEF") {
    bool parent = active(a);
    bool cond = false;
    if (parent) {
      if (w == "IFDEF" || w == "IFNDEF") {
        if (c.peek().kind != Tok::Name) fail("name expected");
        cond = definedNow(a, c.next().text) == (w == "IFDEF");
      } else {
        cond = (absoluteExpression(a, c) != 0) == (w == "IF");
      }
    }
    a.conds.push_back({parent && cond, parent, cond, a.line});
    return true;
  }
  if (w == "ELSE") {
    if (a.conds.empty()) fail("else without if");
    Conditional& k = a.conds.back();
    k.active = k.parentActive && !k.done;
    k.done = true;
    return true;
  }
  if (w == "ENDIF") {
    if (a.conds.empty()) fail("endif without if");
    a.conds.pop_back();
    return true;
  }
  return false;
}

std::string tokenText(const Token& t) {
  if (t.kind != Tok::String) return t.text;
  std::string r = "'";
  for (char ch : t.text) r += ch == '\'' ? std::string("''") : std::string(1, ch);
  return r + "'";
}

// Collects a line of a macro body; "endm" at the outer level ends it.
void macroBodyLine(Assembler& a, std::string_view text, const std::vector<Token>& toks) {
  bool nested = toks.size() > 1 && toks[1].kind == Tok::Name && toks[1].text == "MACRO";
  bool end = !toks.empty() && toks[0].kind == Tok::Name && toks[0].text == "ENDM";
  if (nested) ++a.defineDepth;
  if (end && a.defineDepth-- == 0) {
    a.defining.clear();
    a.defineDepth = 0;
    return;
  }
  a.macros[a.defining].body.emplace_back(text);
}

void startMacro(Assembler& a, const std::string& name, Cursor& c) {
  Macro m;
  while (!c.atEnd()) {
    if (c.peek().kind == Tok::Name) m.params.push_back(c.next().text);
    else if (!c.accept(',')) fail("parameter name expected");
  }
  a.macros[name] = std::move(m);
  a.defining = name;
  a.defineDepth = 0;
}

// A body line with the parameters replaced by the arguments; "&" joins a
// parameter to the text beside it.
std::string substitute(const std::string& line, const Macro& m, const std::vector<std::string>& args) {
  std::string out;
  std::size_t i = 0;
  while (i < line.size()) {
    checkLineLength(out.size());
    std::size_t start = i;
    i = nameEnd(line, i);
    if (i == start) {
      if (line[i] != '&') out += line[i];
      ++i;
      continue;
    }
    std::string word = line.substr(start, i - start);
    std::string up = upper(word);
    std::size_t k = 0;
    while (k < m.params.size() && m.params[k] != up) ++k;
    out += k < m.params.size() ? (k < args.size() ? args[k] : std::string()) : word;
  }
  return out;
}

void expandMacro(Assembler& a, const Macro& m, Cursor& c) {
  std::vector<std::string> args(1);
  int depth = 0;
  while (!c.atEnd()) {
    const Token& t = c.next();
    if (t.kind == Tok::Punct && (t.text == "(" || t.text == "<")) ++depth;
    if (t.kind == Tok::Punct && (t.text == ")" || t.text == ">")) --depth;
    if (depth == 0 && t.kind == Tok::Punct && t.text == ",") {
      args.emplace_back();
      continue;
    }
    if (!args.back().empty()) args.back() += ' ';
    args.back() += tokenText(t);
  }
  Nested level(a.macroDepth, "macros", kMaxDepth);
  const Macro copy = m;  // a body may redefine its own macro
  for (const std::string& line : copy.body) {
    if (a.ended) break;
    std::string text = substitute(line, copy, args);
    addExpanded(a, 1, text.size() + 1);
    processLine(a, text);
  }
}

void substituteTextEquates(Assembler& a, std::vector<Token>& toks) {
  bool defines = toks.size() > 1 && toks[1].kind == Tok::Name && (toks[1].text == "EQU" || toks[1].text == "=");
  std::size_t added = 0;
  for (int round = 0; round < 8; ++round) {
    bool any = false;
    std::vector<Token> out;
    for (std::size_t i = 0; i < toks.size(); ++i) {
      Symbol* s = toks[i].kind == Tok::Name && !(i == 0 && defines) ? findSymbol(a, toks[i].text) : nullptr;
      if (s && s->kind == SymKind::TextEqu) {
        added += s->text.size();
        if (added > kMaxTextTokens) fail("text equates expand to more than 4096 tokens");
        out.insert(out.end(), s->text.begin(), s->text.end());
        any = true;
      } else {
        out.push_back(toks[i]);
      }
    }
    toks = std::move(out);
    if (!any) return;
  }
  fail("text equates nested too deeply");
}

bool isSegmentRegister(const std::string& n) { return n == "ES" || n == "CS" || n == "SS" || n == "DS"; }

// The statement of a line after its label, if any. Its words are the
// line's tokens, which stay as they are to the line's end (macros and
// include files read their lines into the tokens of a deeper level).
void statement(Assembler& a, Cursor& c) {
  if (c.peek().kind != Tok::Name) fail("instruction or directive expected");
  const std::string& word = c.next().text;
  if (c.peek().kind == Tok::Name && isNamedDirective(c.peek().text)) {
    const std::string& w = c.next().text;
    return namedDirective(a, word, w, c);
  }
  if (c.isPunct('=')) {
    c.next();
    return namedDirective(a, word, "=", c);
  }
  if (c.isName("MACRO")) {
    c.next();
    return startMacro(a, word, c);
  }
  // The source and line records, also where the file defines "?debug" as
  // the empty macro for assemblers that lack them.
  if (word == "?DEBUG") return debugDirective(a, c);
  if (!a.macros.empty())
    if (auto m = a.macros.find(word); m != a.macros.end()) return expandMacro(a, m->second, c);
  if (directive(a, word, c)) return;
  ++a.serial;
  growFlags(a);
  if (!instruction(a, word, c)) fail("unknown instruction or directive: " + word);
}

void line(Assembler& a, std::string_view text) {
  checkLineLength(text.size());
  std::vector<Token>& toks = a.lineTokens.at(static_cast<std::size_t>(a.macroDepth));
  tokenize(text, toks);
  if (!a.defining.empty()) return macroBodyLine(a, text, toks);
  if (toks.empty()) return;
  if (toks[0].kind == Tok::Name) {
    Cursor k{&toks, 1};
    if (conditional(a, toks[0].text, k)) return;
  }
  if (!active(a)) return;
  if (a.textEquates) substituteTextEquates(a, toks);
  if (a.current >= 0) a.dollar = here(a);
  Cursor c{&toks, 0};
  if (c.peek().kind == Tok::Name && c.isPunct(':', 1) && !isSegmentRegister(c.peek().text)) {
    const std::string& name = c.next().text;
    c.next();
    bool exported = c.accept(':');
    // "name:\tRS\tn" is a variable of the alternative syntax: it has no
    // distance, and a bare reference to it is a memory operand.
    Dist d = c.isName("RS") ? Dist::None : Dist::Near;
    defineSymbol(a, name, SymKind::Label, labelHere(a, 0, d), false);
    if (exported) {
      Symbol& s = symbolFor(a, objectName(name));
      s.isPublic = true;
      s.publicFile = a.file;
      s.publicLine = a.line;
    }
    if (c.atEnd()) return;
  }
  statement(a, c);
}

// The lines of a text, each without its LF or CR LF; a last line without a
// line end is a line too.
std::vector<std::string_view> readLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t count = 1;
  for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) ++count;
  lines.reserve(count);
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
    std::string_view l = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    lines.emplace_back(l);
  }
  return lines;
}

// The host path of an include file named `name` relative to `dir`: each
// component (separated by "/" or a backslash, which a double-byte
// character's trail byte is not) is matched without regard to
// case, as DOS matches names, the exact spelling first. A component that
// matches nothing is kept as written, so that opening it fails.
std::string includePath(const std::string& dir, std::string name) {
  namespace fs = std::filesystem;
  for (std::size_t i = 0; i < name.size(); i += omf::charLength(name, i))
    if (name[i] == '\\') name[i] = '/';  // not the trail byte of a double-byte character (ソ is 83h 5Ch)
  fs::path path = !name.empty() && name[0] == '/' ? fs::path("/") : fs::path(dir);
  for (const fs::path& part : fs::path(name).relative_path()) {
    fs::path exact = path / part;
    std::error_code ec;
    if (part == "." || part == ".." || fs::exists(exact, ec)) {
      path = exact;
      continue;
    }
    std::string wanted = upper(part.string()), found;
    fs::directory_iterator it(path.empty() ? "." : path, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
      std::string n = it->path().filename().string();
      if (upper(n) == wanted && (found.empty() || n < found)) found = n;
    }
    path /= found.empty() ? part : fs::path(found);
  }
  return path.string();
}

void runLines(Assembler& a, const std::vector<std::string_view>& lines) {
  for (std::size_t i = 0; i < lines.size() && !a.ended; ++i) {
    a.line = static_cast<int>(i + 1);
    processLine(a, lines[i]);
  }
}

}  // namespace

void processLine(Assembler& a, std::string_view text) {
  try {
    line(a, text);
  } catch (const Stop& s) {
    report(a, s.message);
  }
}

void includeFile(Assembler& a, const std::string& name) {
  if (++a.includes > kMaxIncludes) throw Halt{"include files opened more than 4096 times"};
  std::string path = includePath(a.sourceDir, name);
  // Only a regular file is read, so that a FIFO cannot block and a device
  // cannot feed lines for ever, and no more of it than the text still allowed.
  std::string text;
  hostfiles::ReadResult read = hostfiles::readRegularFile(path, a.maxExpandedBytes - a.expandedBytes, text);
  if (read.status == hostfiles::ReadStatus::cannotOpen) fail("cannot open include file " + name);
  if (read.status == hostfiles::ReadStatus::tooLarge) tooMuchText(a);
  if (read.status != hostfiles::ReadStatus::ok) fail("cannot read include file " + name);
  std::vector<std::string_view> lines = readLines(text);
  std::size_t bytes = 0;
  for (std::string_view l : lines) bytes += l.size() + 1;
  addExpanded(a, lines.size(), bytes);
  Nested level(a.macroDepth, "include files", kMaxDepth);
  std::string file = a.file;
  int lineNo = a.line;
  a.file = path;
  runLines(a, lines);
  a.file = file;
  a.line = lineNo;
}

void assemble(Assembler& a, const std::string& fileName, const std::vector<std::string_view>& lines) {
  a.lineTokens.resize(kMaxDepth + 1);  // never again: a cursor points into them
  for (int pass = 1;; ++pass) {
    resetPass(a, pass);
    a.file = fileName;
    try {
      runLines(a, lines);
    } catch (const Halt& h) {
      a.diags.clear();  // those of a first pass may be forward references
      reportAlways(a, h.message);
      return;
    }
    finishPass(a);
    if (pass >= 2 && !a.changed) return;
    if (pass >= a.maxPasses) {
      report(a, "the sizes of forward references do not settle");
      return;
    }
  }
}

void assemble(Assembler& a, const std::string& fileName, const std::vector<std::string>& lines) {
  assemble(a, fileName, std::vector<std::string_view>(lines.begin(), lines.end()));
}

std::vector<std::string_view> sourceLines(std::string_view text) { return readLines(text); }

}  // namespace tasm
