#include "values.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "symbols.h"

namespace dosrun {

namespace {

constexpr std::size_t kMaxElements = 100;  // elements of an array printed

// The symbols of the program last asked about: read once per program.
SearchDirs loadedDirs;
std::unique_ptr<Symbols> loaded;

const Symbols& symbolsOf(const DebugInfo& info, const SearchDirs& dirs) {
  if (!loaded || loadedDirs != dirs) {
    loaded = std::make_unique<Symbols>(readSymbols(info, dirs));
    loadedDirs = dirs;
  }
  return *loaded;
}

// A number between two texts (GCC 12 warns of a string literal + a string).
std::string framed(const char* before, long n, const char* after) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s%ld%s", before, n, after);
  return buf;
}

// A place in memory and the type stored there.
struct Place {
  std::uint32_t at = 0;
  int type = 0;
};

// A frame of the BP chain: its BP and the label of its routine.
struct Frame {
  std::uint16_t bp;
  std::string label;
};

std::vector<Frame> frames(Machine& m, const DebugInfo& info) {
  std::vector<Frame> out;
  std::uint16_t cs = m.reg(Reg::cs), bp = m.reg(Reg::bp), ss = m.reg(Reg::ss);
  std::uint32_t at = linear(cs, m.reg(Reg::ip));
  const lines::Routine* r = routineAtLinear(info, at);
  while (r && out.size() < 64) {
    out.push_back({bp, r->name});
    std::uint16_t callerBp = m.word(linear(ss, bp));
    std::uint16_t ip = m.word(linear(ss, static_cast<std::uint16_t>(bp + 2)));
    if (r->far) cs = m.word(linear(ss, static_cast<std::uint16_t>(bp + 4)));
    r = routineAtLinear(info, linear(cs, ip) - 1);
    if (callerBp <= bp) break;
    bp = callerBp;
  }
  return out;
}

class Evaluator {
 public:
  Evaluator(Machine& m, const DebugInfo& info, const Symbols& s) : m_(m), info_(info), s_(s) {}

  const Symbols& symbols() const { return s_; }

  // Where a pointer points, or nothing for NIL.
  std::optional<std::uint32_t> pointed(const Place& p) const {
    std::uint16_t off = m_.word(p.at), seg = m_.word(p.at + 2);
    if (off == 0 && seg == 0) return std::nullopt;
    return linear(seg, off);
  }

  std::optional<std::int32_t> enumConstant(const std::string& name) const {
    for (const SymType& t : s_.types) {
      auto at = std::find(t.names.begin(), t.names.end(), name);
      if (at != t.names.end()) return static_cast<std::int32_t>(at - t.names.begin());
    }
    return std::nullopt;
  }

  const SymType& type(int n) const {
    static const SymType none;
    return n > 0 && static_cast<std::size_t>(n) < s_.types.size() ? s_.types[static_cast<std::size_t>(n)] : none;
  }

  // The variable's place: in the running routine's frame, in those of the
  // routines around it by the static links, or a global at its public.
  std::optional<Place> variable(const std::string& name, std::string& error) const {
    std::vector<Frame> chain = frames(m_, info_);
    std::optional<Frame> frame;
    if (!chain.empty()) frame = chain.front();
    while (frame) {
      auto r = s_.routines.find(frame->label);
      if (r == s_.routines.end()) break;
      for (const Variable& v : r->second.variables) {
        if (v.name != name) continue;
        std::uint32_t slot = linear(m_.reg(Reg::ss), static_cast<std::uint16_t>(frame->bp + v.offset));
        if (!v.byReference) return Place{slot, v.type};
        return Place{linear(m_.word(slot + 2), m_.word(slot)), v.type};
      }
      if (r->second.link == 0) break;
      std::uint16_t outer = m_.word(linear(m_.reg(Reg::ss), static_cast<std::uint16_t>(frame->bp + r->second.link)));
      auto f = std::find_if(chain.begin(), chain.end(), [&](const Frame& c) { return c.bp == outer; });
      frame = f == chain.end() ? std::nullopt : std::optional<Frame>(*f);
    }
    for (const Variable& v : s_.globals) {
      if (v.name != name) continue;
      const lines::Public* p = info_.table ? lines::publicNamed(*info_.table, v.label) : nullptr;
      if (!p) {
        error = "the global " + name + " is not public: its address is not in the line table";
        return std::nullopt;
      }
      return Place{linearOf(info_, p->at), v.type};
    }
    error = "No symbol \"" + name + "\" in the current context.";
    return std::nullopt;
  }

