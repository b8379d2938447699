// Line tables through the toolchain: the compiler's line records become the
// objects' line numbers, the map lists them, and tolvane-run names the
// source line, routine and callers of a fault, for units and nested and
// recursive routines as well as for hand-written modules.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "process.h"

namespace {

using testsupport::binFile;
using testsupport::RunResult;
using testsupport::TempDir;

RunResult tool(const std::string& name, std::vector<std::string> args, const TempDir& dir) {
  args.insert(args.begin(), binFile(name));
  return testsupport::runProgram(args, "", dir.path());
}

std::string withoutAddress(const std::string& err) {
  return std::regex_replace(err, std::regex("( at )[0-9A-F]{4}:[0-9A-F]{4}"), "$1XXXX:XXXX");
}

// The line numbers that the map lists under the heading "Line numbers for
// `heading`", in their order; every row is up to four "line seg:off" pairs.
std::vector<int> listedLines(const std::string& map, const std::string& heading) {
  std::vector<int> found;
  std::size_t at = map.find("Line numbers for " + heading + "\r\n\r\n");
  if (at == std::string::npos) return found;
  std::size_t row = map.find("\r\n\r\n", at) + 4;
  const std::regex pairs("( *([0-9]+) [0-9A-F]{4}:[0-9A-F]{4})");
  const std::regex wholeRow("( *[0-9]+ [0-9A-F]{4}:[0-9A-F]{4}){1,4}");
  for (std::size_t end; (end = map.find("\r\n", row)) != std::string::npos && end > row; row = end + 2) {
    std::string text = map.substr(row, end - row);
    EXPECT_TRUE(std::regex_match(text, wholeRow)) << text;
    for (std::sregex_iterator it(text.begin(), text.end(), pairs), last; it != last; ++it)
      found.push_back(std::stoi((*it)[2]));
  }
  return found;
}

const char kUnit[] =
    "unit ulib;\r\n"
    "interface\r\n"
    "function ratio(a, b: integer): integer;\r\n"
    "implementation\r\n"
    "function ratio(a, b: integer): integer;\r\n"
    "begin\r\n"
    "  ratio := a div b\r\n"
    "end;\r\n"
    "end.\r\n";

const char kProgram[] =
    "program lprog;\r\n"
    "uses ulib;\r\n"
    "function down(n: integer): integer;\r\n"
    "  function last(k: integer): integer;\r\n"
    "  begin\r\n"
    "    last := ratio(10, k)\r\n"
    "  end;\r\n"
    "begin\r\n"
    "  if n = 0 then down := last(n)\r\n"
    "  else down := down(n - 1) + 1\r\n"
    "end;\r\n"
    "begin\r\n"
    "  writeln(down(2))\r\n"
    "end.\r\n";

void writeProgram(const TempDir& dir) {
  dir.write("ulib.pas", kUnit);
  dir.write("lprog.pas", kProgram);
}

// The map of the objects that a build left, linked again with -m.
std::string relinkedMap(const TempDir& dir) {
  RunResult l = tool("tolvane-link", {"-m", "-o", "map.exe", "lprog.obj", "ulib.obj", binFile("TOLVANE.LIB")}, dir);
  EXPECT_EQ(l.exitCode, 0) << l.err;
  return dir.read("map.map");
}

// A divide error in a unit's far function, called from a nested function
// of a recursive one: the report goes up the whole chain, and the map
// lists the lines of both modules.
TEST(LocatedFaults, RunTimeErrorInAUnitCalledThroughNestedAndRecursiveRoutines) {
  TempDir dir;
  writeProgram(dir);
  RunResult r = tool("tolvane-build", {"lprog.pas", "--run"}, dir);
  EXPECT_EQ(r.exitCode, 200) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(withoutAddress(r.err),
            "Run time error 200 at XXXX:XXXX\r\n"
            "  at ULIB.PAS line 7 in RATIO\n"
            "  called from LPROG.PAS line 6 in LAST\n"
            "  called from LPROG.PAS line 9 in DOWN\n"
            "  called from LPROG.PAS line 10 in DOWN\n"
            "  called from LPROG.PAS line 10 in DOWN\n"
            "  called from LPROG.PAS line 13 in LPROG\n");

  std::string map = relinkedMap(dir);
  // line 9 twice: the IF statement and the assignment of its THEN branch
  EXPECT_EQ(listedLines(map, "lprog.obj(LPROG.PAS) segment LPROG_TEXT"), (std::vector<int>{6, 9, 9, 10, 13}));
  EXPECT_EQ(listedLines(map, "ulib.obj(ULIB.PAS) segment ULIB_TEXT"), (std::vector<int>{7}));
  EXPECT_LT(map.find("Line numbers for"), map.find("Program entry point")) << map;
}

// Builds without the full report: --no-lines leaves no line records and no
// table, so the report is the runtime's alone; the -R syntax writes line
// records without a source record and without procedures, so the report is
// the line alone, under the assembler file's name, and the map lists them.
TEST(LocatedFaults, OtherBuildsReportLess) {
  struct Case {
    const char* option;
    const char* located;  // after the runtime's report
    bool table;
  } cases[] = {{"--no-lines", "", false}, {"-R", "  at ULIB.ASM line 7\n", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    TempDir dir;
    writeProgram(dir);
    RunResult r = tool("tolvane-build", {c.option, "lprog.pas", "--run"}, dir);
    EXPECT_EQ(r.exitCode, 200);
    EXPECT_EQ(withoutAddress(r.err), std::string("Run time error 200 at XXXX:XXXX\r\n") + c.located);
    EXPECT_EQ(dir.read("lprog.exe").find("TLNT") != std::string::npos, c.table);
    EXPECT_EQ(dir.read("lprog.asm").find("?debug") != std::string::npos, c.table);
    if (c.table) {
      EXPECT_EQ(listedLines(relinkedMap(dir), "lprog.obj(LPROG.ASM) segment LPROG_TEXT"),
                (std::vector<int>{6, 9, 9, 10, 13}));
    }
  }
}

// Hand-written modules: an invalid opcode in a far procedure of one module,
// called from a near procedure of another, reached from the far entry.
const char kMainModule[] =
    "\tifndef\t??version\r\n"
    "?debug\tmacro\r\n"
    "\tendm\r\n"
    "\tendif\r\n"
    "\t?debug\tS \"fault.pas\"\r\n"
    "_STACK\tsegment\tpara stack 'STACK'\r\n"
    "\tdb\t256 dup (?)\r\n"
    "_STACK\tends\r\n"
    "MAIN_TEXT\tsegment\tbyte public 'CODE'\r\n"
    "\tassume\tcs: MAIN_TEXT\r\n"
    "\textrn\t_BAD: far\r\n"
    "_INNER\tproc\tnear\r\n"
    "\tpush\tbp\r\n"
    "\tmov\tbp, sp\r\n"
    "\t?debug\tL 3\r\n"
    "\tcall\tfar ptr _BAD\r\n"
    "\tpop\tbp\r\n"
    "\tret\r\n"
    "_INNER\tendp\r\n"
    "_MAIN\tproc\tfar\r\n"
    "\tpush\tbp\r\n"
    "\tmov\tbp, sp\r\n"
    "\t?debug\tL 7\r\n"
    "\tcall\t_INNER\r\n"
    "\t?debug\tL 8\r\n"
    "\tmov\tax, 4C00h\r\n"
    "\tint\t21h\r\n"
    "_MAIN\tendp\r\n"
    "MAIN_TEXT\tends\r\n"
    "\tend\t_MAIN\r\n";

const char kFaultModule[] =
    "\t?debug\tS \"badunit.pas\"\r\n"
    "UNIT_TEXT\tsegment\tbyte public 'CODE'\r\n"
    "\tassume\tcs: UNIT_TEXT\r\n"
    "\tpublic\t_BAD\r\n"
    "_BAD\tproc\tfar\r\n"
    "\tpush\tbp\r\n"
    "\tmov\tbp, sp\r\n"
    "\t?debug\tL 12\r\n"
    "\tnop\r\n"
    "\t?debug\tL 13\r\n"
    "\tdb\t0C8h, 0, 0, 0\r\n"  // ENTER: not an 8086 instruction
    "\tpop\tbp\r\n"
    "\tret\r\n"
    "_BAD\tendp\r\n"
    "UNIT_TEXT\tends\r\n"
    "\tend\r\n";

TEST(LocatedFaults, InvalidOpcodeThroughFarAndNearFrames) {
  TempDir dir;
  for (const auto& [name, text] : {std::pair{"fmain.asm", kMainModule}, std::pair{"fbad.asm", kFaultModule}}) {
    dir.write(name, text);
    RunResult a = tool("tolvane-asm", {name}, dir);
    ASSERT_EQ(a.exitCode, 0) << a.err;
  }
  RunResult l = tool("tolvane-link", {"-m", "fmain.obj", "fbad.obj"}, dir);
  ASSERT_EQ(l.exitCode, 0) << l.err;
  std::string map = dir.read("fmain.map");
  EXPECT_NE(map.find("\r\nLine numbers for fmain.obj(FAULT.PAS) segment MAIN_TEXT\r\n\r\n"
                     "     3 0010:0003      7 0010:000D      8 0010:0010\r\n"
                     "\r\nLine numbers for fbad.obj(BADUNIT.PAS) segment UNIT_TEXT\r\n\r\n"
                     "    12 0011:0008     13 0011:0009\r\n"),
            std::string::npos)
      << map;
  RunResult r = tool("tolvane-run", {"fmain.exe"}, dir);
  EXPECT_EQ(r.exitCode, 122);
  EXPECT_EQ(withoutAddress(r.err),
            "tolvane-run: invalid opcode at XXXX:XXXX\n"
            "  at BADUNIT.PAS line 13 in BAD\n"
            "  called from FAULT.PAS line 3 in INNER\n"
            "  called from FAULT.PAS line 7 in MAIN\n");
}

}  // namespace
