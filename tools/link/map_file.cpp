#include "map_file.h"

#include <algorithm>
#include <cstdio>

namespace tlink {

namespace {

struct MapPublic {
  std::uint32_t linear;
  std::uint16_t frame;
  const std::string* name;
};

void segmentLines(const Program& program, std::string& out) {
  out += " Start  Stop   Length Name                   Class\r\n";
  char line[160];
  for (const LinkSegment& s : program.segments) {
    std::uint32_t last = s.end > s.start ? s.end - 1 : s.start;
    std::snprintf(line, sizeof line, " %05XH %05XH %05XH %-22s %s\r\n", s.start, last, s.end - s.start,
                  s.name.c_str(), s.className.c_str());
    out += line;
  }
}

void publicLines(const Program& program, std::string& out) {
  std::vector<MapPublic> publics;
  for (const auto& [name, sym] : program.publics) {
    const PublicDef& d = *sym.def;
    if (d.segment == 0) {
      publics.push_back({d.frame * 16u + d.offset, d.frame, &name});
      continue;
    }
    const SegmentDef& seg = sym.module->segments[d.segment - 1];
    std::uint16_t frame = d.group ? program.groups[sym.module->groups[d.group - 1].linkGroup].frame
                                  : program.segments[seg.linkSegment].frame;
    publics.push_back({seg.base + d.offset, frame, &name});
  }
  std::sort(publics.begin(), publics.end(), [](const MapPublic& a, const MapPublic& b) {
    return a.linear != b.linear ? a.linear < b.linear : *a.name < *b.name;
  });
  out += "\r\n  Address         Publics by Value\r\n\r\n";
  char line[320];
  for (const MapPublic& p : publics) {
    std::snprintf(line, sizeof line, " %04X:%04X       %s\r\n", p.frame,
                  static_cast<unsigned>((p.linear - p.frame * 16u) & 0xFFFF), p.name->c_str());
    out += line;
  }
}

}  // namespace

std::string writeMap(const Program& program, const FarAddress& entry, const std::string& lineListing) {
  std::string out = "\r\n";
  segmentLines(program, out);
  publicLines(program, out);
  out += lineListing;
  char line[64];
  std::snprintf(line, sizeof line, "\r\nProgram entry point at %04X:%04X\r\n", entry.segment, entry.offset);
  return out + line;
}

}  // namespace tlink
