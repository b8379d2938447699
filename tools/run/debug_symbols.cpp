#include "debug_symbols.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace dosrun {

namespace {

constexpr int kMaxElements = 100;  // elements of an array printed at most
constexpr int kMaxDepth = 8;       // nesting of printed values

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void readType(std::istringstream& in, std::ifstream& file, SymType& t) {
  in >> t.kind;
  if (t.kind == "enum") {
    int n = 0;
    in >> n;
    for (std::string name; n-- > 0 && in >> name;) t.names.push_back(name);
    t.size = t.names.size() <= 256 ? 1 : 2;
  } else if (t.kind == "subrange") {
    in >> t.low >> t.high >> t.ref;
  } else if (t.kind == "string") {
    in >> t.size;  // the capacity; a length word comes first
  } else if (t.kind == "pointer") {
    in >> t.ref;
    t.size = 4;
  } else if (t.kind == "array") {
    in >> t.low >> t.high >> t.ref;
  } else if (t.kind == "record") {
    int n = 0;
    in >> t.size >> n;
    for (std::string line; n-- > 0 && std::getline(file, line);) {
      std::istringstream f(line);
      std::string word;
      SymType::Field field;
      if (f >> word >> field.name >> field.offset >> field.type && word == "field") t.fields.push_back(field);
    }
  } else {
    in >> t.size;
  }
}

// A decimal index, with its sign.
std::optional<int> number(const std::string& s) {
  std::size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size() || s.size() > 7) return std::nullopt;
  int v = 0;
  for (std::size_t k = i; k < s.size(); ++k) {
    if (!std::isdigit(static_cast<unsigned char>(s[k]))) return std::nullopt;
    v = v * 10 + (s[k] - '0');
  }
  return i ? -v : v;
}

// A designator's place: the linear address and the type.
struct Place {
  std::uint32_t at;
  int type;
};

class Printer {
 public:
  Printer(const Machine& m, const SymFile& s) : m_(m), s_(s) {}

  int sizeOf(int type, int depth = 0) const {
    auto it = s_.types.find(type);
    if (it == s_.types.end() || depth > kMaxDepth) return 0;
    const SymType& t = it->second;
    if (t.kind == "subrange") return sizeOf(t.ref, depth + 1);
    if (t.kind == "string") return t.size + 2;
    if (t.kind == "array") return (t.high - t.low + 1) * sizeOf(t.ref, depth + 1);
    return t.size;
  }

  const SymType* type(int n) const {
    auto it = s_.types.find(n);
    return it == s_.types.end() ? nullptr : &it->second;
  }

  std::string value(Place p, int depth = 0) const {
    const SymType* t = type(p.type);
    if (!t) return "?";
    if (depth > kMaxDepth) return "...";
    const std::string& k = t->kind;
    if (k == "integer") return std::to_string(static_cast<std::int16_t>(word(p.at)));
    if (k == "byte") return std::to_string(m_.byte(p.at));
    if (k == "char") return character(m_.byte(p.at));
    if (k == "boolean") return m_.byte(p.at) ? "true" : "false";
    if (k == "enum") {
      unsigned v = t->size == 1 ? m_.byte(p.at) : word(p.at);
      return v < t->names.size() ? t->names[v] : std::to_string(v);
    }
    if (k == "subrange") return value({p.at, t->ref}, depth + 1);
    if (k == "real") return real(p.at, t->size);
    if (k == "string") return text(p.at, t->size);
    if (k == "pointer") {
      std::uint16_t off = word(p.at), seg = word(p.at + 2);
      if (off == 0 && seg == 0) return "nil";
      char s[16];
      std::snprintf(s, sizeof s, "%04X:%04X", seg, off);
      return s;
    }
    if (k == "array") {
      std::string s = "(";
      int size = sizeOf(t->ref);
      for (int i = 0; i <= t->high - t->low && i < kMaxElements; ++i)
        s += (i ? ", " : "") + value({p.at + static_cast<std::uint32_t>(i * size), t->ref}, depth + 1);
      if (t->high - t->low >= kMaxElements) s += ", ...";
      return s + ")";
    }
    if (k == "record") {
      std::string s = "(";
      for (std::size_t i = 0; i < t->fields.size(); ++i)
        s += (i ? "; " : "") + t->fields[i].name + ": " +
             value({p.at + static_cast<std::uint32_t>(t->fields[i].offset), t->fields[i].type}, depth + 1);
      return s + ")";
    }
    char bytes[32];
    std::snprintf(bytes, sizeof bytes, "(%d bytes)", t->size);
    return bytes;
  }

