// Bad input and the command line: every error names the file and the line,
// the exit code is 1 and no object file is left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "process.h"

namespace {

using testsupport::RunResult;
using testsupport::TempDir;

RunResult runAsm(const TempDir& dir, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {testsupport::binFile("tolvane-asm")};
  argv.insert(argv.end(), args.begin(), args.end());
  return testsupport::runProgram(argv, "", dir.path());
}

struct BadCase {
  const char* lines;  // the body, starting at line 2
  int line;           // where the error is reported
  const char* message;
};

TEST(Errors, BadInputNamesFileAndLineAndWritesNoObject) {
  const BadCase cases[] = {
      {"\tmov\tax, nothere", 2, "undefined symbol: NOTHERE"},
      {"\tcall\tfar ptr missing", 2, "undefined symbol: MISSING"},
      {"\tje\tl\n\tdb\t200 dup (0)\nl:", 2, "jump out of range by 73 bytes"},
      {"l:\tdb\t200 dup (0)\n\tloop\tl", 3, "jump out of range by 74 bytes"},
      {"\tjmp\tshort l\n\tdb\t128 dup (0)\nl:", 2, "jump out of range by 1 byte"},
      {"\tmov\tax, bl", 2, "operand sizes do not match"},
      {"\tmov\tal, word ptr [bx]", 2, "operand sizes do not match"},
      {"x\tdb\t0\n\tmov\tax, x", 3, "operand sizes do not match"},
      {"\tmov\t[bx], 5", 2, "operand size unknown"},
      {"\tfld\t[bx]", 2, "operand size unknown"},
      {"\tfrobnicate\tax", 2, "unknown instruction or directive: FROBNICATE"},
      {"\tpusha", 2, "PUSHA needs a 186 or later processor"},
      {"\tenter\t4, 0", 2, "ENTER needs a 186 or later processor"},
      {"\tshl\tax, 3", 2, "needs a 186 or later processor"},
      {"\tpush\t5", 2, "needs a 186 or later processor"},
      {"\timul\tax, bx, 3", 2, "needs a 186 or later processor"},
      {"\tmovzx\tax, bl", 2, "MOVZX needs a 186 or later processor"},
      {"\tfsin", 2, "FSIN needs a 287 or later coprocessor"},
      {"\tfstsw\tax", 2, "needs a 287 or later coprocessor"},
      {"\tmov\teax, 1", 2, "needs a 386 processor"},
      {".386", 2, "not supported"},
      {"\tmov\tax, [bx+bp]", 2, "bad combination of address registers"},
      {"\tmov\tax, [ax]", 2, "cannot address memory"},
      {"\tmov\tcs, ax", 2, "cannot move into CS"},
      {"a:\nb:\na:", 4, "symbol defined twice: A"},
      {"\tpublic\tnowhere", 2, "public symbol is not defined here: NOWHERE"},
      {"\tdb\t300", 2, "value does not fit in a byte"},
      {"\tmov\tax, (1", 2, "expected ')'"},
      {"\tdb\t'abc", 2, "missing closing quote"},
      {"\tmov\tax, 12x", 2, "bad number: 12x"},
      {"\tif\t1", 2, "if without endif"},
      {"p\tproc\tnear", 2, "procedure P has no endp"},
  };
  TempDir dir;
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.lines);
    std::string src = std::string("C_TEXT\tsegment\tbyte public 'CODE'\n") + c.lines + "\nC_TEXT\tends\n\tend\n";
    dir.write("bad.asm", src);
    dir.write("bad.obj", "stale");
    RunResult r = runAsm(dir, {"bad.asm"});
    EXPECT_EQ(r.exitCode, 1);
    std::string where = "bad.asm(" + std::to_string(c.line) + "): error: ";
    EXPECT_NE(r.err.find(where), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(dir.exists("bad.obj"));
  }
}

