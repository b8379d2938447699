// Encoding of the line table (little-endian):
//   "TLNT", version word 1, then four counted lists, each a double-word count:
//   files     name (length byte, bytes)
//   routines  segment, offset, length words, flags byte (bit 0 FAR),
//             file word, name
//   lines     segment, offset, line, file words
//   publics   segment, offset words, name
//   and last a double word with the table's whole size (trailer included)
//   and "TLNT" again, so that a reader finds the table from the file's end.
#include "line_table.h"

#include <algorithm>
#include <cstring>

namespace lines {

namespace {

constexpr char kMagic[4] = {'T', 'L', 'N', 'T'};
constexpr std::uint16_t kVersion = 1;
constexpr std::size_t kTrailer = 8;

struct Writer {
  std::vector<std::uint8_t> out;
  void byte(unsigned b) { out.push_back(static_cast<std::uint8_t>(b)); }
  void word(unsigned w) {
    byte(w & 0xFF);
    byte((w >> 8) & 0xFF);
  }
  void dword(std::uint32_t d) {
    word(d & 0xFFFF);
    word(d >> 16);
  }
  void name(const std::string& s) {
    std::size_t n = std::min<std::size_t>(s.size(), 255);
    byte(static_cast<unsigned>(n));
    out.insert(out.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
  }
  void address(const Address& a) {
    word(a.segment);
    word(a.offset);
  }
  void magic() { out.insert(out.end(), kMagic, kMagic + 4); }
};

struct Reader {
  std::span<const std::uint8_t> in;
  std::size_t pos = 0;
  bool ok = true;
  bool need(std::size_t n) {
    if (in.size() - pos < n) ok = false;
    return ok;
  }
  unsigned byte() { return need(1) ? in[pos++] : 0; }
  unsigned word() {
    unsigned lo = byte();
    return lo | (byte() << 8);
  }
  std::uint32_t dword() {
    std::uint32_t lo = word();
    return lo | (static_cast<std::uint32_t>(word()) << 16);
  }
  std::string name() {
    std::size_t n = byte();
    if (!need(n)) return {};
    std::string s(reinterpret_cast<const char*>(in.data() + pos), n);
    pos += n;
    return s;
  }
  Address address() {
    auto seg = static_cast<std::uint16_t>(word());
    return {seg, static_cast<std::uint16_t>(word())};
  }
};

template <class T>
const T* lastAtOrBefore(const std::vector<T>& list, std::uint32_t at, auto startOf) {
  auto it = std::upper_bound(list.begin(), list.end(), at,
                             [&](std::uint32_t x, const T& e) { return x < startOf(e); });
  return it == list.begin() ? nullptr : &*std::prev(it);
}

}  // namespace

std::vector<std::uint8_t> encode(const LineTable& t) {
  Writer w;
  w.magic();
  w.word(kVersion);
  w.dword(static_cast<std::uint32_t>(t.files.size()));
  for (const std::string& f : t.files) w.name(f);
  w.dword(static_cast<std::uint32_t>(t.routines.size()));
  for (const Routine& r : t.routines) {
    w.address(r.start);
    w.word(r.length);
    w.byte(r.far ? 1 : 0);
    w.word(r.file);
    w.name(r.name);
  }
  w.dword(static_cast<std::uint32_t>(t.lines.size()));
  for (const Line& l : t.lines) {
    w.address(l.at);
    w.word(l.line);
    w.word(l.file);
  }
  w.dword(static_cast<std::uint32_t>(t.publics.size()));
  for (const Public& p : t.publics) {
    w.address(p.at);
    w.name(p.name);
  }
  w.dword(static_cast<std::uint32_t>(w.out.size() + kTrailer));
  w.magic();
  return w.out;
}

std::optional<LineTable> decode(std::span<const std::uint8_t> file) {
  if (file.size() < kTrailer || std::memcmp(file.data() + file.size() - 4, kMagic, 4) != 0) return std::nullopt;
  const std::uint8_t* s = file.data() + file.size() - kTrailer;
  std::uint32_t size = s[0] | (s[1] << 8) | (s[2] << 16) | (static_cast<std::uint32_t>(s[3]) << 24);
  if (size < kTrailer + 6 || size > file.size()) return std::nullopt;
  Reader r{file.subspan(file.size() - size, size - kTrailer)};
  if (std::memcmp(r.in.data(), kMagic, 4) != 0) return std::nullopt;
  r.pos = 4;
  if (r.word() != kVersion) return std::nullopt;
  LineTable t;
  for (std::uint32_t n = r.dword(); r.ok && n > 0; --n) t.files.push_back(r.name());
  for (std::uint32_t n = r.dword(); r.ok && n > 0; --n) {
    Routine x;
    x.start = r.address();
    x.length = static_cast<std::uint16_t>(r.word());
    x.far = (r.byte() & 1) != 0;
    x.file = static_cast<std::uint16_t>(r.word());
    x.name = r.name();
    t.routines.push_back(std::move(x));
  }
  for (std::uint32_t n = r.dword(); r.ok && n > 0; --n) {
    Line l;
    l.at = r.address();
    l.line = static_cast<std::uint16_t>(r.word());
    l.file = static_cast<std::uint16_t>(r.word());
    t.lines.push_back(l);
  }
  for (std::uint32_t n = r.dword(); r.ok && n > 0; --n) {
    Address a = r.address();
    t.publics.push_back({a, r.name()});
  }
  if (!r.ok || r.pos != r.in.size()) return std::nullopt;
  for (const Routine& x : t.routines)
    if (x.file >= t.files.size()) return std::nullopt;
  for (const Line& l : t.lines)
    if (l.file >= t.files.size()) return std::nullopt;
  return t;
}

const Routine* routineAt(const LineTable& t, std::uint32_t at) {
  const Routine* r = lastAtOrBefore(t.routines, at, [](const Routine& x) { return x.start.linear(); });
  return r && at < r->start.linear() + r->length ? r : nullptr;
}

const Line* lineAt(const LineTable& t, std::uint32_t at) {
  const Routine* r = routineAt(t, at);
  const Line* l = lastAtOrBefore(t.lines, at, [](const Line& x) { return x.at.linear(); });
  if (!r || (l && l->at.linear() >= r->start.linear())) return l;
  // In a routine's entry code, before its first statement: that statement's
  // line (a line never reaches back into the routine before).
  const Line* next = l ? l + 1 : t.lines.data();
  bool inside = next != t.lines.data() + t.lines.size() && next->at.linear() < r->start.linear() + r->length;
  return inside ? next : nullptr;
}

const Public* publicNamed(const LineTable& t, const std::string& name) {
  for (const Public& p : t.publics)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace lines
