#include "symbols.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace dosrun {

namespace {

const std::map<std::string, Kind> kScalars = {{"integer", Kind::integer}, {"byte", Kind::byte},
                                              {"char", Kind::character}, {"boolean", Kind::boolean},
                                              {"real", Kind::real}, {"other", Kind::other}};

// The type numbers of one file, moved past those of the files before it.
struct Reader {
  Symbols& out;
  int base;
  int highest = 0;
  RoutineSymbols* routine = nullptr;
  SymType* record = nullptr;

  int typeRef(std::istringstream& in) {
    int n = 0;
    in >> n;
    if (n <= 0) return 0;
    highest = std::max(highest, n);
    return base + n;
  }

  SymType& typeAt(int n) {
    if (static_cast<std::size_t>(n) >= out.types.size()) out.types.resize(static_cast<std::size_t>(n) + 1);
    return out.types[static_cast<std::size_t>(n)];
  }

  void type(std::istringstream& in) {
    int n = typeRef(in);
    std::string kind;
    in >> kind;
    SymType t;
    if (auto k = kScalars.find(kind); k != kScalars.end()) {
      t.kind = k->second;
      in >> t.size;
    } else if (kind == "enum") {
      t.kind = Kind::enumeration;
      int count = 0;
      in >> count;
      t.names.resize(static_cast<std::size_t>(std::max(count, 0)));
      for (std::string& name : t.names) in >> name;
      t.size = count > 255 ? 2 : 1;
    } else if (kind == "subrange" || kind == "array") {
      t.kind = kind == "array" ? Kind::array : Kind::subrange;
      in >> t.low >> t.high;
      t.target = typeRef(in);
    } else if (kind == "string") {
      t.kind = Kind::string;
      in >> t.size;
    } else if (kind == "pointer") {
      t.kind = Kind::pointer;
      t.target = typeRef(in);
    } else if (kind == "record") {
      t.kind = Kind::record;
      in >> t.size;
    }
    if (n == 0) return;
    typeAt(n) = t;
    record = t.kind == Kind::record ? &typeAt(n) : nullptr;
  }

  Variable variable(std::istringstream& in, bool frame) {
    Variable v;
    in >> v.name;
    if (frame) in >> v.offset;
    else in >> v.label;
    v.type = typeRef(in);
    return v;
  }

  void line(const std::string& text) {
    std::istringstream in(text);
    std::string what;
    in >> what;
    if (what == "routine") {
      std::string label, distance;
      int frame = 0;
      in >> label;
      routine = &out.routines[label];
      in >> routine->level >> distance >> frame >> routine->link;
    } else if (what == "param" && routine != nullptr) {
      std::string name, how;
      in >> name >> how;
      Variable v;
      v.name = name;
      v.byReference = how == "var";
      in >> v.offset;
      v.type = typeRef(in);
      routine->variables.push_back(v);
    } else if (what == "local" && routine != nullptr) {
      routine->variables.push_back(variable(in, true));
    } else if (what == "global") {
      out.globals.push_back(variable(in, false));
    } else if (what == "type") {
      type(in);
    } else if (what == "field" && record != nullptr) {
      Field f;
      in >> f.name >> f.offset;
      f.type = typeRef(in);
      record->fields.push_back(f);
    }
  }
};

}  // namespace

Symbols readSymbols(const DebugInfo& info, const SearchDirs& dirs) {
  Symbols s;
  s.types.resize(1);
  if (!info.table) return s;
  for (const std::string& file : info.table->files) {
    std::string stem = file.substr(0, file.rfind('.'));
    std::optional<std::filesystem::path> p = findFile(dirs, stem + ".sym");
    if (!p) continue;
    std::ifstream in(*p);
    if (!in) continue;
    Reader r{s, static_cast<int>(s.types.size()) - 1};
    std::string text;
    while (std::getline(in, text)) {
      if (!text.empty() && text.back() == '\r') text.pop_back();
      r.line(text);
    }
    if (s.types.size() < static_cast<std::size_t>(r.base + r.highest + 1))
      s.types.resize(static_cast<std::size_t>(r.base + r.highest + 1));
  }
  return s;
}

int sizeOf(const Symbols& s, int type) {
  if (type <= 0 || static_cast<std::size_t>(type) >= s.types.size()) return 0;
  const SymType& t = s.types[static_cast<std::size_t>(type)];
  switch (t.kind) {
    case Kind::subrange: return sizeOf(s, t.target);
    case Kind::string: return t.size + 2;
    case Kind::pointer: return 4;
    case Kind::array: return (t.high - t.low + 1) * sizeOf(s, t.target);
    default: return t.size;
  }
}

}  // namespace dosrun