  std::int32_t ordinal(const Place& p) const {
    const SymType& t = type(p.type);
    if (t.kind == Kind::subrange) return ordinal({p.at, t.target});
    if (t.kind == Kind::integer) return static_cast<std::int16_t>(m_.word(p.at));
    return sizeOf(s_, p.type) == 2 ? m_.word(p.at) : m_.byte(p.at);
  }

  std::string value(const Place& p) const {
    const SymType& t = type(p.type);
    switch (t.kind) {
      case Kind::integer:
      case Kind::byte: return std::to_string(ordinal(p));
      case Kind::character: return character(m_.byte(p.at));
      case Kind::boolean: return m_.byte(p.at) ? "TRUE" : "FALSE";
      case Kind::enumeration: {
        std::int32_t n = ordinal(p);
        return n >= 0 && static_cast<std::size_t>(n) < t.names.size() ? t.names[static_cast<std::size_t>(n)]
                                                                        : framed("<", n, ">");
      }
      case Kind::subrange: return value({p.at, t.target});
      case Kind::real: return real(p.at);
      case Kind::string: return text(p.at, t.size);
      case Kind::pointer: {
        if (!pointed(p)) return "NIL";
        char buf[16];
        std::snprintf(buf, sizeof buf, "^%04X:%04X", m_.word(p.at + 2), m_.word(p.at));
        return buf;
      }
      case Kind::array: return array(p.at, t);
      case Kind::record: {
        std::string out = "(";
        for (const Field& f : t.fields) {
          if (out.size() > 1) out += ", ";
          out += f.name + " = " + value({p.at + static_cast<std::uint32_t>(f.offset), f.type});
        }
        return out + ")";
      }
      default: return framed("<", sizeOf(s_, p.type), " bytes>");
    }
  }

 private:
  static std::string character(std::uint8_t c) {
    if (c == '\'') return "''''";
    if (c >= 32 && c < 127) return std::string{'\'', static_cast<char>(c), '\''};
    return framed("#", c, "");
  }

  std::string real(std::uint32_t at) const {
    std::uint8_t bytes[8];
    for (unsigned i = 0; i < 8; ++i) bytes[i] = m_.byte(at + i);
    double d;
    std::memcpy(&d, bytes, sizeof d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", d);
    return buf;
  }

  // A string: its length word, then that many of its characters, at most
  // its capacity.
  std::string text(std::uint32_t at, int capacity) const {
    int length = std::min<int>(m_.word(at), capacity);
    std::string out = "'";
    for (int i = 0; i < length; ++i) {
      char c = static_cast<char>(m_.byte(at + 2 + static_cast<std::uint32_t>(i)));
      out += c == '\'' ? std::string("''") : std::string(1, c);
    }
    return out + "'";
  }

  std::string array(std::uint32_t at, const SymType& t) const {
    int size = sizeOf(s_, t.target);
    std::string out = "(";
    for (int i = 0; i <= t.high - t.low; ++i) {
      if (static_cast<std::size_t>(i) == kMaxElements) return out + ", ...)";
      if (i > 0) out += ", ";
      out += value({at + static_cast<std::uint32_t>(i * size), t.target});
    }
    return out + ")";
  }

  Machine& m_;
  const DebugInfo& info_;
  const Symbols& s_;
};

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A designator, left to right: a name, then selectors.
class Designator {
 public:
  Designator(const Evaluator& e, const std::string& text) : e_(e), text_(text) {}

  std::optional<Place> parse(std::string& error) {
    std::optional<Place> p = name(error);
    while (p && skipBlanks() < text_.size()) {
      char c = text_[pos_++];
      if (c == '.') p = field(*p, error);
      else if (c == '^') p = dereference(*p, error);
      else if (c == '[') p = element(*p, error);
      else return fail(error, std::string("unexpected '") + c + "'");
    }
    return p;
  }

 private:
  std::size_t skipBlanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    return pos_;
  }