  // One step of a designator: .field, [index] or ^.
  std::optional<Place> field(Place p, const std::string& name, std::string& why) const {
    const SymType* t = type(p.type);
    if (!t || t->kind != "record") return why = "not a record", std::nullopt;
    for (const SymType::Field& f : t->fields)
      if (lower(f.name) == lower(name)) return Place{p.at + static_cast<std::uint32_t>(f.offset), f.type};
    return why = "no field " + name, std::nullopt;
  }
  std::optional<Place> element(Place p, int index, std::string& why) const {
    const SymType* t = type(p.type);
    if (!t || t->kind != "array") return why = "not an array", std::nullopt;
    if (index < t->low || index > t->high)
      return why = "index " + std::to_string(index) + " outside " + std::to_string(t->low) + ".." +
                   std::to_string(t->high),
             std::nullopt;
    return Place{p.at + static_cast<std::uint32_t>((index - t->low) * sizeOf(t->ref)), t->ref};
  }
  std::optional<Place> pointed(Place p, std::string& why) const {
    const SymType* t = type(p.type);
    if (!t || t->kind != "pointer") return why = "not a pointer", std::nullopt;
    std::uint16_t off = word(p.at), seg = word(p.at + 2);
    if (off == 0 && seg == 0) return why = "nil pointer", std::nullopt;
    return Place{linear(seg, off), t->ref};
  }
  // The ordinal value of a place, for an index.
  std::optional<int> ordinal(Place p) const {
    const SymType* t = type(p.type);
    if (!t) return std::nullopt;
    if (t->kind == "subrange") return ordinal({p.at, t->ref});
    if (t->kind == "integer") return static_cast<std::int16_t>(word(p.at));
    if (t->kind == "byte" || t->kind == "char" || t->kind == "boolean") return m_.byte(p.at);
    if (t->kind == "enum") return t->size == 1 ? m_.byte(p.at) : word(p.at);
    return std::nullopt;
  }

 private:
  std::uint16_t word(std::uint32_t at) const { return m_.word(at & (kMemorySize - 1)); }
  static std::string character(unsigned c) {
    char s[8];
    if (c >= 32 && c < 127 && c != '\'')
      std::snprintf(s, sizeof s, "'%c'", static_cast<char>(c));
    else
      std::snprintf(s, sizeof s, "#%u", c);
    return s;
  }
  std::string text(std::uint32_t at, int capacity) const {
    unsigned n = std::min<unsigned>(word(at), static_cast<unsigned>(capacity));
    std::string s = "'";
    for (unsigned i = 0; i < n; ++i) {
      char c = static_cast<char>(m_.byte(at + 2 + i));
      s += c == '\'' ? "''" : std::string(1, c);
    }
    return s + "'";
  }
  std::string real(std::uint32_t at, int size) const {
    double v = 0;
    if (size == 8) {
      std::uint8_t b[8];
      for (unsigned i = 0; i < 8; ++i) b[i] = m_.byte(at + i);
      std::memcpy(&v, b, 8);
    } else if (size == 4) {
      std::uint8_t b[4];
      for (unsigned i = 0; i < 4; ++i) b[i] = m_.byte(at + i);
      float f;
      std::memcpy(&f, b, 4);
      v = f;
    } else {
      char bytes[32];
      std::snprintf(bytes, sizeof bytes, "(%d-byte real)", size);
      return bytes;
    }
    char s[40];
    std::snprintf(s, sizeof s, "%.15g", v);
    return s;
  }

  const Machine& m_;
  const SymFile& s_;
};

}  // namespace

