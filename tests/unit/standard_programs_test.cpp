// The standard procedures at run time: the programs of tests/standard built
// with tolvane-build (compiled, assembled, linked with TOLVANE.LIB) and run
// in the emulated machine, in the standard syntax (also with -J and with
// -G) and in the alternative syntax, their output compared with NAME.out
// (what Free Pascal in TP mode prints for the programs it can compile); and
// every run-time error a program can cause, with its report on the
// standard error at the exact address and its exit code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process.h"
#include "toolchain.h"

namespace {

using testsupport::binFile;
using testsupport::RunResult;
using testsupport::TempDir;

// Builds NAME.pas in dir with the options and runs it with the input and
// the arguments.
RunResult buildAndRun(const TempDir& dir, const std::string& name, const std::vector<std::string>& options,
                      const std::string& input, const std::vector<std::string>& arguments = {}) {
  std::vector<std::string> argv{binFile("tolvane-build")};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.insert(argv.end(), {name + ".pas", "--run", "--"});
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return testsupport::runProgram(argv, input, dir.path());
}

struct Program {
  const char* name;
  bool hasInput;
  std::vector<std::string> arguments;
  int exitCode;
};

const Program programs[] = {
    {"textfiles", false, {}, 0},
    {"readinput", true, {}, 0},
    {"readlines", true, {}, 0},
    {"heap", false, {}, 0},
    {"services", false, {"alpha", "", "beta", "gamma"}, 37},
};

const std::vector<std::vector<std::string>> optionSets = {{}, {"-J"}, {"-R"}, {"-G"}};

TEST(StandardPrograms, OutputAsExpected) {
  for (const Program& p : programs) {
    for (const std::vector<std::string>& options : optionSets) {
      SCOPED_TRACE(std::string(p.name) + (options.empty() ? "" : " " + options[0]));
      TempDir dir;
      std::string base = std::string("tests/standard/") + p.name;
      dir.copyIn(testsupport::sourceFile(base + ".pas"), std::string(p.name) + ".pas");
      std::string input = p.hasInput ? testsupport::readFile(testsupport::sourceFile(base + ".in")) : "";
      RunResult r = buildAndRun(dir, p.name, options, input, p.arguments);
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(r.exitCode, p.exitCode);
      EXPECT_EQ(r.out, testsupport::readFile(testsupport::sourceFile(base + ".out")));
    }
  }
}

// What the program prints before it stops, and the run-time error: the
// report "Run time error NNN at SSSS:OOOO" on the standard error, NNN as
// the exit code, and the address the one after the instruction that found
// the error: the call of a check, or a DIV or IDIV that the processor
// refused (after, its occurrence counted from 1 in the assembler file).
struct RunTimeError {
  const char* what;
  const char* source;
  const char* input;
  const char* output;
  int code;
  const char* after;
  int occurrence;
};

const RunTimeError runTimeErrors[] = {
    {"RESET of a missing file",
     "program e; var f: text; begin assignFile(f, 'NONE.TXT'); reset(f); writeln('not reached') end.", "", "", 2,
     "call\tfar ptr __IOCHECK", 1},
    {"WRITELN to a file open for reading",
     "program e; var f: text; begin assignFile(f, 'A.TXT'); rewrite(f); close(f); reset(f); writeln(f, 'x');\n"
     "writeln('not reached') end.",
     "", "", 105, "call\tfar ptr __IOCHECK", 4},
    {"WRITELN of a string to a file not open (the checking write)",
     "program e; var f: text; begin assignFile(f, 'B.TXT'); writeln(f, 'abc'); writeln('not reached') end.", "", "",
     103, "call\tfar ptr __WRITE@STRING@LNCK", 1},
    {"WRITE to a file never assigned",
     "program e; var f: text; begin writeln('before'); write(f, 1); writeln('not reached') end.", "", "before\r\n", 102,
     "call\tfar ptr __IOCHECK", 1},
    {"REWRITE and RESET of a file never assigned",
     "program e; var f, g: text; begin writeln('before'); {$I-} rewrite(f); writeln(ioResultRead);\n"
     "reset(g); writeln(ioResultRead); {$I+} rewrite(f); writeln('not reached') end.",
     "", "before\r\n102\r\n102\r\n", 102, "call\tfar ptr __IOCHECK", 1},
    {"READ past the end of the input", "program e; var i: integer; begin read(i); writeln('not reached') end.", "", "",
     100, "call\tfar ptr __IOCHECK", 1},
    {"READ of an integer from text that is none",
     "program e; var i: integer; begin read(i); writeln('not reached') end.", "abc\r\n", "", 106, "call\tfar ptr __IOCHECK", 1},
    {"READLN past the end, after a last line without its line end",
     "program e; var f: text; s: string; begin assignFile(f, 'C.TXT'); rewrite(f); write(f, 'no line end'); close(f);\n"
     "reset(f); readln(f, s); writeln(s); readln(f, s); writeln('not reached') end.",
     "", "no line end\r\n", 100, "call\tfar ptr __IOCHECK", 6},
    {"a value out of its subrange under {$R+}",
     "program e; var sub: 1..10; i: integer; begin {$R+} i := 10; sub := i; writeln(sub); i := i + 1; sub := i;\n"
     "writeln('not reached') end.",
     "", "10\r\n", 201, "call\tfar ptr __RANGE@CHECK2", 2},
    {"NEW when the heap is full",
     "program e; type big = record a: array [1..15000] of integer end; var p: ^big; n: integer;\n"
     "begin n := 0; while n < 100 do begin new(p); n := n + 1 end; writeln('not reached') end.",
     "", "", 203, "call\tfar ptr __NEW_WITH_CHECK", 1},
    {"NEW of a HUGE array when memory is full",
     "program e; type t = huge array [0..29999] of real; var p: ^t; n: integer;\n"
     "begin n := 0; while n < 100 do begin new(p); n := n + 1 end; writeln('not reached') end.",
     "", "", 203, "call\tfar ptr __IOCHECK2", 1},
    {"DISPOSE of a block given back already",
     "program e; var p: ^integer; begin new(p); dispose(p); writeln('once'); dispose(p); writeln('not reached') end.",
     "", "once\r\n", 204, "call\tfar ptr __IOCHECK2", 2},
    {"DIV by a global zero",
     "program e; var a, b: integer; begin a := 7; b := 0; writeln(a div 2); a := a div b; writeln('not reached') end.",
     "", "3\r\n", 200, "idiv\tword ptr _B", 1},
    {"MOD by a local zero, in a procedure",
     "program e; procedure p; var a, b: integer; begin a := 7; b := 0; writeln(a mod 4); a := a mod b;\n"
     "writeln('not reached') end; begin p end.",
     "", "3\r\n", 200, "idiv\tword ptr [bp-4]", 1},
    {"-32768 DIV -1, whose quotient does not fit",
     "program e; var a, b, c: integer; begin a := -32767 - 1; b := -1; c := 2; writeln(a div (b * c));\n"
     "a := a div (b * (c - 1)); writeln('not reached') end.",
     "", "16384\r\n", 200, "idiv\tbx", 2},
};

// The address of the instruction after the given call in e.asm: the file is
// assembled again with a public label there and linked with a map.
std::string addressAfter(const TempDir& dir, const std::string& after, int occurrence) {
  std::string text = dir.read("e.asm");
  std::string call = "\t" + after + "\r\n";
  std::size_t at = std::string::npos;
  for (int n = 0; n < occurrence; ++n) {
    at = text.find(call, at == std::string::npos ? 0 : at + call.size());
    if (at == std::string::npos) return "no call " + call;
  }
  text.insert(at + call.size(), "\tpublic\tCHECKPOINT\r\nCHECKPOINT\tlabel\tfar\r\n");
  dir.write("mark.asm", text);
  testsupport::runProgram({binFile("tolvane-asm"), "mark.asm"}, "", dir.path());
  testsupport::runProgram({binFile("tolvane-link"), "-m", "mark.obj", binFile("TOLVANE.LIB")}, "", dir.path());
  return testsupport::mapAddress(dir, "mark", "CHECKPOINT");
}

TEST(StandardPrograms, RunTimeErrorsAreReported) {
  for (const RunTimeError& e : runTimeErrors) {
    SCOPED_TRACE(e.what);
    TempDir dir;
    dir.write("e.pas", e.source);
    RunResult r = buildAndRun(dir, "e", {"--no-lines"}, e.input);  // the runtime's own report alone
    EXPECT_EQ(r.exitCode, e.code);
    EXPECT_EQ(r.out, e.output);
    char digits[4];
    std::snprintf(digits, sizeof digits, "%03d", e.code);
    EXPECT_EQ(r.err,
              std::string("Run time error ") + digits + " at " + addressAfter(dir, e.after, e.occurrence) + "\r\n");
  }
}

// With I/O checking off the program sees the failures itself: NEW gives NIL
// and leaves 203 for ioResultRead, a missing file leaves 2, and the program
// ends normally.
TEST(StandardPrograms, UncheckedFailuresAreLeftToTheProgram) {
  TempDir dir;
  dir.write("e.pas",
            "program e; type big = record a: array [1..15000] of integer end; var p: ^big; n, code: integer;\n"
            "f: text;\n"
            "begin n := 0; {$I-} repeat new(p); n := n + 1 until p = nil; code := ioResultRead; {$I+}\n"
            "writeln(code, ' ', n > 3);\n"
            "assignFile(f, 'NONE.TXT'); {$I-} reset(f); code := ioResultRead; {$I+} writeln(code) end.");
  RunResult r = buildAndRun(dir, "e", {}, "");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "203 TRUE\r\n2\r\n");
}

// The program of the README's first command prints what it says it prints.
TEST(StandardPrograms, HelloExample) {
  TempDir dir;
  dir.copyIn(testsupport::sourceFile("examples/hello.pas"), "hello.pas");
  RunResult r = buildAndRun(dir, "hello", {}, "");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "Hello, world!\r\n  1  2  3  4  5\r\n");
}

}  // namespace