  std::string word() {
    skipBlanks();
    std::size_t start = pos_;
    while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_' ||
                                   static_cast<unsigned char>(text_[pos_]) >= 0x80))
      ++pos_;
    return upper(text_.substr(start, pos_ - start));
  }

  static std::nullopt_t fail(std::string& error, const std::string& why) {
    error = why;
    return std::nullopt;
  }

  std::optional<Place> name(std::string& error) {
    std::string n = word();
    if (n.empty()) return fail(error, "a variable's name expected");
    return e_.variable(n, error);
  }

  std::optional<Place> field(const Place& p, std::string& error) {
    const SymType& t = e_.type(p.type);
    if (t.kind != Kind::record) return fail(error, "not a record: ." + text_.substr(pos_));
    std::string n = word();
    for (const Field& f : t.fields)
      if (f.name == n) return Place{p.at + static_cast<std::uint32_t>(f.offset), f.type};
    return fail(error, "no field " + n);
  }

  std::optional<Place> dereference(const Place& p, std::string& error) {
    const SymType& t = e_.type(p.type);
    if (t.kind != Kind::pointer || t.target == 0) return fail(error, "not a typed pointer: ^");
    std::optional<std::uint32_t> at = e_.pointed(p);
    if (!at) return fail(error, "the pointer is NIL");
    return Place{*at, t.target};
  }

  std::optional<Place> element(const Place& p, std::string& error) {
    const SymType& t = e_.type(p.type);
    if (t.kind != Kind::array) return fail(error, "not an array: [");
    std::optional<std::int32_t> i = index(error);
    if (!i) return std::nullopt;
    if (skipBlanks() >= text_.size() || text_[pos_++] != ']') return fail(error, "']' expected");
    if (*i < t.low || *i > t.high)
      return fail(error, "index " + std::to_string(*i) + " out of " + std::to_string(t.low) + ".." + std::to_string(t.high));
    return Place{p.at + static_cast<std::uint32_t>((*i - t.low) * sizeOf(e_.symbols(), t.target)), t.target};
  }

  // An index: a number, a character constant, an enumeration's constant or
  // an ordinal designator.
  std::optional<std::int32_t> index(std::string& error) {
    skipBlanks();
    if (pos_ + 2 < text_.size() && text_[pos_] == '\'' && text_[pos_ + 2] == '\'') {
      pos_ += 3;
      return static_cast<std::uint8_t>(text_[pos_ - 2]);
    }
    if (pos_ < text_.size() && (text_[pos_] == '-' || std::isdigit(static_cast<unsigned char>(text_[pos_])))) {
      std::size_t used = 0;
      long v = std::stol(text_.substr(pos_), &used);
      pos_ += used;
      return static_cast<std::int32_t>(v);
    }
    std::size_t start = pos_;
    if (std::optional<std::int32_t> n = e_.enumConstant(word())) return n;
    pos_ = start;
    std::size_t close = text_.find(']', pos_);
    std::string inner = text_.substr(pos_, close == std::string::npos ? std::string::npos : close - pos_);
    pos_ = close == std::string::npos ? text_.size() : close;
    Designator d(e_, inner);
    std::optional<Place> q = d.parse(error);
    if (!q) return std::nullopt;
    return e_.ordinal(*q);
  }

  const Evaluator& e_;
  std::string text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::string printDesignator(Machine& m, const DebugInfo& info, const SearchDirs& dirs, const std::string& text) {
  Evaluator e(m, info, symbolsOf(info, dirs));
  std::string error;
  Designator d(e, text);
  std::optional<Place> p = d.parse(error);
  return p ? text + " = " + e.value(*p) : error;
}

std::string frameLocals(Machine& m, const DebugInfo& info, const SearchDirs& dirs) {
  const Symbols& s = symbolsOf(info, dirs);
  std::vector<Frame> chain = frames(m, info);
  auto r = chain.empty() ? s.routines.end() : s.routines.find(chain.front().label);
  if (r == s.routines.end() || r->second.variables.empty()) return "No locals.";
  Evaluator e(m, info, s);
  std::string out;
  for (const Variable& v : r->second.variables) {
    std::string error;
    std::optional<Place> p = e.variable(v.name, error);
    out += (out.empty() ? "" : "\n") + v.name + " = " + (p ? e.value(*p) : error);
  }
  return out;
}

}  // namespace dosrun
