#include "omf_reader.h"

#include <algorithm>
#include <array>
#include <map>

#include "link_limits.h"
#include "omf/omf.h"
#include "record_cursor.h"

namespace tlink {

namespace {

// Where the bytes of the last LEDATA or LIDATA record went, so that the
// fixups of the following FIXUPP records find their locations.
struct LastData {
  bool valid = false;
  bool iterated = false;
  std::uint16_t segment = 0;
  std::uint32_t offset = 0;
  std::uint32_t length = 0;  // LEDATA: bytes in the record
  // LIDATA: each leaf block (by its offset in the record's data field) with
  // its length and every offset in the segment where a copy of it went.
  struct Leaf {
    std::uint32_t length = 0;
    std::vector<std::uint32_t> copies;
  };
  std::map<std::uint32_t, Leaf> leaves;
};

// One repeat block of an iterated data record, read before anything is
// expanded: a leaf of bytes (by their place in the record's data field) or
// nested blocks, of which only those that hold data are kept.
struct IteratedBlock {
  std::uint32_t repeat = 0;
  std::uint64_t size = 0;  // bytes of all its copies, at most iteratedSizeCap
  bool leaf = false;
  std::uint32_t leafAt = 0;
  std::uint8_t leafLength = 0;
  std::vector<IteratedBlock> inner;
};

// Above any segment's length; sizes are held at it so that the products of
// repeat counts cannot overflow.
constexpr std::uint64_t iteratedSizeCap = std::uint64_t{1} << 32;

struct ModuleReader {
  ModuleReader(const std::string& o, ReadTotals& t) : origin(o), totals(t) { module.origin = o; }

  const std::string& origin;
  ReadTotals& totals;
  ObjectModule module;
  std::vector<std::string> names{""};  // LNAMES, 1-based
  LastData last;
  std::array<std::optional<MethodRef>, 4> frameThreads, targetThreads;

  void record(RecordCursor& c, std::uint8_t type);
  void lnames(RecordCursor& c);
  void segdef(RecordCursor& c);
  void grpdef(RecordCursor& c);
  void extdef(RecordCursor& c);
  void pubdef(RecordCursor& c);
  void ledata(RecordCursor& c);
  void lidata(RecordCursor& c);
  void fixupp(RecordCursor& c, std::uint32_t fileOffset);
  void modend(RecordCursor& c);
  void linnum(RecordCursor& c);
  void coment(RecordCursor& c);
  std::uint16_t segmentIndex(RecordCursor& c);

