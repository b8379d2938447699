#include "linker.h"

#include <algorithm>

#include "exe_writer.h"
#include "layout.h"
#include "lines.h"
#include "map_file.h"
#include "program.h"
#include "resolve.h"

namespace tlink {

namespace {

std::vector<std::uint8_t> loadImage(const Program& program) {
  std::vector<std::uint8_t> image(program.storedEnd, 0);
  for (const LinkSegment& s : program.segments)
    for (const SegmentDef* part : s.parts)
      if (part->hasData) std::copy_n(part->bytes.begin(), part->dataEnd, image.begin() + part->base);
  return image;
}

// SS:SP from the first segment combined as a stack: SP is its end.
FarAddress stackOf(const Program& program, std::vector<std::string>& warnings) {
  for (const LinkSegment& s : program.segments)
    if (s.combine == Combine::stack) return {s.frame, static_cast<std::uint16_t>(s.end - s.frame * 16u)};
  warnings.push_back("no stack segment");
  return {};
}

}  // namespace

LinkResult linkProgram(const std::vector<std::string>& files, bool wantMap) {
  Program program;
  gatherModules(program, files);
  layOut(program);
  LinkResult result;
  ExeLayout exe;
  exe.image = loadImage(program);
  exe.memoryEnd = program.memoryEnd;
  applyFixups(program, exe.image, exe.relocations);
  exe.entry = entryPoint(program);
  exe.stack = stackOf(program, result.warnings);
  result.exe = writeExe(exe);
  lines::LineTable table = lineTable(program);
  if (!table.files.empty()) {
    std::vector<std::uint8_t> bytes = lines::encode(table);
    result.exe.insert(result.exe.end(), bytes.begin(), bytes.end());
  }
  if (wantMap) result.map = writeMap(program, exe.entry, lineListing(program));
  return result;
}

}  // namespace tlink