TEST(Errors, EveryBadLineIsReportedOnce) {
  TempDir dir;
  dir.write("two.asm", "C\tsegment\n\tmov\tax, nothere\n\tpusha\nC\tends\n\tend\n");
  RunResult r = runAsm(dir, {"two.asm"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err,
            "two.asm(2): error: undefined symbol: NOTHERE\n"
            "two.asm(3): error: PUSHA needs a 186 or later processor\n");
}

TEST(Errors, GarbageNeverCrashes) {
  std::mt19937 rng(12345);
  const std::string alphabet = "abx[]+-:;,.'\"()?$@_ 0123456789\tmovdbwptrsegofsetequ\x80\xff";
  TempDir dir;
  for (int round = 0; round < 200; ++round) {
    std::string src = "C\tsegment\n";
    for (int l = 0; l < 5; ++l) {
      std::size_t n = rng() % 30;
      for (std::size_t i = 0; i < n; ++i) src += alphabet[rng() % alphabet.size()];
      src += "\n";
    }
    src += "C\tends\n\tend\n";
    dir.write("g.asm", src);
    RunResult r = runAsm(dir, {"g.asm"});
    ASSERT_TRUE(r.exitCode == 0 || r.exitCode == 1) << src << r.err;
    if (r.exitCode == 1) {
      EXPECT_FALSE(dir.exists("g.obj")) << src;
    }
  }
}

// Include files are found as DOS finds them: each part of the name without
// regard to case, a backslash or "/" between the parts, relative to the
// directory of the including source.
TEST(Errors, IncludeFilesFoundWithoutRegardToCase) {
  struct Case {
    const char* body;
    int exitCode;
    const char* message;  // the error, or "" for none
  };
  const Case cases[] = {
      {"\tinclude\tdefs\\values.inc\n\tdb\tVAL", 0, ""},
      {"\tinclude\tDEFS/VALUES.INC\n\tdb\tVAL", 0, ""},
      {"\tinclude\tdefs/bad.inc", 1, "src/Defs/bad.inc(1): error: undefined symbol: NOTHERE"},
      {"\tinclude\tdefs", 1, "src/top.asm(2): error: cannot read include file DEFS"},
      {"\tinclude\tnone.inc", 1, "src/top.asm(2): error: cannot open include file NONE.INC"},
  };
  TempDir dir;
  std::filesystem::create_directories(dir.file("src/Defs"));
  dir.write("src/Defs/Values.Inc", "VAL\t=\t5\n");
  dir.write("src/Defs/bad.inc", "\tmov\tax, nothere\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    dir.write("src/top.asm", std::string("C\tsegment\n") + c.body + "\nC\tends\n\tend\n");
    RunResult r = runAsm(dir, {"src/top.asm"});
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.err.empty() ? "" : r.err.substr(0, r.err.size() - 1), c.message);
    EXPECT_EQ(dir.exists("src/top.obj"), c.exitCode == 0);
  }
}

TEST(Errors, CommandLine) {
  TempDir dir;
  RunResult help = runAsm(dir, {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("usage: tolvane-asm [-o OUT.obj] FILE.asm"), std::string::npos);

  RunResult none = runAsm(dir, {});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_NE(none.err.find("usage:"), std::string::npos);

  RunResult missing = runAsm(dir, {"absent.asm"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("absent.asm: error: cannot open"), std::string::npos);

  EXPECT_EQ(runAsm(dir, {"-x", "a.asm"}).exitCode, 1);

  std::filesystem::create_directory(dir.file("folder.asm"));
  RunResult folder = runAsm(dir, {"folder.asm"});
  EXPECT_EQ(folder.exitCode, 1);
  EXPECT_EQ(folder.err, "folder.asm: error: cannot read the source file\n");
  EXPECT_FALSE(dir.exists("folder.obj"));

  const std::string bad = "C\tsegment\n\tbad\tline\nC\tends\n\tend\n";
  struct SameFile {
    const char* source;
    std::vector<std::string> args;
  };
  const SameFile sameFiles[] = {{"same.asm", {"-o", "./same.asm", "same.asm"}}, {"same.obj", {"same.obj"}}};
  for (const SameFile& c : sameFiles) {
    SCOPED_TRACE(c.source);
    dir.write(c.source, bad);
    RunResult same = runAsm(dir, c.args);
    EXPECT_EQ(same.exitCode, 1);
    EXPECT_NE(same.err.find("error: the object file would replace the source file"), std::string::npos) << same.err;
    EXPECT_EQ(dir.read(c.source), bad);
  }

  dir.write("ok.ASM", "C\tsegment\n\tnop\nC\tends\n\tend\n");
  EXPECT_EQ(runAsm(dir, {"ok.ASM"}).exitCode, 0);
  EXPECT_TRUE(dir.exists("ok.obj"));
  EXPECT_EQ(runAsm(dir, {"-o", "other.obj", "ok.ASM"}).exitCode, 0);
  EXPECT_TRUE(dir.exists("other.obj"));
  EXPECT_EQ(dir.read("ok.obj"), dir.read("other.obj"));
  EXPECT_FALSE(dir.exists("other.obj.tmp"));
}

}  // namespace
