// Complete assembler files of programs and units with declarations and empty
// statement parts, compared byte for byte with texts derived by hand. Each
// case runs the compiler in a scratch directory beside tolvane.err and the
// fixed TOLVANE.INI of the golden folder (one constant and one routine, so
// the module's labels start at 4).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "golden.h"
#include "process.h"

namespace {

struct GoldenCase {
  std::vector<std::string> args;      // options and the source name
  std::vector<std::string> inputs;    // files of tests/golden copied beside the source
  std::string expected;               // the expected file in tests/golden
  std::string ini = "TOLVANE.INI";    // the file of tests/golden used as TOLVANE.INI
};

const std::vector<GoldenCase> cases = {
    {{"empty"}, {"empty.pas"}, "empty.asm"},
    {{"-J", "empty"}, {"empty.pas"}, "empty-J.asm"},
    {{"-G", "empty"}, {"empty.pas"}, "empty-G.asm"},
    {{"-R", "empty"}, {"empty.pas"}, "empty-R.asm"},
    {{"decls"}, {"decls.pas"}, "decls.asm"},
    {{"UTIL"}, {"UTIL.pas"}, "UTIL.asm"},
    {{"usesu"}, {"usesu.pas", "UTIL.pas"}, "usesu.asm"},
    // every form of type, constants with their data, HUGE variables in far
    // segments, FORWARD, EXTERNAL, nested routines, results, procedural
    // and copied value parameters
    {{"types"}, {"types.pas"}, "types.asm"},
    {{"-R", "types"}, {"types.pas"}, "types-R.asm"},
    // a unit exporting a real constant, a string constant and a HUGE variable
    {{"-J", "GEO"}, {"GEO.pas"}, "GEO-J.asm"},
    {{"-R", "GEO"}, {"GEO.pas"}, "GEO-R.asm"},
    // its interface read: the string's data written, the real's not
    {{"-G", "usegeo"}, {"usegeo.pas", "GEO.pas"}, "usegeo-G.asm"},
    // a used interface that uses another unit: that unit's interface is read
    // inside it, its string data written once, its names visible here; char,
    // boolean and enumeration constants (only the char has data)
    {{"usenest"}, {"usenest.pas", "OUTER.pas", "INNER.pas"}, "usenest.asm"},
    // function results: loaded into al, ax, dx:ax or onto the 8087 stack
    // before the exit label, a string result left at the caller's address;
    // value parameters of string and record types copied, a 4-byte record
    // passed in its slot
    {{"results"}, {"results.pas"}, "results.asm"},
    {{"-R", "results"}, {"results.pas"}, "results-R.asm"},
    // a string constant of the initialisation file, read before the header,
    // has its data written just after it
    {{"empty"}, {"empty.pas"}, "empty-ini.asm", "STRING.INI"},
    {{"-R", "empty"}, {"empty.pas"}, "empty-ini-R.asm", "STRING.INI"},
    // -Y: the symbol file beside (below) and a public alias for each
    // private global, in both syntaxes; nothing else changes
    {{"-Y", "types"}, {"types.pas"}, "types-Y.asm"},
    {{"-Y", "-R", "types"}, {"types.pas"}, "types-YR.asm"},
    {{"-Y", "UTIL"}, {"UTIL.pas"}, "UTIL-Y.asm"},
};

// The symbol files (-Y) of those programs and units: every routine with its
// frame, parameters and locals, the globals and every type once.
const std::vector<GoldenCase> symbolCases = {
    {{"-Y", "types"}, {"types.pas"}, "types.sym"},
    {{"-Y", "UTIL"}, {"UTIL.pas"}, "UTIL.sym"},
    {{"-Y", "usesu"}, {"usesu.pas", "UTIL.pas"}, "usesu.sym"},
};

// Runs the compiler on the case's files; `output` of the run must equal its
// golden file.
void expectOutput(const GoldenCase& c, const std::string& output) {
  SCOPED_TRACE(c.expected);
  testsupport::TempDir dir;
  dir.copyIn(testsupport::binFile("tolvane"), "tolvane");
  dir.copyIn(testsupport::binFile("tolvane.err"), "tolvane.err");
  dir.copyIn(testsupport::sourceFile("tests/golden/" + c.ini), "TOLVANE.INI");
  for (const std::string& f : c.inputs) dir.copyIn(testsupport::sourceFile("tests/golden/" + f), f);
  std::vector<std::string> argv{dir.file("tolvane")};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  argv.push_back("-Oout.asm");
  testsupport::RunResult r = testsupport::runProgram(argv, "", dir.path());
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  ASSERT_TRUE(dir.exists(output));
  testsupport::expectGolden(dir.read(output), c.expected);
}

TEST(GoldenDeclarations, WholeFilesMatch) {
  for (const GoldenCase& c : cases) expectOutput(c, "out.asm");
}

TEST(GoldenDeclarations, SymbolFilesMatch) {
  for (const GoldenCase& c : symbolCases) expectOutput(c, "out.sym");
}

}  // namespace
