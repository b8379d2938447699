// The OMF object module of a finished assembly: THEADR, LNAMES, SEGDEF,
// GRPDEF, EXTDEF, PUBDEF, LEDATA with their FIXUPP records, LINNUM and the
// procedure extents of a module with line records, and MODEND.
// Fixups keep the displacement in the data bytes and name no displacement
// of their own, as Microsoft's and NASM's objects do.
#include <algorithm>
#include <map>
#include <tuple>

#include "asm.h"
#include "omf/omf.h"

namespace tasm {

namespace {

constexpr std::size_t kDataChunk = 1024;
constexpr std::size_t kNameRecordLimit = 1000;

class Record {
 public:
  explicit Record(std::uint8_t type) : type_(type) {}
  void byte(unsigned b) { body_.push_back(static_cast<std::uint8_t>(b)); }
  void word(unsigned w) {
    byte(w & 0xFF);
    byte((w >> 8) & 0xFF);
  }
  void index(int i) {
    if (i >= 0x80) byte(0x80 | (i >> 8));
    byte(static_cast<unsigned>(i) & 0xFF);
  }
  void name(const std::string& s) {
    byte(static_cast<unsigned>(std::min<std::size_t>(s.size(), 255)));
    body_.insert(body_.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(s.size(), 255)));
  }
  std::size_t size() const { return body_.size(); }
  bool empty() const { return body_.empty(); }
  void appendTo(std::vector<std::uint8_t>& out) const {
    std::size_t start = out.size();
    std::size_t len = body_.size() + 1;
    out.push_back(type_);
    out.push_back(static_cast<std::uint8_t>(len & 0xFF));
    out.push_back(static_cast<std::uint8_t>(len >> 8));
    out.insert(out.end(), body_.begin(), body_.end());
    out.push_back(omf::checksum(out.data() + start, out.size() - start));
  }

 private:
  std::uint8_t type_;
  std::vector<std::uint8_t> body_;
};

// Name indexes of LNAMES: 1 is the empty name.
class NameList {
 public:
  int indexOf(const std::string& s) {
    auto it = index_.find(s);
    if (it != index_.end()) return it->second;
    names_.push_back(s);
    return index_[s] = static_cast<int>(names_.size());
  }
  void write(std::vector<std::uint8_t>& out) const {
    Record r(omf::LNAMES);
    for (const std::string& n : names_) {
      if (r.size() > kNameRecordLimit) {
        r.appendTo(out);
        r = Record(omf::LNAMES);
      }
      r.name(n);
    }
    r.appendTo(out);
  }

