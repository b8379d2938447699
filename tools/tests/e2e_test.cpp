// The toolchain end to end: modules in the DOS macro-assembler syntax
// assembled by tolvane-asm, linked by tolvane-link (also with the runtime
// library) and run by tolvane-run; and the same programs under DOSBox, a real
// DOS, compared with the runner.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "process.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RunResult;
using testsupport::TempDir;

RunResult tool(const std::string& name, std::vector<std::string> args, const std::string& cwd) {
  args.insert(args.begin(), testsupport::binFile(name));
  return testsupport::runProgram(args, "", cwd);
}

// MAIN.EXE in `dir`, from main.asm, strs.asm and fpu.asm.
void buildMain(const TempDir& dir) {
  std::vector<std::string> objects;
  for (const char* m : {"main", "strs", "fpu"}) {
    std::string obj = dir.file(std::string(m) + ".obj");
    RunResult a = tool("tolvane-asm", {"-o", obj, std::string(E2E_SOURCE_DIR) + "/" + m + ".asm"}, dir.path());
    ASSERT_EQ(a.exitCode, 0) << a.err;
    objects.push_back(obj);
  }
  objects.insert(objects.begin(), {"-o", dir.file("MAIN.EXE")});
  RunResult l = tool("tolvane-link", objects, dir.path());
  ASSERT_EQ(l.exitCode, 0) << l.err;
}

// RTL.EXE in `dir`, from rtl.asm linked with the build's TOLVANE.LIB.
void buildRuntimeProgram(const TempDir& dir) {
  std::string obj = dir.file("rtl.obj");
  RunResult a = tool("tolvane-asm", {"-o", obj, std::string(E2E_SOURCE_DIR) + "/rtl.asm"}, dir.path());
  ASSERT_EQ(a.exitCode, 0) << a.err;
  RunResult l = tool("tolvane-link", {"-o", dir.file("RTL.EXE"), obj, testsupport::binFile("TOLVANE.LIB")}, dir.path());
  ASSERT_EQ(l.exitCode, 0) << l.err;
}

// What RTL.EXE writes into RTL.TXT: "00001 line" to "00100 line".
std::string rtlLines() {
  std::string text;
  for (int i = 1; i <= 100; ++i) {
    std::string n = std::to_string(i);
    text += std::string(5 - n.size(), '0') + n + " line\r\n";
  }
  return text;
}

TEST(Toolchain, ModulesAssembledLinkedAndRun) {
  TempDir dir;
  ASSERT_NO_FATAL_FAILURE(buildMain(dir));
  RunResult r = tool("tolvane-run", {"MAIN.EXE", "one", "two"}, dir.path());
  EXPECT_EQ(r.out,
            "HELLO, MODULES\r\n"        // far calls, a string changed in place
            "1234 2 -1 65 \r\n"         // bytes, words, a far pointer, offsets
            "1750 1 \r\n"               // 8087 arithmetic and a comparison
            "HELLO\r\n"                 // a file written and read back
            "4321 \r\n"                 // a block allocated after shrinking
            "tail: one two\r\n");      // the command tail
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.exitCode, 7);
  EXPECT_EQ(dir.read("E2E.TMP"), "HELLO");
}

// Without arguments RTL.EXE ends with halt(259); with one it echoes it and
// ends with run-time error 2, after flushing OUTPUT.
TEST(Toolchain, RuntimeLibraryProgramWritesFilesTakesHeapAndEnds) {
  struct Case {
    std::vector<std::string> args;
    std::string lastLines;
    int exitCode;
    std::string err;
  };
  const std::string common =
      "  runtime library   -42 TRUE  x\r\n"
      "[00001 line][00051 line]\r\n"
      " -100 -108 1234   0 204\r\n";
  const std::vector<Case> cases = {
      {{}, "0\r\n", 3, ""},
      {{"Word"}, "1\r\nWord\r\n", 2, "Run time error 002 at "},
  };
  TempDir dir;
  ASSERT_NO_FATAL_FAILURE(buildRuntimeProgram(dir));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "no arguments" : c.args[0]);
    std::vector<std::string> args{"RTL.EXE"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r = tool("tolvane-run", args, dir.path());
    EXPECT_EQ(r.out, common + c.lastLines);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
    EXPECT_EQ(r.err.empty(), c.err.empty()) << r.err;
    EXPECT_EQ(dir.read("RTL.TXT"), rtlLines());
  }
}

struct SmokeCase {
  std::string program;
  std::string args;
};

