#include "lines.h"

#include <algorithm>
#include <cstdio>

namespace tlink {

namespace {

constexpr std::size_t kPairsPerRow = 4;

// The address of `offset` of a module's segment contribution, its segment
// counting from the start of the image.
lines::Address addressIn(const Program& program, const SegmentDef& seg, std::uint32_t offset) {
  std::uint16_t frame = program.segments[seg.linkSegment].frame;
  return {frame, static_cast<std::uint16_t>(seg.base + offset - frame * 16u)};
}

bool hasLines(const ObjectModule& m) { return !m.lines.empty() || !m.procs.empty(); }

// The file name of an origin without its folder ("LIB.LIB(NAME)" stays).
std::string baseName(const std::string& origin) {
  std::size_t slash = origin.find_last_of("/\\");
  return slash == std::string::npos ? origin : origin.substr(slash + 1);
}

void addPublics(const Program& program, lines::LineTable& t) {
  for (const auto& [name, sym] : program.publics) {
    const PublicDef& d = *sym.def;
    if (d.segment == 0) continue;
    t.publics.push_back({addressIn(program, sym.module->segments[d.segment - 1], d.offset), name});
  }
  std::sort(t.publics.begin(), t.publics.end(), [](const lines::Public& a, const lines::Public& b) {
    return a.at.linear() != b.at.linear() ? a.at.linear() < b.at.linear() : a.name < b.name;
  });
}

}  // namespace

lines::LineTable lineTable(const Program& program) {
  lines::LineTable t;
  for (const ObjectModule& m : program.modules) {
    if (!hasLines(m)) continue;
    auto file = static_cast<std::uint16_t>(t.files.size());
    t.files.push_back(m.name);
    for (const LineNumber& l : m.lines)
      t.lines.push_back({addressIn(program, m.segments[l.segment], l.offset), l.line, file});
    for (const ProcExtent& p : m.procs)
      t.routines.push_back({addressIn(program, m.segments[p.segment], p.start), p.length, p.far, file, p.name});
  }
  if (t.files.empty()) return t;
  // By address; of lines at one address the last (the statement whose code
  // begins there), of routines the outer first.
  std::stable_sort(t.lines.begin(), t.lines.end(),
                   [](const lines::Line& a, const lines::Line& b) { return a.at.linear() < b.at.linear(); });
  std::vector<lines::Line> kept;
  for (const lines::Line& l : t.lines) {
    if (!kept.empty() && kept.back().at.linear() == l.at.linear()) kept.back() = l;
    else kept.push_back(l);
  }
  t.lines = std::move(kept);
  std::stable_sort(t.routines.begin(), t.routines.end(), [](const lines::Routine& a, const lines::Routine& b) {
    return a.start.linear() != b.start.linear() ? a.start.linear() < b.start.linear() : a.length > b.length;
  });
  addPublics(program, t);
  return t;
}

std::string lineListing(const Program& program) {
  std::string out;
  char text[320];
  for (const ObjectModule& m : program.modules) {
    std::vector<std::vector<const LineNumber*>> bySegment(m.lines.empty() ? 0 : m.segments.size());
    for (const LineNumber& l : m.lines) bySegment[l.segment].push_back(&l);
    for (std::size_t s = 0; s < bySegment.size(); ++s) {
      if (bySegment[s].empty()) continue;
      std::snprintf(text, sizeof text, "\r\nLine numbers for %s(%s) segment %s\r\n\r\n",
                    baseName(m.origin).c_str(), m.name.c_str(), m.segments[s].name.c_str());
      out += text;
      std::size_t column = 0;
      for (const LineNumber* l : bySegment[s]) {
        lines::Address a = addressIn(program, m.segments[s], l->offset);
        std::snprintf(text, sizeof text, "%6u %04X:%04X", l->line, a.segment, a.offset);
        out += text;
        column = (column + 1) % kPairsPerRow;
        out += column == 0 ? "\r\n" : " ";
      }
      if (column != 0) {
        out.back() = '\r';
        out += '\n';
      }
    }
  }
  return out;
}

}  // namespace tlink