  const std::string& nameAt(RecordCursor& c);
  SegmentDef& dataSegment(RecordCursor& c, std::uint16_t* index);
  IteratedBlock iteratedBlock(RecordCursor& c, std::size_t dataField, int depth);
  std::uint32_t expandBlock(const IteratedBlock& b, std::span<const std::uint8_t> field, SegmentDef& seg,
                            std::uint32_t at);
  void addFixup(const Fixup& f);
  void thread(RecordCursor& c, std::uint8_t head);
  void explicitFixup(RecordCursor& c, std::uint8_t head, std::uint32_t fileOffset);
  MethodRef frameMethod(RecordCursor& c, std::uint8_t m);
  MethodRef targetMethod(RecordCursor& c, std::uint8_t m);
  void checkDatum(RecordCursor& c, const MethodRef& r, bool isFrame);
  void placeFixup(RecordCursor& c, Fixup f, std::uint32_t recordPos);
};

const std::string& ModuleReader::nameAt(RecordCursor& c) {
  std::uint16_t i = c.index();
  if (i == 0 || i >= names.size()) c.bad("name index " + std::to_string(i) + " undefined");
  return names[i];
}

// A definition beyond what an index field can reach: `defined` counts those
// made before it.
void checkIndexable(RecordCursor& c, std::size_t defined, const char* what) {
  if (defined >= maxIndex) c.bad("more than " + std::to_string(maxIndex) + " " + what);
}

void ModuleReader::lnames(RecordCursor& c) {
  while (!c.atEnd()) {
    checkIndexable(c, names.size() - 1, "names");
    names.push_back(c.name());
  }
}

Align alignOf(RecordCursor& c, unsigned a) {
  switch (a) {
    case 1: return Align::byte;
    case 2: return Align::word;
    case 3: return Align::para;
    case 4: return Align::page;
    case 5: return Align::dword;
    case 0: c.bad("absolute segments are not supported");
    default: c.bad("invalid segment alignment " + std::to_string(a));
  }
}

Combine combineOf(RecordCursor& c, unsigned k) {
  switch (k) {
    case 0: return Combine::privateSeg;
    case 2: case 4: case 7: return Combine::publicSeg;
    case 5: return Combine::stack;
    case 6: return Combine::common;
    default: c.bad("invalid combine type " + std::to_string(k));
  }
}

void ModuleReader::segdef(RecordCursor& c) {
  checkIndexable(c, module.segments.size(), "segments");
  std::uint8_t acbp = c.u8();
  SegmentDef s;
  s.align = alignOf(c, acbp >> 5);
  s.combine = combineOf(c, (acbp >> 2) & 7);
  s.length = c.offset();
  if (acbp & 2) {
    if (s.length != 0 || c.wide()) c.bad("segment of 4 GiB or a length beside the big bit");
    s.length = 0x10000;
  }
  s.name = nameAt(c);
  s.className = nameAt(c);
  c.index();  // overlay name, unused
  if (s.length > segmentLimit)
    fail(origin + ": segment " + s.name + " exceeds 64 KiB (" + std::to_string(s.length) + " bytes)");
  module.segments.push_back(std::move(s));
}

void ModuleReader::grpdef(RecordCursor& c) {
  checkIndexable(c, module.groups.size(), "groups");
  GroupDef g;
  g.name = nameAt(c);
  while (!c.atEnd()) {
    if (c.u8() != 0xFF) c.bad("group component other than a segment index");
    std::uint16_t s = c.index();
    if (s == 0 || s > module.segments.size()) c.bad("group names an undefined segment");
    g.segments.push_back(static_cast<std::uint16_t>(s - 1));
  }
  module.groups.push_back(std::move(g));
}

void ModuleReader::extdef(RecordCursor& c) {
  while (!c.atEnd()) {
    checkIndexable(c, module.externs.size(), "external symbols");
    module.externs.push_back(c.name());
    c.index();  // type index
  }
}

void ModuleReader::pubdef(RecordCursor& c) {
  PublicDef base;
  base.group = c.index();
  base.segment = c.index();
  if (base.group > module.groups.size()) c.bad("public names an undefined group");
  if (base.segment > module.segments.size()) c.bad("public names an undefined segment");
  if (base.segment == 0) base.frame = c.u16();
  while (!c.atEnd()) {
    PublicDef p = base;
    p.name = c.name();
    p.offset = c.offset();
    c.index();  // type index
    module.publics.push_back(std::move(p));
  }
}

SegmentDef& ModuleReader::dataSegment(RecordCursor& c, std::uint16_t* index) {
  std::uint16_t i = c.index();
  if (i == 0 || i > module.segments.size()) c.bad("data for an undefined segment");
  *index = static_cast<std::uint16_t>(i - 1);
  SegmentDef& s = module.segments[*index];
  if (!s.hasData) {
    totals.dataBytes += s.length;
    if (totals.dataBytes > maxLinkData)
      fail(origin + ": the segment data of the modules exceed " + std::to_string(maxLinkData >> 20) + " MiB");
    s.bytes.assign(s.length, 0);
  }
  s.hasData = true;
  return s;
}

void ModuleReader::ledata(RecordCursor& c) {
  last = LastData{};
  SegmentDef& s = dataSegment(c, &last.segment);
  last.offset = c.offset();
  auto data = c.rest();
  if (last.offset > s.length || s.length - last.offset < data.size())
    c.bad("data beyond the end of segment " + s.name);
  std::copy(data.begin(), data.end(), s.bytes.begin() + last.offset);
  last.length = static_cast<std::uint32_t>(data.size());
  last.valid = true;
  s.dataEnd = std::max(s.dataEnd, last.offset + last.length);
}

// Reads one repeat block and what it nests, and works out the bytes of all
// its copies, so that its size is checked before anything is expanded.
IteratedBlock ModuleReader::iteratedBlock(RecordCursor& c, std::size_t dataField, int depth) {
  if (depth > maxIteratedNesting)
    c.bad("iterated data nested more than " + std::to_string(maxIteratedNesting) + " levels deep");
  IteratedBlock b;
  b.repeat = c.offset();
  std::uint16_t blocks = c.u16();
  std::uint64_t once = 0;
  if (blocks == 0) {
    b.leaf = true;
    b.leafLength = c.u8();
    b.leafAt = static_cast<std::uint32_t>(c.pos() - dataField);
    c.skip(b.leafLength);
    last.leaves[b.leafAt].length = b.leafLength;
    once = b.leafLength;
  }
  for (std::uint16_t i = 0; i < blocks; ++i) {
    IteratedBlock inner = iteratedBlock(c, dataField, depth + 1);
    once = std::min(once + inner.size, iteratedSizeCap);
    if (inner.size != 0) b.inner.push_back(std::move(inner));
  }
  b.size = std::min(once * b.repeat, iteratedSizeCap);
  return b;
}

// Writes the copies of a block that holds data at segment offset `at`;
// returns the offset after them.
std::uint32_t ModuleReader::expandBlock(const IteratedBlock& b, std::span<const std::uint8_t> field,
                                        SegmentDef& seg, std::uint32_t at) {
  LastData::Leaf* leaf = b.leaf ? &last.leaves.at(b.leafAt) : nullptr;
  for (std::uint32_t r = 0; r < b.repeat; ++r) {
    if (!leaf) {
      for (const IteratedBlock& inner : b.inner) at = expandBlock(inner, field, seg, at);
      continue;
    }
    std::copy_n(field.begin() + b.leafAt, b.leafLength, seg.bytes.begin() + at);
    leaf->copies.push_back(at);
    at += b.leafLength;
  }
  return at;
}

void ModuleReader::lidata(RecordCursor& c) {
  last = LastData{};
  SegmentDef& s = dataSegment(c, &last.segment);
  last.offset = c.offset();
  last.iterated = true;
  if (last.offset > s.length) c.bad("data beyond the end of segment " + s.name);
  std::size_t dataField = c.pos();
  std::span<const std::uint8_t> field = c.rest();
  std::vector<IteratedBlock> blocks;
  std::uint64_t size = 0;
  while (!c.atEnd()) {
    IteratedBlock b = iteratedBlock(c, dataField, 1);
    size = std::min(size + b.size, iteratedSizeCap);
    if (b.size != 0) blocks.push_back(std::move(b));
  }
  if (size > s.length - last.offset) c.bad("iterated data beyond the end of segment " + s.name);
  totals.iteratedBytes += size;
  if (totals.iteratedBytes > maxLinkData)
    fail(origin + ": the iterated data of the modules expand to more than " + std::to_string(maxLinkData >> 20) +
         " MiB");
  std::uint32_t at = last.offset;
  for (const IteratedBlock& b : blocks) at = expandBlock(b, field, s, at);
  last.valid = true;
  s.dataEnd = std::max(s.dataEnd, at);
}

void ModuleReader::checkDatum(RecordCursor& c, const MethodRef& r, bool isFrame) {
  std::size_t limit = 0;
  switch (r.method) {
    case method::segment: limit = module.segments.size(); break;
    case method::group: limit = module.groups.size(); break;
    case method::external: limit = module.externs.size(); break;
    default: return;
  }
  if (r.datum == 0 || r.datum > limit)
    c.bad(std::string(isFrame ? "frame" : "target") + " index " + std::to_string(r.datum) +
          " undefined");
}

MethodRef ModuleReader::frameMethod(RecordCursor& c, std::uint8_t m) {
  MethodRef r{m, 0};
  if (m <= method::external) r.datum = c.index();
  else if (m == method::frameNumber) r.datum = c.u16();
  else if (m > method::target) c.bad("invalid frame method F" + std::to_string(m));
  checkDatum(c, r, true);
  return r;
}

MethodRef ModuleReader::targetMethod(RecordCursor& c, std::uint8_t m) {
  MethodRef r{static_cast<std::uint8_t>(m & 3), 0};
  r.datum = r.method == method::frameNumber ? c.u16() : c.index();
  checkDatum(c, r, false);
  return r;
}

void ModuleReader::thread(RecordCursor& c, std::uint8_t head) {
  std::uint8_t m = (head >> 2) & 7, n = head & 3;
  if (head & 0x40) frameThreads[n] = frameMethod(c, m);
  else targetThreads[n] = targetMethod(c, m);
}

Location locationOf(RecordCursor& c, unsigned code) {
  switch (code) {
    case 0: return Location::lowByte;
    case 1: case 5: return Location::offset;
    case 2: return Location::base;
    case 3: return Location::pointer;
    case 4: return Location::highByte;
    case 9: case 13: return Location::offset32;
    default: c.bad("unsupported fixup location type " + std::to_string(code));
  }
}

std::uint32_t locationSize(Location l) {
  switch (l) {
    case Location::lowByte: case Location::highByte: return 1;
    case Location::offset: case Location::base: return 2;
    case Location::pointer: case Location::offset32: return 4;
  }
  return 0;
}

void ModuleReader::explicitFixup(RecordCursor& c, std::uint8_t head, std::uint32_t fileOffset) {
  Fixup f;
  f.recordOffset = fileOffset;
  f.segmentRelative = (head & 0x40) != 0;
  f.location = locationOf(c, (head >> 2) & 0xF);
  std::uint32_t pos = static_cast<std::uint32_t>(((head & 3) << 8) | c.u8());
  std::uint8_t fix = c.u8();
  std::uint8_t frame = (fix >> 4) & 7, target = fix & 3;
  if (fix & 0x80) {
    if (!frameThreads[frame & 3]) c.bad("fixup uses an undefined frame thread");
    f.frame = *frameThreads[frame & 3];
  } else {
    f.frame = frameMethod(c, frame);
  }
  if (fix & 0x08) {
    if (!targetThreads[target]) c.bad("fixup uses an undefined target thread");
    f.target = *targetThreads[target];
  } else {
    f.target = targetMethod(c, target);
  }
  if (!(fix & 0x04)) f.displacement = static_cast<std::int32_t>(c.offset());
  placeFixup(c, f, pos);
}

// Turns a location given relative to the last data record into one or more
// offsets in the module's segment contribution.
void ModuleReader::placeFixup(RecordCursor& c, Fixup f, std::uint32_t pos) {
  if (!last.valid) c.bad("fixup without a preceding data record");
  std::uint32_t size = locationSize(f.location);
  f.segment = last.segment;
  if (!last.iterated) {
    if (pos + size > last.length) c.bad("fixup location outside its data record");
    f.offset = last.offset + pos;
    addFixup(f);
    return;
  }
  auto it = last.leaves.upper_bound(pos);
  if (it == last.leaves.begin() || pos + size > std::prev(it)->first + std::prev(it)->second.length)
    c.bad("fixup location outside the data of its iterated record");
  --it;
  for (std::uint32_t copy : it->second.copies) {
    f.offset = copy + (pos - it->first);
    addFixup(f);
  }
}

void ModuleReader::addFixup(const Fixup& f) {
  if (++totals.fixups > maxLinkFixups)
    fail(origin + ": the modules hold more than " + std::to_string(maxLinkFixups) + " fixups");
  module.fixups.push_back(f);
}

void ModuleReader::fixupp(RecordCursor& c, std::uint32_t fileOffset) {
  while (!c.atEnd()) {
    std::uint8_t head = c.u8();
    if (head & 0x80) explicitFixup(c, head, fileOffset);
    else thread(c, head);
  }
}

void ModuleReader::modend(RecordCursor& c) {
  std::uint8_t type = c.u8();
  if (!(type & 0x40)) return;
  std::uint8_t end = c.u8();
  if (end & 0x88) c.bad("start address given through a thread");
  StartAddress s;
  s.frame = frameMethod(c, (end >> 4) & 7);
  if (s.frame.method == method::location) c.bad("start address with a location frame");
  s.target = targetMethod(c, end & 3);
  if (!(end & 0x04)) s.displacement = static_cast<std::int32_t>(c.offset());
  module.start = s;
}

std::uint16_t ModuleReader::segmentIndex(RecordCursor& c) {
  std::uint16_t seg = c.index();
  if (seg == 0 || seg > module.segments.size()) c.bad("segment index out of range");
  return static_cast<std::uint16_t>(seg - 1);
}

void ModuleReader::linnum(RecordCursor& c) {
  c.index();  // the base group: lines count from the segment
  std::uint16_t seg = segmentIndex(c);
  while (!c.atEnd()) {
    LineNumber l;
    l.segment = seg;
    l.line = c.u16();
    l.offset = c.offset();
    module.lines.push_back(l);
  }
}

void ModuleReader::coment(RecordCursor& c) {
  std::span<const std::uint8_t> text = c.rest();
  const std::string_view sign = omf::kExtentSignature;
  bool extents = text.size() >= 2 + sign.size() && text[1] == omf::kExtentComment &&
                 std::equal(sign.begin(), sign.end(), text.begin() + 2);
  if (!extents) return;  // other comments mean nothing to this linker
  c.skip(2 + sign.size());
  while (!c.atEnd()) {
    ProcExtent p;
    p.segment = segmentIndex(c);
    p.start = c.u16();
    p.length = c.u16();
    p.far = (c.u8() & 1) != 0;
    p.name = c.name();
    module.procs.push_back(std::move(p));
  }
}

void ModuleReader::record(RecordCursor& c, std::uint8_t type) {
  switch (type & 0xFE) {
    case omf::THEADR: case 0x82: module.name = c.name(); break;
    case omf::LNAMES: case 0xCA: lnames(c); break;
    case omf::SEGDEF: segdef(c); break;
    case omf::GRPDEF: grpdef(c); break;
    case omf::EXTDEF: extdef(c); break;
    case omf::PUBDEF: pubdef(c); break;
    case omf::LEDATA: ledata(c); break;
    case omf::LIDATA: lidata(c); break;
    case omf::MODEND: modend(c); break;
    case omf::COMENT: coment(c); break;
    case omf::LINNUM: linnum(c); break;
    case 0x8E: case 0xC4: case 0xCC: case 0xCE: break;
    default: c.bad("unsupported record type");
  }
}

void checkSum(std::span<const std::uint8_t> whole, RecordCursor& c) {
  if (whole.back() == 0) return;  // many tools write no checksum
  std::uint8_t sum = 0;
  for (std::uint8_t b : whole) sum = static_cast<std::uint8_t>(sum + b);
  if (sum != 0) c.bad("checksum mismatch");
}

}  // namespace

ObjectModule readObjectModule(std::span<const std::uint8_t> file, std::size_t start,
                              const std::string& origin, ReadTotals& totals, std::size_t* end) {
  ModuleReader r(origin, totals);
  std::size_t pos = start;
  bool first = true;
  for (;;) {
    if (pos > file.size() || file.size() - pos < 3) {
      RecordCursor at({}, origin, pos < file.size() ? file[pos] : 0, pos);
      at.bad(pos >= file.size() ? "file ends before MODEND" : "truncated record header");
    }
    std::uint8_t type = file[pos];
    std::size_t length = file[pos + 1] | (file[pos + 2] << 8);
    RecordCursor header({}, origin, type, pos);
    if (length == 0 || file.size() - pos - 3 < length) header.bad("record runs past the end of the file");
    if (first && (type & 0xFE) != omf::THEADR && type != 0x82) header.bad("module does not start with THEADR");
    first = false;
    auto whole = file.subspan(pos, 3 + length);
    RecordCursor c(whole.subspan(3, length - 1), origin, type, pos);
    checkSum(whole, c);
    if ((type & 0xFE) == omf::FIXUPP) r.fixupp(c, static_cast<std::uint32_t>(pos));
    else r.record(c, type);
    pos += 3 + length;
    if ((type & 0xFE) == omf::MODEND) break;
  }
  if (end) *end = pos;
  return std::move(r.module);
}

}  // namespace tlink