// RECORD.COM runs each program under DOSBox and writes its exit code to
// CODEn.TXT and its standard error to CODEn.ERR; its output is redirected
// to OUTn.TXT. The runner then runs the
// same programs in the same order in a directory of its own.
TEST(Toolchain, DosboxAgreesWithTheRunner) {
  std::string dosbox = testsupport::findOnPath("dosbox");
  if (dosbox.empty()) GTEST_SKIP() << "no dosbox executable on PATH: the comparison with DOSBox is not run";
  TempDir dos, here;
  ASSERT_NO_FATAL_FAILURE(buildMain(dos));
  ASSERT_NO_FATAL_FAILURE(buildRuntimeProgram(dos));
  for (const char* p : {"MAIN.EXE", "RTL.EXE"}) here.copyIn(dos.file(p), p);
  for (const char* p : {"BEHAVE.COM", "OPEN.COM"}) {
    dos.copyIn(std::string(RUN_PROGRAMS_DIR) + "/" + p, p);
    here.copyIn(std::string(RUN_PROGRAMS_DIR) + "/" + p, p);
  }
  dos.copyIn(E2E_RECORD, "RECORD.COM");
  const std::vector<SmokeCase> cases = {
      {"MAIN.EXE", "a b"},      {"BEHAVE.COM", "x"},       {"BEHAVE.COM", "h"},
      {"BEHAVE.COM", "p"},      {"BEHAVE.COM", "c"},       {"BEHAVE.COM", "m"},
      {"BEHAVE.COM", "w"},      {"OPEN.COM", "c new.txt"}, {"OPEN.COM", "r NEW.TXT"},
      {"OPEN.COM", "r none.txt"}, {"RTL.EXE", ""},           {"RTL.EXE", "Word"},
  };
  std::string commands;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    std::string n = std::to_string(i);
    commands += "RECORD CODE" + n + ".TXT " + cases[i].program + " " + cases[i].args + " > OUT" + n + ".TXT\n";
  }
  RunResult box = testsupport::runDosbox(dosbox, dos, commands);
  ASSERT_EQ(box.exitCode, 0) << box.err;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].program + " " + cases[i].args);
    std::string n = std::to_string(i);
    ASSERT_TRUE(dos.exists("CODE" + n + ".TXT"));
    std::vector<std::string> args{cases[i].program};
    std::stringstream words(cases[i].args);
    for (std::string w; words >> w;) args.push_back(w);
    RunResult r = tool("tolvane-run", args, here.path());
    EXPECT_EQ(r.out, dos.read("OUT" + n + ".TXT"));
    EXPECT_EQ(r.err, dos.read("CODE" + n + ".ERR"));
    EXPECT_EQ(std::to_string(r.exitCode) + "\r\n", dos.read("CODE" + n + ".TXT"));
  }
  EXPECT_EQ(here.read("RTL.TXT"), dos.read("RTL.TXT"));
}

// BIOS.COM LETTER FILE writes its text screen into FILE itself: each case
// run under DOSBox on a cleared screen must leave the screen that
// tolvane-run's --screen shows for it.
TEST(Toolchain, DosboxScreenAgreesWithTheRunner) {
  std::string dosbox = testsupport::findOnPath("dosbox");
  if (dosbox.empty()) GTEST_SKIP() << "no dosbox executable on PATH: the comparison with DOSBox is not run";
  TempDir dos, here;
  dos.copyIn(std::string(RUN_PROGRAMS_DIR) + "/BIOS.COM", "BIOS.COM");
  const std::string letters = "tadumgwc";
  std::string commands = "@echo off\n";
  for (std::size_t i = 0; i < letters.size(); ++i)
    commands += "cls\nBIOS " + letters.substr(i, 1) + " S" + std::to_string(i) + ".TXT\n";
  RunResult box = testsupport::runDosbox(dosbox, dos, commands);
  ASSERT_EQ(box.exitCode, 0) << box.err;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    SCOPED_TRACE(letters.substr(i, 1));
    std::string n = std::to_string(i);
    ASSERT_TRUE(dos.exists("S" + n + ".TXT"));
    RunResult r = tool("tolvane-run", {"--screen=" + here.file("screen.txt"), std::string(RUN_PROGRAMS_DIR) + "/BIOS.COM",
                                       letters.substr(i, 1)}, here.path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(here.read("screen.txt"), dos.read("S" + n + ".TXT"));
  }
}

}  // namespace