 private:
  std::vector<std::string> names_;
  std::map<std::string, int> index_;
};

void segdefs(const Assembler& a, NameList& names, std::vector<Record>& out) {
  for (const Segment& s : a.segments) {
    Record r(omf::SEGDEF);
    bool big = s.size >= 0x10000;
    r.byte(static_cast<unsigned>((s.align << 5) | (s.combine << 2) | (big ? 2 : 0)));
    r.word(big ? 0 : s.size);
    r.index(names.indexOf(s.name));
    r.index(names.indexOf(s.cls));
    r.index(1);
    out.push_back(std::move(r));
  }
  for (const Group& g : a.groups) {
    Record r(omf::GRPDEF);
    r.index(names.indexOf(g.name));
    for (int seg : g.segments) {
      r.byte(0xFF);
      r.index(seg + 1);
    }
    out.push_back(std::move(r));
  }
}

void externs(const Assembler& a, std::vector<std::uint8_t>& out) {
  if (a.externs.empty()) return;
  Record r(omf::EXTDEF);
  for (const std::string& n : a.externs) {
    if (r.size() > kNameRecordLimit) {
      r.appendTo(out);
      r = Record(omf::EXTDEF);
    }
    r.name(n);
    r.index(0);
  }
  r.appendTo(out);
}

struct Public {
  int segment;  // -1 for a number
  std::uint32_t offset;
  std::string name;
  bool operator<(const Public& o) const {
    return std::tie(segment, offset, name) < std::tie(o.segment, o.offset, o.name);
  }
};

void publics(const Assembler& a, std::vector<std::uint8_t>& out) {
  std::vector<Public> list;
  for (const auto& [name, s] : a.symbols) {
    if (!s.isPublic || (s.kind != SymKind::Label && s.kind != SymKind::Equ)) continue;
    int seg = s.value.base == Base::Segment ? s.value.index : -1;
    list.push_back({seg, static_cast<std::uint32_t>(s.value.num) & 0xFFFF, name});
  }
  std::sort(list.begin(), list.end());
  for (std::size_t i = 0; i < list.size();) {
    int seg = list[i].segment;
    Record r(omf::PUBDEF);
    int group = seg >= 0 ? a.segments[static_cast<std::size_t>(seg)].group : -1;
    r.index(group + 1);
    r.index(seg + 1);
    if (seg < 0) r.word(0);
    for (; i < list.size() && list[i].segment == seg && r.size() < kNameRecordLimit; ++i) {
      r.name(list[i].name);
      r.word(list[i].offset);
      r.index(0);
    }
    r.appendTo(out);
  }
}

int fixupWidth(const Fixup& f) {
  switch (f.loc) {
    case Fixup::LowByte: return 1;
    case Fixup::Offset:
    case Fixup::BaseLoc: return 2;
    case Fixup::Pointer: return 4;
  }
  return 2;
}

int method(Base b) { return b == Base::Segment ? 0 : b == Base::Group ? 1 : 2; }

void fixupEntry(Record& r, const Fixup& f, std::uint32_t chunkStart) {
  std::uint32_t off = f.offset - chunkStart;
  r.byte(0x80 | (f.selfRelative ? 0 : 0x40) | (static_cast<unsigned>(f.loc) << 2) | (off >> 8));
  r.byte(off & 0xFF);
  int frame = f.frame == Base::None ? 5 : method(f.frame);
  r.byte(static_cast<unsigned>((frame << 4) | 0x04 | method(f.target)));
  if (frame < 4) r.index(f.frameIndex + 1);
  r.index(f.targetIndex + 1);
}

// The end of the chunk that starts at `start`: at most 1 KiB of defined
// bytes, never cutting through a fixup.
std::uint32_t chunkEnd(const Segment& s, std::uint32_t start, std::size_t& fix) {
  std::uint32_t end = start;
  while (end < s.size && s.filled[end] && end - start < kDataChunk) ++end;
  for (std::size_t k = fix; k < s.fixups.size() && s.fixups[k].offset < end; ++k) {
    std::uint32_t last = s.fixups[k].offset + static_cast<std::uint32_t>(fixupWidth(s.fixups[k]));
    if (last > end) end = s.fixups[k].offset;
  }
  return end;
}

void segmentData(const Assembler& a, std::size_t index, std::vector<std::uint8_t>& out) {
  Segment s = a.segments[index];
  s.filled.resize(s.size, 0);
  s.bytes.resize(s.size, 0);
  std::stable_sort(s.fixups.begin(), s.fixups.end(), [](const Fixup& x, const Fixup& y) { return x.offset < y.offset; });
  std::size_t fix = 0;
  std::uint32_t pos = 0;
  while (pos < s.size) {
    if (!s.filled[pos]) {
      ++pos;
      continue;
    }
    std::uint32_t end = chunkEnd(s, pos, fix);
    Record data(omf::LEDATA);
    data.index(static_cast<int>(index) + 1);
    data.word(pos);
    for (std::uint32_t i = pos; i < end; ++i) data.byte(s.bytes[i]);
    data.appendTo(out);
    Record fixups(omf::FIXUPP);
    for (; fix < s.fixups.size() && s.fixups[fix].offset < end; ++fix) fixupEntry(fixups, s.fixups[fix], pos);
    if (!fixups.empty()) fixups.appendTo(out);
    pos = end;
  }
}

void modend(const Assembler& a, std::vector<std::uint8_t>& out) {
  Record r(omf::MODEND);
  if (!a.hasStart) {
    r.byte(0x00);
  } else {
    r.byte(0xC1);
    r.byte(0x00);  // frame by segment index, target by segment index with displacement
    r.index(a.start.index + 1);
    r.index(a.start.index + 1);
    r.word(static_cast<unsigned>(a.start.num) & 0xFFFF);
  }
  r.appendTo(out);
}

// The line records of each segment as LINNUM records (line number, offset
// pairs), and the procedure extents in a comment of class kExtentComment
// after its signature: per procedure its segment index, start and length words, a byte with
// bit 0 set for FAR, and its name.
void lineNumbers(const Assembler& a, std::vector<std::uint8_t>& out) {
  std::vector<std::vector<const LineRecord*>> bySegment(a.segments.size());
  for (const LineRecord& l : a.lineRecords) bySegment[static_cast<std::size_t>(l.segment)].push_back(&l);
  for (std::size_t seg = 0; seg < a.segments.size(); ++seg) {
    if (bySegment[seg].empty()) continue;
    Record r(omf::LINNUM);
    auto startRecord = [&] {
      r = Record(omf::LINNUM);
      r.index(a.segments[seg].group + 1);
      r.index(static_cast<int>(seg) + 1);
    };
    startRecord();
    for (const LineRecord* l : bySegment[seg]) {
      if (r.size() > kNameRecordLimit) {
        r.appendTo(out);
        startRecord();
      }
      r.word(l->line);
      r.word(l->offset);
    }
    r.appendTo(out);
  }
  Record c(omf::COMENT);
  auto startComment = [&] {
    c = Record(omf::COMENT);
    c.byte(0x40);  // not for listing
    c.byte(omf::kExtentComment);
    for (char ch : omf::kExtentSignature) c.byte(static_cast<unsigned char>(ch));
  };
  startComment();
  for (const ProcExtent& p : a.procExtents) {
    if (c.size() > kNameRecordLimit) {
      c.appendTo(out);
      startComment();
    }
    c.index(p.segment + 1);
    c.word(p.start);
    c.word(p.end - p.start);
    c.byte(p.far ? 1 : 0);
    c.name(p.name);
  }
  if (c.size() > 2 + omf::kExtentSignature.size()) c.appendTo(out);
}

}  // namespace

std::vector<std::uint8_t> objectModule(const Assembler& a) {
  std::vector<std::uint8_t> out;
  Record header(omf::THEADR);
  bool lines = !a.debugSource.empty() || !a.lineRecords.empty();
  header.name(a.debugSource.empty() ? a.moduleName : objectName(a.debugSource));
  header.appendTo(out);
  NameList names;
  names.indexOf("");
  std::vector<Record> defs;
  segdefs(a, names, defs);
  names.write(out);
  for (const Record& r : defs) r.appendTo(out);
  externs(a, out);
  publics(a, out);
  for (std::size_t i = 0; i < a.segments.size(); ++i) segmentData(a, i, out);
  if (lines) lineNumbers(a, out);
  modend(a, out);
  return out;
}

}  // namespace tasm
