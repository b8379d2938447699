#include "fixups.h"

#include <cstdio>

#include "link_error.h"

namespace tlink {

namespace {

// A resolved address: its linear address in the image, the frame it is
// naturally addressed from, and whether that frame moves with the load address.
struct Place {
  std::int64_t linear = 0;
  std::uint16_t frame = 0;
  bool relocatable = true;
};

std::string hex4(std::uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04X", v & 0xFFFF);
  return buf;
}

Place symbolPlace(const Program& p, const std::string& name) {
  const Symbol& sym = p.publics.at(name);
  const PublicDef& d = *sym.def;
  if (d.segment == 0) return {d.frame * 16 + static_cast<std::int64_t>(d.offset), d.frame, false};
  const SegmentDef& seg = sym.module->segments[d.segment - 1];
  std::uint16_t frame = d.group ? p.groups[sym.module->groups[d.group - 1].linkGroup].frame
                                : p.segments[seg.linkSegment].frame;
  return {seg.base + static_cast<std::int64_t>(d.offset), frame, true};
}

Place methodPlace(const Program& p, const ObjectModule& m, const MethodRef& r) {
  switch (r.method) {
    case method::segment: {
      const SegmentDef& s = m.segments[r.datum - 1];
      return {s.base, p.segments[s.linkSegment].frame, true};
    }
    case method::group: {
      std::uint16_t frame = p.groups[m.groups[r.datum - 1].linkGroup].frame;
      return {frame * 16, frame, true};
    }
    case method::external: return symbolPlace(p, m.externs[r.datum - 1]);
    default: return {r.datum * 16, r.datum, false};
  }
}

std::string describe(const ObjectModule& m, const MethodRef& r) {
  switch (r.method) {
    case method::segment: return "segment " + m.segments[r.datum - 1].name;
    case method::group: return "group " + m.groups[r.datum - 1].name;
    case method::external: return "symbol " + m.externs[r.datum - 1];
    default: return "frame " + hex4(r.datum) + "h";
  }
}

struct FixupContext {
  const Program& program;
  const ObjectModule& module;
  const Fixup& fixup;
  std::vector<std::uint8_t>& image;
  std::vector<FarAddress>& relocations;
  const LinkSegment& segment;  // the segment holding the location
  std::uint32_t at;            // linear address of the location

  [[noreturn]] void overflow(const std::string& why) const {
    fail(module.origin + ": fixup overflow at " + segment.name + ":" +
         hex4(at - segment.frame * 16u) + "h to " + describe(module, fixup.target) + ": " + why);
  }
  std::uint32_t read(std::uint32_t pos, int bytes) const {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | image[pos + i];
    return v;
  }
  void write(std::uint32_t pos, int bytes, std::uint32_t v) const {
    for (int i = 0; i < bytes; ++i, v >>= 8) image[pos + i] = static_cast<std::uint8_t>(v);
  }
  void base(std::uint32_t pos, const Place& frame) const {
    write(pos, 2, read(pos, 2) + frame.frame);
    if (frame.relocatable)
      relocations.push_back({segment.frame, static_cast<std::uint16_t>(pos - segment.frame * 16u)});
  }
  void apply() const;
  std::int64_t offsetValue(const Place& frame, const Place& target, std::uint32_t size) const;
};

Place frameOf(const FixupContext& c) {
  const MethodRef& f = c.fixup.frame;
  if (f.method == method::location) return {c.segment.frame * 16, c.segment.frame, true};
  if (f.method == method::target) return methodPlace(c.program, c.module, c.fixup.target);
  return methodPlace(c.program, c.module, f);
}

// The target's offset from the frame; for a self-relative fixup, the distance
// from the end of the location instead.
std::int64_t FixupContext::offsetValue(const Place& frame, const Place& target,
                                       std::uint32_t size) const {
  std::int64_t offset = target.linear - frame.frame * 16;
  if (offset < 0 || offset > 0xFFFF)
    overflow("target lies " + std::to_string(offset) + " bytes from frame " + hex4(frame.frame) + "h");
  if (fixup.segmentRelative) return offset;
  std::int64_t here = at - frame.frame * 16;
  if (here < 0 || here > 0xFFFF) overflow("the location lies outside the frame");
  return offset - (here + size);
}

void FixupContext::apply() const {
  Place frame = frameOf(*this);
  Place target = methodPlace(program, module, fixup.target);
  target.linear += fixup.displacement;
  switch (fixup.location) {
    case Location::lowByte: {
      std::int64_t held = fixup.segmentRelative ? image[at] : static_cast<std::int8_t>(image[at]);
      std::int64_t v = held + offsetValue(frame, target, 1);
      if (fixup.segmentRelative ? v < 0 || v > 0xFF : v < -128 || v > 127)
        overflow("byte value " + std::to_string(v) + " out of range");
      write(at, 1, static_cast<std::uint32_t>(v));
      break;
    }
    case Location::highByte:
      write(at, 1, read(at, 1) + static_cast<std::uint32_t>(offsetValue(frame, target, 1) >> 8));
      break;
    case Location::offset:
      write(at, 2, read(at, 2) + static_cast<std::uint32_t>(offsetValue(frame, target, 2)));
      break;
    case Location::offset32:
      write(at, 4, read(at, 4) + static_cast<std::uint32_t>(offsetValue(frame, target, 4)));
      break;
    case Location::base:
      if (!fixup.segmentRelative) overflow("a segment base cannot be self-relative");
      base(at, frame);
      break;
    case Location::pointer:
      if (!fixup.segmentRelative) overflow("a far pointer cannot be self-relative");
      write(at, 2, read(at, 2) + static_cast<std::uint32_t>(offsetValue(frame, target, 4)));
      base(at + 2, frame);
      break;
  }
}

}  // namespace

void applyFixups(const Program& program, std::vector<std::uint8_t>& image,
                 std::vector<FarAddress>& relocations) {
  for (const ObjectModule& m : program.modules)
    for (const Fixup& f : m.fixups) {
      const SegmentDef& part = m.segments[f.segment];
      FixupContext c{program, m, f, image, relocations, program.segments[part.linkSegment],
                     part.base + f.offset};
      c.apply();
    }
}

FarAddress entryPoint(const Program& program) {
  const ObjectModule* owner = nullptr;
  for (const ObjectModule& m : program.modules) {
    if (!m.start) continue;
    if (owner) fail("start address given in both " + owner->origin + " and " + m.origin);
    owner = &m;
  }
  if (!owner) fail("no entry point: no module names a start address");
  const StartAddress& s = *owner->start;
  Place target = methodPlace(program, *owner, s.target);
  target.linear += s.displacement;
  Place frame = s.frame.method == method::target ? methodPlace(program, *owner, s.target)
                                                 : methodPlace(program, *owner, s.frame);
  std::int64_t ip = target.linear - frame.frame * 16;
  if (ip < 0 || ip > 0xFFFF)
    fail(owner->origin + ": start address " + describe(*owner, s.target) + " not reachable from its frame");
  return {frame.frame, static_cast<std::uint16_t>(ip)};
}

}  // namespace tlink
