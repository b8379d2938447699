// Bad input and the command line: every error names the file and the line,
// the exit code is 1 and no object file is left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include <sys/stat.h>

#include "asm.h"
#include "process.h"

namespace {

using testsupport::RunResult;
using testsupport::TempDir;

// Runs the assembler with the temporary directory as its working directory, so the cases can pass
// bare file names and expect those same names at the start of the error messages.
RunResult runAsm(const TempDir& dir, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {testsupport::binFile("tolvane-asm")};
  argv.insert(argv.end(), args.begin(), args.end());
  return testsupport::runProgram(argv, "", dir.path());
}

struct BadCase {
  const char* lines;  // the body, starting at line 2
  int line;           // where the error is reported
  // Searched for as a substring of standard error, so an entry may leave out the start of the
  // message, as the SHL and PUSH cases do.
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
      {"\t?debug\tS 12", 2, "?debug S needs the source file's name in quotes"},
      {"\tnop\n\t?debug\tL 70000", 3, "?debug L line number out of range: 70000"},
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
  // The whole of standard error is compared, so a repeated message, a different order or an extra
  // summary line would fail.
  EXPECT_EQ(r.err,
            "two.asm(2): error: undefined symbol: NOTHERE\n"
            "two.asm(3): error: PUSHA needs a 186 or later processor\n");

