// Source lines in the object: "?debug S "name"" names the source file,
// "?debug L n" ties line n to the location of the statement that follows,
// and each PROC..ENDP of a module with line records becomes an extent, so
// that a linker can tell the routine of an address. The records of the last
// pass are the ones written.
#include "asm.h"

namespace tasm {

void debugDirective(Assembler& a, Cursor& c) {
  const Token& kind = c.next();
  if (kind.kind != Tok::Name || (kind.text != "S" && kind.text != "L")) return;  // other records: nothing
  if (kind.text == "S") {
    if (c.peek().kind != Tok::String) fail("?debug S needs the source file's name in quotes");
    a.debugSource = c.next().text;
    endOfLine(c);
    return;
  }
  std::int32_t n = absoluteExpression(a, c);
  endOfLine(c);
  if (n < 0 || n > 0xFFFF) fail("?debug L line number out of range: " + std::to_string(n));
  if (a.current < 0) fail("?debug L outside a segment");
  auto seg = static_cast<std::size_t>(a.current);
  a.lineRecords.push_back({a.current, a.segments[seg].lc, static_cast<unsigned>(n)});
}

void openExtent(Assembler& a, OpenProc& p) {
  p.segment = a.current;
  p.start = a.current >= 0 ? a.segments[static_cast<std::size_t>(a.current)].lc : 0;
}

void closeExtent(Assembler& a, const OpenProc& p) {
  if (p.segment < 0 || p.segment != a.current) return;  // a procedure across segments has no extent
  std::uint32_t end = a.segments[static_cast<std::size_t>(p.segment)].lc;
  a.procExtents.push_back({objectName(p.name), p.segment, p.start, end, p.dist == Dist::Far});
}

}  // namespace tasm
