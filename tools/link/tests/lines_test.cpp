// Line numbers of objects that another assembler wrote (NASM with -g, whose
// Borland-style debug comments mean nothing here): the map lists them per
// segment, and the executable's table follows its load image.
#include "line_table.h"
#include "link_fixture.h"

namespace tlink::test {
namespace {

const char numbered[] = R"(segment CODE public class=CODE
..start:
  mov ax, 4C03h
  nop
  int 21h
segment MORE public class=CODE align=16
  nop
  ret
segment STACK stack class=STACK
  resb 256
)";

TEST_F(LinkTest, LineNumbersOfAnotherAssemblersObjectsAreKept) {
  dir.write("n.asm", numbered);
  auto r = testsupport::runProgram({"/usr/bin/nasm", "-f", "obj", "-g", "-o", "n.obj", "n.asm"}, "", dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string map;
  Mz exe = link({dir.file("n.obj")}, &map);
  EXPECT_NE(map.find("\r\nLine numbers for n.obj(N.ASM) segment CODE\r\n\r\n"
                     "     3 0000:0000      4 0000:0003      5 0000:0004\r\n"
                     "\r\nLine numbers for n.obj(N.ASM) segment MORE\r\n\r\n"
                     "     7 0001:0000      8 0001:0001\r\n"),
            std::string::npos)
      << map;

  std::optional<lines::LineTable> t = lines::decode(exe.bytes);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->files, std::vector<std::string>{"N.ASM"});
  EXPECT_TRUE(t->routines.empty()) << "no procedure extents from NASM";
  std::vector<std::string> rows;
  for (const lines::Line& l : t->lines)
    rows.push_back(std::to_string(l.line) + "@" + std::to_string(l.at.segment) + ":" + std::to_string(l.at.offset));
  // The stack's reservation has a line record too: the table keeps what the
  // object says.
  EXPECT_EQ(rows, (std::vector<std::string>{"3@0:0", "4@0:3", "5@0:4", "7@1:0", "8@1:1", "10@1:2"}));
  // The header's file size ends where the table begins.
  std::size_t stored = (exe.header(2) - (exe.header(1) ? 1u : 0u)) * 512u + exe.header(1);
  EXPECT_EQ(stored + lines::encode(*t).size(), exe.bytes.size());
}

// tolvane-asm's procedure extents are a comment of class C5h that starts
// with a signature: a comment of that class from another tool, without it,
// is skipped like every other comment.
TEST_F(LinkTest, ProcedureExtentsOnlyWithTheirSignature) {
  dir.write("p.asm",
            "\t?debug\tS \"p.pas\"\nC\tsegment\tbyte public 'CODE'\nP\tproc\tfar\n\t?debug\tL 4\n"
            "\tmov\tax, 4C00h\n\tint\t21h\nP\tendp\nC\tends\nS\tsegment\tstack 'STACK'\n\tdb\t64 dup (?)\n"
            "S\tends\n\tend\tP\n");
  auto r = testsupport::runProgram({testsupport::binFile("tolvane-asm"), "p.asm"}, "", dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string object = dir.read("p.obj");
  std::size_t sign = object.find("TLVX");
  ASSERT_NE(sign, std::string::npos);
  struct Case {
    const char* signature;
    std::size_t routines;
  } cases[] = {{"TLVX", 1}, {"ABCD", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signature);
    std::string changed = object;
    changed.replace(sign, 4, c.signature);
    std::size_t record = sign - 5, length = static_cast<unsigned char>(changed[record + 1]);
    changed[record + 2 + length] = 0;  // no checksum
    dir.write("q.obj", changed);
    Mz exe = link({dir.file("q.obj")});
    std::optional<lines::LineTable> t = lines::decode(exe.bytes);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->routines.size(), c.routines);
    EXPECT_EQ(t->lines.size(), 1u);
  }
}

}  // namespace
}  // namespace tlink::test