  // A macro repeating a fault reports it once for the line that calls it.
  dir.write("again.asm",
            "M\tmacro\n\tpusha\n\tdw\tnothere\n\tendm\nN\tmacro\n\tM\n\tM\n\tendm\n"
            "C\tsegment\n\tN\n\tdb\t3 dup (nothere)\n\tN\nC\tends\n\tend\n");
  r = runAsm(dir, {"again.asm"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err,
            "again.asm(10): error: PUSHA needs a 186 or later processor\n"
            "again.asm(10): error: undefined symbol: NOTHERE\n"
            "again.asm(11): error: undefined symbol: NOTHERE\n"
            "again.asm(12): error: PUSHA needs a 186 or later processor\n"
            "again.asm(12): error: undefined symbol: NOTHERE\n");
}

TEST(Errors, GarbageNeverCrashes) {
  // The seed is fixed and the engine's sequence is set by the C++ standard, so a failing round
  // comes back with the same source on the next run.
  std::mt19937 rng(12345);
  // Mostly punctuation and the letters of common keywords, so that random picks sometimes form
  // real tokens. The last two bytes lie outside ASCII and are negative where char is signed.
  const std::string alphabet = "abx[]+-:;,.'\"()?$@_ 0123456789\tmovdbwptrsegofsetequ\x80\xff";
  TempDir dir;
  for (int round = 0; round < 200; ++round) {
    std::string src = "C\tsegment\n";
    for (int l = 0; l < 5; ++l) {
      // Lengths run from 0 to 29, so empty lines occur too.
      std::size_t n = rng() % 30;
      for (std::size_t i = 0; i < n; ++i) src += alphabet[rng() % alphabet.size()];
      src += "\n";
    }
    src += "C\tends\n\tend\n";
    dir.write("g.asm", src);
    RunResult r = runAsm(dir, {"g.asm"});
    // Random text can happen to be valid, so both 0 and 1 pass. The assertion ends the test at the
    // first other exit code and prints the source that caused it.
    ASSERT_TRUE(r.exitCode == 0 || r.exitCode == 1) << src << r.err;
    if (r.exitCode == 1) {
      // The rounds share one directory, so an object left by an earlier round that succeeded must
      // also be gone after a round that fails.
      EXPECT_FALSE(dir.exists("g.obj")) << src;
    }
  }
}

std::string repeated(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

// A chain of macros, each calling the one before twice, from M0 (its body
// given) to M`levels`, and a call of the last at line `line`.
std::string macroChain(const std::string& first, int levels, int& line) {
  // The text in first must be empty or end in a newline, because ENDM follows it directly. Calling
  // the last macro expands it 2 to the power of levels times: 1024 copies for 10 levels.
  std::string s = "M0\tmacro\n" + first + "\tendm\n";
  for (int i = 1; i <= levels; ++i) {
    std::string call = "\tM" + std::to_string(i - 1) + "\n";
    s += "M" + std::to_string(i) + "\tmacro\n" + call + call + "\tendm\n";
  }
  line = static_cast<int>(std::count(s.begin(), s.end(), '\n')) + 2;
  return s + "\tM" + std::to_string(levels);
}

// A source that ends without END is assembled with a warning at its last
// line, as MASM-class assemblers warn; the object is written, exit code 0.
TEST(Errors, SourceWithoutEndIsWarned) {
  struct Case {
    const char* source;
    const char* message;  // the whole of standard error
  } cases[] = {
      {"C\tsegment\n\tdb\t1\nC\tends\n", "e.asm(3): warning: end of file, no END directive\n"},
      {"C\tsegment\n\tdb\t1\nC\tends\n\tend\n; after the end\n", ""},
      {"C\tsegment\n\tdb\tnothere\nC\tends\n",
       "e.asm(3): warning: end of file, no END directive\ne.asm(2): error: undefined symbol: NOTHERE\n"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    dir.write("e.asm", c.source);
    RunResult r = runAsm(dir, {"e.asm"});
    EXPECT_EQ(r.err, c.message);
    bool failed = std::string(c.message).find("error") != std::string::npos;
    EXPECT_EQ(r.exitCode, failed ? 1 : 0);
    EXPECT_EQ(dir.exists("e.obj"), !failed);
  }
}

// Equates that refer to each other have no value: each one of the cycle is
// an error at its definition (they assembled as 0), while an equate that
// only uses one of them, or a chain that ends in a number, is not.
TEST(Errors, CircularEquatesAreErrors) {
  struct Case {
    const char* body;  // the body, starting at line 2
    const char* message;  // the whole of standard error
  } cases[] = {
      {"a\tequ\ta\n\tdw\ta", "e.asm(2): error: equate A depends on itself\n"},
      {"a\tequ\tb\nb\tequ\ta\n\tdw\ta",
       "e.asm(2): error: equate A depends on itself\ne.asm(3): error: equate B depends on itself\n"},
      {"a\t=\tb\nb\t=\ta\n\tdw\ta",
       "e.asm(2): error: equate A depends on itself\ne.asm(3): error: equate B depends on itself\n"},
      {"u\tequ\tx+1\nx\tequ\ty\ny\tequ\t2*x\n\tdw\tu",
       "e.asm(3): error: equate X depends on itself\ne.asm(4): error: equate Y depends on itself\n"},
      {"a\tequ\tb+1\nb\tequ\ta\n\tdw\ta",  // whose value would grow with every pass
       "e.asm(2): error: equate A depends on itself\ne.asm(3): error: equate B depends on itself\n"},
      {"a\tequ\t10 / b\nb\tequ\ta\n\tdw\ta",  // no value, so no division by zero either
       "e.asm(2): error: equate A depends on itself\ne.asm(3): error: equate B depends on itself\n"},
      {"a\tequ\tnot low b\nb\tequ\t1 xor high a\n\tdw\ta",
       "e.asm(2): error: equate A depends on itself\ne.asm(3): error: equate B depends on itself\n"},
      {"a\tequ\tnothere\nb\tequ\ta", "e.asm(2): error: undefined symbol: NOTHERE\n"},
      {"a\tequ\tb\nb\tequ\td\nd\tequ\t7\n\tdw\ta", ""},
      {"a\t=\t1\na\t=\ta+1\n\tdw\ta", ""},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    dir.write("e.asm", std::string("C\tsegment\n") + c.body + "\nC\tends\n\tend\n");
    RunResult r = runAsm(dir, {"e.asm"});
    EXPECT_EQ(r.err, c.message);
    EXPECT_EQ(r.exitCode, *c.message ? 1 : 0);
    EXPECT_EQ(dir.exists("e.obj"), !*c.message);
  }
}

// Inputs built to exhaust the assembler's stack, time or memory: each is
// refused at its line at once, while nesting far deeper than real code
// still assembles.
TEST(Errors, InputsThatWouldExhaustTheAssemblerAreBounded) {
  struct Case {
    std::string body;  // the body, starting at line 2
    int exitCode;
    std::string message;  // the whole of standard error
  };
  int blankLine = 0;
  // 1100 blank lines times 1024 copies make 1126400 lines, just over the bound of 1048576. The
  // call sets blankLine, so it must run before the table below uses that value in its message.
  const std::string blankChain = macroChain(std::string(1100, '\n'), 10, blankLine);
  // Every call of a macro that calls itself fails alone: a macro called
  // after them still works.
  std::string recursions;
  for (int line = 5; line < 45; ++line)
    recursions += "e.asm(" + std::to_string(line) + "): error: macros nested too deeply\n";
  std::string doubling = "T0\tequ\t<[bx]>\n";
  for (int i = 1; i <= 13; ++i)
    doubling += "T" + std::to_string(i) + "\tequ\t<T" + std::to_string(i - 1) + " T" + std::to_string(i - 1) + ">\n";
  // Several entries sit at an edge. 40000000h doublewords are 2^32 bytes, a size that would wrap
  // to 0 in 32 bits. Two blocks of 8000h bytes fill exactly 64 KiB and pass, while one byte more
  // fails. The 65535 DUPs nested around a zero count produce nothing, so they must finish without
  // being looped through. Dividing -80000000h by -1 overflows a 32-bit signed integer, and the
  // shift counts of -1 are undefined in C++ if passed straight to its operators.
  const Case cases[] = {
      {"M\tmacro\n\tM\n\tendm\n" + repeated("\tM\n", 40) + "N\tmacro\n\tnop\n\tendm\n\tN", 1, recursions},
      {blankChain, 1,
       "e.asm(" + std::to_string(blankLine) + "): error: macros and include files expand to more than 1048576 lines\n"},
      {"M\tmacro\tP\n;" + repeated(" P", 1000) + "\n\tendm\n\tM\t" + std::string(2000, 'x'), 1,
       "e.asm(5): error: line longer than 1048576 characters\n"},
      {";" + std::string(1 << 20, 'x'), 1, "e.asm(2): error: line longer than 1048576 characters\n"},
      {"\tinclude\tbig.inc\n\tinclude\tbig.inc", 1,
       "e.asm(3): error: macros and include files expand to more than 16 MiB\n"},
      {"\tinclude\tonce.inc", 1, "once.inc(1): error: include files nested too deeply\n"},
      {"\tinclude\ttwice.inc", 1, "twice.inc(1): error: include files opened more than 4096 times\n"},
      {"\tinclude\tpipe", 1, "e.asm(2): error: cannot read include file PIPE\n"},
      {"\tinclude\t/dev/zero", 1, "e.asm(2): error: cannot read include file /DEV/ZERO\n"},
      {"A\tequ\t<A A A A A A A A A A A A A A A A A A A A>\n\tdb\tA", 1,
       "e.asm(2): error: text equates expand to more than 4096 tokens\n"
       "e.asm(3): error: text equates expand to more than 4096 tokens\n"},
      {doubling, 1, "e.asm(12): error: text equates hold more than 4096 tokens\n"},
      {"\tdb\t" + repeated("(", 8000) + "1" + repeated(")", 8000), 1,
       "e.asm(2): error: expression nested too deeply\n"},
      {"\tdb\t" + repeated("-", 100000) + "1", 1, "e.asm(2): error: expression nested too deeply\n"},
      {"\tdb\t" + repeated("not ", 300) + "1", 1, "e.asm(2): error: expression nested too deeply\n"},
      {"\tmov\tax, " + repeated("offset ", 300) + "1", 1, "e.asm(2): error: expression nested too deeply\n"},
      {"\tdb\t" + repeated("1 dup (", 20000) + "1" + repeated(")", 20000), 1,
       "e.asm(2): error: dup nested too deeply\n"},
      {"\tmov\tax, " + repeated("(", 200) + "1" + repeated(")", 200), 0, ""},
      {"\tdb\t" + repeated("1 dup (", 200) + "1" + repeated(")", 200), 0, ""},
      {"\tdb\t1000 dup (1000 dup (1000 dup (0)))", 1, "e.asm(2): error: segment C is larger than 64 KiB\n"},
      {"\tdd\t40000000h dup (?)", 1, "e.asm(2): error: segment C is larger than 64 KiB\n"},
      {"\tdb\t65535 dup (65535 dup (65535 dup (0 dup (1))))", 0, ""},
      {"\tdb\t8000h dup (0)\n\tdb\t8000h dup (1 dup (0))", 0, ""},
      {"\tdb\t8000h dup (0)\n\tdb\t8000h dup (1 dup (0))\n\tdb\t0", 1,
       "e.asm(4): error: segment C is larger than 64 KiB\n"},
      {"\tdd\t-80000000h / -1, 80000000h mod -1, 7FFFFFFFh + 1, -(-80000000h) - 1, 1 shl -1, 1 shr -1", 0, ""},
      {"\tdb\t1\n\talign\t20000h", 1, "e.asm(3): error: alignment larger than a segment\n"},
      {"\tdb\t1\n\talign\t-80000000h", 1, "e.asm(3): error: alignment must be a power of two\n"},
  };
  TempDir dir;
  dir.write("once.inc", "\tinclude\tonce.inc\n");
  // Including itself twice doubles the work at each level, so a bound on depth alone would still
  // allow an enormous number of opens.
  dir.write("twice.inc", "\tinclude\ttwice.inc\n\tinclude\ttwice.inc\n");
  dir.write("big.inc", repeated(";" + std::string(999, 'x') + "\n", 9000));
  // Opening a FIFO for reading normally waits for a writer, and none comes here. The assembler has
  // to refuse it without blocking, or the test would hang.
  ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
  for (const Case& c : cases) {
    // Some bodies are over a megabyte long, so the trace shows just their start.
    SCOPED_TRACE(c.body.substr(0, 60));
    dir.write("e.asm", "C\tsegment\n" + c.body + "\nC\tends\n\tend\n");
    RunResult r = runAsm(dir, {"e.asm"});
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.err, c.message);
    // Checks both directions: an object must exist after success and must be gone after failure,
    // even if an earlier case left one.
    EXPECT_EQ(dir.exists("e.obj"), c.exitCode == 0);
  }
}

// An assembler given lower bounds for what macros and include files add (as
// a fuzz harness gives it) stops at those, with the same messages.
TEST(Errors, LowerExpansionBoundsStopSooner) {
  int line = 0;
  struct Case {
    std::string first;  // the body of the innermost macro
    // Each case passes one bound and stays within the other. The first makes 102400 blank lines,
    // far over 1000 but well under 1 MiB; the second makes about 20000 lines, under its line
    // bound, but some 2 million bytes.
    std::size_t maxLines, maxBytes;
    std::string message;
  } cases[] = {
      {std::string(100, '\n'), 1000, std::size_t{1} << 20, "macros and include files expand to more than 1000 lines"},
      {repeated(";" + std::string(99, 'x') + "\n", 20), std::size_t{1} << 20, std::size_t{1} << 20,
       "macros and include files expand to more than 1 MiB"},
  };
  for (const Case& c : cases) {
    std::string source = "C\tsegment\n" + macroChain(c.first, 10, line) + "\nC\tends\n\tend\n";
    std::vector<std::string> lines;
    // Splits the source into lines without their newlines. The source must end in a newline: then
    // find succeeds every time and the last step lands on source.size(), which ends the loop.
    for (std::size_t at = 0, nl; at < source.size(); at = nl + 1) {
      nl = source.find('\n', at);
      lines.push_back(source.substr(at, nl - at));
    }
    tasm::Assembler a;
    // The bounds have to be set before assemble runs, since they apply while it expands the
    // macros.
    a.maxExpandedLines = c.maxLines;
    a.maxExpandedBytes = c.maxBytes;
    tasm::assemble(a, "e.asm", lines);
    // Asserted, not just expected, because the next lines read the first element. Called in
    // process, the assembler gives the line and the message separately, without the file name
    // prefix.
    ASSERT_EQ(a.diags.size(), 1u);
    EXPECT_EQ(a.diags[0].message, c.message);
    EXPECT_EQ(a.diags[0].line, line);
  }
}

// A source whose sizes never settle (a text equate that names itself and is
// then redefined as a number, found by fuzzing) stops at the pass bound:
// tolvane-asm's own, or the lower one that a harness gives it.
TEST(Errors, PassBoundStopsSizesThatNeverSettle) {
  // The carriage returns are part of the input, one of them in the middle of a line. The name _5
  // is used before the lines that define it, so the size of that SUB depends on a forward
  // reference.
  const std::vector<std::string> lines = {
      "\tUUUUUUUUUUUUUUUUUUUUUUUUTEXT\tsegment\tbyte public 'CODE'\r",
      "\tsub\tsp, _5\r",
      "_5\tequ\t0\rDASsub\tsp, _5\r",
      "_5\tequ\t0\r",
      "\tpo: integer;\r",
  };
  for (int bound : {tasm::kMaxPasses, 4}) {
    SCOPED_TRACE(bound);
    tasm::Assembler a;
    a.maxPasses = bound;
    tasm::assemble(a, "e.asm", lines);
    // Equality shows that the run went on to the bound and stopped there, for the default and for
    // the lower value alike.
    EXPECT_EQ(a.pass, bound);
    ASSERT_FALSE(a.diags.empty());
    // Other errors in these lines may be reported first, so the check is on the last diagnostic.
    EXPECT_EQ(a.diags.back().message, "the sizes of forward references do not settle");
  }
}

// What an OMF object cannot hold is refused, never written cut or wrapped:
// names have a one-byte length, indexes 15 bits, and a place holds one
// value with its fixup.
TEST(Errors, WhatTheObjectCannotHoldIsRefused) {
  struct Case {
    std::string body;  // the body, starting at line 2
    std::string message;  // the first line of standard error
  };
  const std::string n256(256, 'N');
  // The message quotes the first 40 characters of a name that is too long, then three dots.
  const std::string cut = "name longer than 255 characters: " + std::string(40, 'N') + "...";
  std::string externs, segments;
  for (int i = 0; i < 32768; ++i) externs += "\textrn\tE" + std::to_string(i) + ": far\n";
  // With C these make 32768 segment names, again one past the largest index. Each takes two lines,
  // and the error is given at the END line, 65539, once all names are known.
  for (int i = 0; i < 32767; ++i) segments += "S" + std::to_string(i) + "\tsegment\nS" + std::to_string(i) + "\tends\n";
  // Bodies that start with C ENDS close the surrounding segment and reopen it at the end, so the
  // final ENDS still has a match. In the last two cases a word with a fixup is partly overwritten:
  // at offsets 0 and 1 by a byte at 1, then at offsets 1 and 2 by bytes at 0 and 1.
  const Case cases[] = {
      {"\textrn\t" + n256 + ": far", "e.asm(2): error: " + cut},
      {"\tpublic\t" + n256, "e.asm(2): error: " + cut},
      {n256 + "::", "e.asm(2): error: " + cut},
      {"C\tends\n" + n256 + "\tsegment\n" + n256 + "\tends\nC\tsegment", "e.asm(3): error: " + cut},
      {"C\tends\nD\tsegment\t'" + n256 + "'\nD\tends\nC\tsegment", "e.asm(3): error: " + cut},
      {n256 + "\tgroup\tC", "e.asm(2): error: " + cut},
      {"\tname\t" + n256, "e.asm(2): error: " + cut},
      {externs, "e.asm(32769): error: too many external symbols"},
      {"C\tends\n" + segments + "C\tsegment", "e.asm(65539): error: too many segment, class and group names"},
      {"\tpublic\tQ\nQ\tequ\t10000h", "e.asm(2): error: public equate does not fit in a word: Q"},
      {"x:\tdw\toffset x\n\torg\t1\n\tdb\t5", "e.asm(4): error: a relocated value is written over"},
      {"x\tdb\t3 dup (?)\n\torg\t1\n\tdw\toffset x\n\torg\t0\n\tdb\t2 dup (1)",
       "e.asm(6): error: a relocated value is written over"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.substr(0, 60));
    dir.write("e.asm", "C\tsegment\n" + c.body + "\nC\tends\n\tend\n");
    RunResult r = runAsm(dir, {"e.asm"});
    EXPECT_EQ(r.exitCode, 1);
    // Later messages are ignored here. If there is no newline, find returns npos and substr takes
    // the whole text.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.message);
    EXPECT_FALSE(dir.exists("e.obj"));
  }
}

#if defined(__SANITIZE_ADDRESS__)
#define ADDRESS_LIMIT_TESTABLE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test of __has_feature is nested because a preprocessor that lacks it could not parse it on
// the same line as the defined check.
#define ADDRESS_LIMIT_TESTABLE 0
#endif
#endif
#ifndef ADDRESS_LIMIT_TESTABLE
#define ADDRESS_LIMIT_TESTABLE 1
#endif

TEST(Errors, MemoryThatRunsOutIsAMessage) {
  // Skipping at run time keeps the rest of the test compiled in every build.
  if (!ADDRESS_LIMIT_TESTABLE) GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
  TempDir dir;
  std::string labels;  // a symbol table larger than the limit
  for (int i = 0; i < 600000; ++i) labels += "L" + std::to_string(i) + ":\n";
  dir.write("big.asm", "C\tsegment\n" + labels + "C\tends\n\tend\n");
  // The limit is 64 MiB of address space, set by prlimit before it starts the assembler, so the
  // test process itself is not limited.
  RunResult r = testsupport::runProgram(
      {"/usr/bin/prlimit", "--as=67108864", testsupport::binFile("tolvane-asm"), "big.asm"}, "", dir.path());
  EXPECT_EQ(r.exitCode, 1);
  // This message names the program and no line, unlike errors in the source.
  EXPECT_EQ(r.err, "tolvane-asm: error: out of memory\n");
  EXPECT_FALSE(dir.exists("big.obj"));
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
  // The first two entries reach the same file through different spellings. An error inside an
  // include file shows the name as it is on disk, src/Defs/bad.inc, while a file that cannot be
  // opened or read is named in upper case. The entry "defs" matches a directory, so it is found
  // but cannot be read.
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
    // The assembler runs one level above src, so the includes resolve only if they are looked up
    // beside top.asm and not in the working directory.
    RunResult r = runAsm(dir, {"src/top.asm"});
    EXPECT_EQ(r.exitCode, c.exitCode);
    // Drops the final newline and compares all the rest, so a second message would fail the case.
    EXPECT_EQ(r.err.empty() ? "" : r.err.substr(0, r.err.size() - 1), c.message);
    EXPECT_EQ(dir.exists("src/top.obj"), c.exitCode == 0);
  }
}

// The object is written to a new file of a unique name and renamed into
// place: a symbolic link at the object's name, or at the name the temporary
// file used to have (NAME.tmp), is replaced and never followed, and a write
// that fails leaves no file behind.
TEST(Errors, ObjectReplacesLinksAndLeavesNoTemporaryFile) {
  TempDir dir;
  auto names = [&dir] {
    std::vector<std::string> n;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
  };
  dir.write("e.asm", "C\tsegment\n\tdb\t1\nC\tends\n\tend\n");
  dir.write("victim", "keep");
  dir.write("old", "keep");
  std::filesystem::create_symlink(dir.file("victim"), dir.file("e.obj"));
  std::filesystem::create_symlink(dir.file("old"), dir.file("e.obj.tmp"));
  std::vector<std::string> before = names();
  RunResult r = runAsm(dir, {"e.asm"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(dir.read("victim"), "keep");
  EXPECT_EQ(dir.read("old"), "keep");
  EXPECT_FALSE(std::filesystem::is_symlink(dir.file("e.obj")));
  EXPECT_EQ(dir.read("e.obj")[0], '\x80');  // THEADR
  EXPECT_EQ(names(), before);

  // An object that is there already is replaced whole; a second link to it
  // keeps the old bytes, as a rename over it would leave them.
  std::filesystem::remove(dir.file("e.obj"));
  dir.write("e.obj", "old object");
  std::filesystem::create_hard_link(dir.file("e.obj"), dir.file("linked"));
  before = names();
  EXPECT_EQ(runAsm(dir, {"e.asm"}).exitCode, 0);
  EXPECT_EQ(dir.read("e.obj")[0], '\x80');
  EXPECT_EQ(dir.read("linked"), "old object");
  EXPECT_EQ(names(), before);

  std::filesystem::create_directory(dir.file("taken.obj"));
  before = names();
  RunResult failed = runAsm(dir, {"-o", "taken.obj", "e.asm"});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(failed.err, "taken.obj: error: cannot write the object file: Is a directory\n");
  EXPECT_EQ(names(), before);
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

  // Only a regular file of at most 64 MiB is read: a device would feed the
  // assembler without end and a FIFO would block it.
  std::filesystem::create_directory(dir.file("folder.asm"));
  std::filesystem::create_symlink("/dev/zero", dir.file("zero.asm"));
  ASSERT_EQ(mkfifo(dir.file("fifo.asm").c_str(), 0600), 0);
  dir.write("huge.asm", "");
  std::filesystem::resize_file(dir.file("huge.asm"), (std::uintmax_t{64} << 20) + 1);  // sparse
  for (const char* name : {"folder", "zero", "fifo", "huge"}) {
    SCOPED_TRACE(name);
    RunResult r = runAsm(dir, {std::string(name) + ".asm"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, std::string(name) + ".asm: error: cannot read the source file: " +
                         (name == std::string("huge") ? "larger than 64 MiB" : "not a regular file") + "\n");
    EXPECT_FALSE(dir.exists(std::string(name) + ".obj"));
  }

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