SymFile readSymbols(const std::string& dir, const std::string& file) {
  SymFile s;
  std::string want = lower(std::filesystem::path(file).stem().string()) + ".sym";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir.empty() ? "." : dir, ec)) {
    if (lower(entry.path().filename().string()) != want) continue;
    std::ifstream in(entry.path());
    SymRoutine* current = nullptr;
    std::vector<std::string> order;  // of the routines in the file
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      std::string kind;
      words >> kind;
      if (kind == "routine") {
        SymRoutine r;
        std::string distance;
        int frame = 0;
        words >> r.label >> r.level >> distance >> frame >> r.link;
        current = &(s.routines[r.label] = r);
        order.push_back(r.label);
      } else if ((kind == "param" || kind == "local") && current) {
        SymVariable v;
        words >> v.name;
        if (kind == "param") {
          std::string how;
          words >> how;
          v.var = how == "var";
        }
        words >> v.offset >> v.type;
        current->variables.push_back(v);
      } else if (kind == "type") {
        int n = 0;
        words >> n;
        readType(words, in, s.types[n]);
      }
    }
    // A nested routine's body comes before its parent's: the parent is the
    // next routine one level out.
    for (std::size_t i = 0; i < order.size(); ++i) {
      SymRoutine& r = s.routines[order[i]];
      for (std::size_t j = i + 1; j < order.size() && r.parent.empty(); ++j)
        if (s.routines[order[j]].level == r.level - 1) r.parent = order[j];
    }
    break;
  }
  return s;
}

namespace {

// The place of variable `name` seen from `routine` with its BP `bp`: its own
// parameters and locals, then those of the enclosing routines, whose BP is
// the static link's.
std::optional<Place> variablePlace(const Machine& m, const SymFile& syms, const SymRoutine* routine, std::uint16_t bp,
                                   const std::string& name) {
  std::uint16_t ss = m.reg(Reg::ss);
  for (int depth = 0; routine && depth < kMaxDepth; ++depth) {
    for (const SymVariable& x : routine->variables) {
      if (lower(x.name) != lower(name)) continue;
      std::uint32_t at = linear(ss, static_cast<std::uint16_t>(bp + x.offset));
      if (x.var) at = linear(m.word(at + 2), m.word(at));
      return Place{at, x.type};
    }
    if (routine->link == 0) break;
    bp = m.word(linear(ss, static_cast<std::uint16_t>(bp + routine->link)));
    auto parent = syms.routines.find(routine->parent);
    routine = parent == syms.routines.end() ? nullptr : &parent->second;
  }
  return std::nullopt;
}

}  // namespace

std::string printDesignator(const Machine& m, const SymFile& syms, const SymRoutine& routine, std::uint16_t bp,
                            const std::string& designator) {
  Printer pr(m, syms);
  std::size_t i = 0;
  auto name = [&] {
    std::size_t start = i;
    while (i < designator.size() && (std::isalnum(static_cast<unsigned char>(designator[i])) || designator[i] == '_'))
      ++i;
    return designator.substr(start, i - start);
  };
  std::string first = name();
  if (first.empty()) return "Nothing to print.";
  std::optional<Place> start = variablePlace(m, syms, &routine, bp, first);
  if (!start) return "No variable \"" + first + "\" in " + routine.label + ".";
  Place p = *start;
  std::string why;
  while (i < designator.size()) {
    char c = designator[i++];
    std::optional<Place> next;
    if (c == '.') {
      next = pr.field(p, name(), why);
    } else if (c == '^') {
      next = pr.pointed(p, why);
    } else if (c == '[') {
      std::size_t close = designator.find(']', i);
      if (close == std::string::npos) return "A ] is missing.";
      std::string index = designator.substr(i, close - i);
      i = close + 1;
      std::optional<int> n = number(index);
      if (!n) {
        std::optional<Place> by = variablePlace(m, syms, &routine, bp, index);
        if (by) n = pr.ordinal(*by);
        if (!n) return "Cannot index by \"" + index + "\".";
      }
      next = pr.element(p, *n, why);
    } else {
      return "Cannot read \"" + designator + "\" past " + designator.substr(0, i - 1) + ".";
    }
    if (!next) return designator + ": " + why + ".";
    p = *next;
  }
  return designator + " = " + pr.value(p);
}

}  // namespace dosrun
