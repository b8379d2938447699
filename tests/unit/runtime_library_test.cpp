// Runtime library: assembler drivers in tests/runtime call the library as
// compiled code does; each is assembled, linked with TOLVANE.LIB and run in
// the emulated DOS.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process.h"
#include "toolchain.h"

namespace {

using testsupport::binFile;
using testsupport::mapAddress;
using testsupport::RunResult;
using testsupport::runProgram;
using testsupport::sourceFile;
using testsupport::TempDir;

// Assembles and links tests/runtime/NAME.ASM into DIR/NAME.EXE (with a map).
void build(const TempDir& dir, const std::string& name) {
  const std::string obj = dir.file(name + ".OBJ");
  RunResult as = runProgram({binFile("tolvane-asm"), "-o", obj, name + ".ASM"}, "",
                            sourceFile("tests/runtime"));
  ASSERT_EQ(as.exitCode, 0) << as.out << as.err;
  RunResult ln = runProgram({binFile("tolvane-link"), "-m", "-o", dir.file(name + ".EXE"), obj,
                             binFile("TOLVANE.LIB")});
  ASSERT_EQ(ln.exitCode, 0) << ln.out << ln.err;
}

RunResult run(const TempDir& dir, const std::string& name, const std::vector<std::string>& args = {},
              const std::string& input = "") {
  std::vector<std::string> argv{binFile("tolvane-run"), "--max-seconds=10", name + ".EXE"};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProgram(argv, input, dir.path());
}

// A run that ends with exit code 0, nothing on the standard error and OUT on
// the standard output.
void expectClean(const RunResult& r, const std::string& out) {
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, out);
}

TEST(RuntimeWrite, IntegersCharsBooleansStringsAndReals) {
  TempDir dir;
  build(dir, "WRITE");
  RunResult r = run(dir, "WRITE");
  expectClean(r,
              "   42|00042|-0042|0|-32768|7| -7|\r\n"
              "   AB|AB|TRUE| FALSE|  x\r\n"
              "    3.14|0.13|-1.5| 1.2345000000E+03| 1.000E-05| 0.0000000000E+00|"
              "-2.50000E+300|123456789.000|0.66667| 1.0E-03| 6.6666666667E-01|1234.5|\r\n"
              "-32768.0|-1.0|0.0|1.0|32767.0|32767.0|1.0|0.0|-1.0|-32768.0|0 \r\n");
}

TEST(RuntimeErrors, ResetOfMissingFileReportsCode2AtTheCheck) {
  TempDir dir;
  build(dir, "IOERR");
  RunResult r = run(dir, "IOERR");
  const std::string at = mapAddress(dir, "IOERR", "AFTERCHECK");
  ASSERT_FALSE(at.empty());
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Run time error 002 at " + at + "\r\n");
}

// RUNERR's first argument picks the case; the label is the public that
// follows the call whose check fails, or the instruction that divides by
// zero or overflows (the cases r to q, each form of operand; the core pushes
// the address after the instruction, as the 8086 does). Case 0 fails nothing: each passing range
// check gives its value back with its bounds kept (1), one-byte checks compare
// unsigned (150 in 0..200, and AL alone: FF05h in 5..10), two-byte checks
// signed (-1 in -5..5); _IOCHECK2, _NEW_WITH_CHECK and _WRITE@STRING@LNCK
// pass too, the last removing both of its addresses. The error's own code is
// reported even while an I/O error is pending (p, n). The check of case f lies
// in a code segment of its own, so the report's segment is not 0000.
TEST(RuntimeErrors, ReportsAndExitCodesOfEveryCheck) {
  struct Case {
    const char* arg;
    const char* label;
    int code;
  };
  const Case cases[] = {
      {"1", "AFTERRANGE1", 201}, {"2", "AFTERRANGE1", 201}, {"3", "AFTERRANGE2", 201},
      {"4", "AFTERRANGE2", 201}, {"p", "AFTERRANGE1", 201}, {"n", "AFTERNEW", 203},
      {"d", "AFTERCHECK2", 204}, {"f", "FARCHECK2", 204},   {"l", "AFTERLNCK", 105},
      {"w", "AFTERIOCHECK", 105}, {"r", "AFTERDIVREG", 200},   {"s", "AFTERDIVDIRECT", 200},
      {"b", "AFTERDIVBYTE", 200},  {"m", "AFTERDIVINDEXED", 200}, {"o", "AFTERDIVOVERFLOW", 200},
      {"a", "AFTERAAM", 200},      {"q", "FARDIV", 200},
  };
  TempDir dir;
  build(dir, "RUNERR");
  dir.write("IN.TXT", "text\r\n");
  RunResult ok = run(dir, "RUNERR", {"0"});
  expectClean(ok, "5 1 10 1 150 1 255 1 0 1 5 1 -5 1 -1 1 -32768 1 32767 1 1000 1 0 ok\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    const std::string at = mapAddress(dir, "RUNERR", c.label);
    ASSERT_FALSE(at.empty());
    RunResult r = run(dir, "RUNERR", {c.arg});
    EXPECT_EQ(r.exitCode, c.code);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Run time error " + std::to_string(c.code) + " at " + at + "\r\n");
  }
  EXPECT_NE(mapAddress(dir, "RUNERR", "FARCHECK2").substr(0, 4), "0000");
  EXPECT_NE(mapAddress(dir, "RUNERR", "FARDIV").substr(0, 4), "0000");
  EXPECT_EQ(dir.read("IN.TXT"), "text\r\n");
}

// MATHERR's first argument picks an invalid argument of a real function;
// the report names the address after that call (the public AFTERx), the
// code is 207 for an invalid operation and 205 for an overflow.
TEST(RuntimeErrors, InvalidRealArgumentsReportTheCallSite) {
  const struct {
    const char* arg;
    int code;
  } cases[] = {{"q", 207}, {"l", 207}, {"t", 207}, {"r", 207}, {"s", 207}, {"c", 207},
               {"e", 205}, {"p", 205}, {"f", 207}, {"a", 207}, {"i", 207}};
  TempDir dir;
  build(dir, "MATHERR");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arg);
    std::string label = std::string("AFTER") + static_cast<char>(c.arg[0] - 'a' + 'A');
    const std::string at = mapAddress(dir, "MATHERR", label);
    ASSERT_FALSE(at.empty());
    RunResult r = run(dir, "MATHERR", {c.arg});
    EXPECT_EQ(r.exitCode, c.code);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Run time error " + std::to_string(c.code) + " at " + at + "\r\n");
  }
}

// Offsets are written as signed integers: -4 is FFFCh, the top of a fresh
// segment. Sizes 1 to 4 take 4 bytes, 5 takes 8; the two neighbours FFF0h and
// FFF4h merge when returned, the second DISPOSE of FFF4h is 204, and the next
// NEW is cut from the top of the first free block (the big one at offset 4).
// Line 3: a size beyond a segment (203), size 0 taking 4 bytes, and DISPOSE
// of a misaligned offset, of the header, of a block running past the end of
// the segment and of an address outside the heap (204 each). Line 4: a HUGE
// block of 128 KiB (offset 0) holds a byte at each end and at 64 KiB; it is
// released and comes back; DISPOSE@HUGE of an address with an offset, of
// DGROUP, of the program's own block, with the wrong size and a second time
// is 204; NEW@HUGE of more than memory is 203 with segment 0. Line 5: with
// no 64 KiB left, a heap segment of the 4094 paragraphs MS-DOS still has; a
// DISPOSE past its end is 204, its block reaching the end exactly is taken
// back. Line 6: the heap exhausted (203), then NEW after DISPOSE of its last
// block gets it back.
TEST(RuntimeHeap, SizesPlacementMergingRefusalsHugeBlocksAndExhaustion) {
  TempDir dir;
  build(dir, "HEAP");
  RunResult r = run(dir, "HEAP");
  expectClean(r,
              "-4 -8 -12 -16 -24 \r\n"
              "0 0 204 -32 \r\n"
              "203 0 0 -4 204 204 204 204 \r\n"
              "0 0 1 2 3 0 1 204 204 204 204 0 204 203 0 \r\n"
              "0 8 204 0 \r\n"
              "203 0 0 1 \r\n");
}

// Every line is one routine; the layout of each is in STRINGS.ASM. A
// destination's next byte (170) must survive every store.
TEST(RuntimeStrings, ComparisonConcatenationCopiesAndServices) {
  TempDir dir;
  build(dir, "STRINGS");
  RunResult r = run(dir, "STRINGS");
  expectClean(r,
              "1 -1 0 1 -1 127 -127 255 -1 0 5 \r\n"
              "[abcde][xy][xy][]600 \r\n"
              "[abcdefghij][abcd]170 [xy][xy]170 [][]170 [abc][abc]170 \r\n"
              "2 [aabb..]170 3 [aabbcc]170 \r\n"
              "[ell][hello][lo][][o][h][h][][][][ello][][]\r\n"
              "255 251 255 \r\n"
              "3 5 1 0 0 3 1 \r\n"
              "AZAM`{0\xE1" "A\r\n"
              "[-32768][0][32767][-1][10][-100][5]170 \r\n"
              "3 3 -32768 -32768 -1 -1 \r\n");
}

// paramCount, paramStr(-1 .. count + 1), and paramStr(0) with no environment.
// Words are split at bytes up to 20h only: a TAB splits, the double-byte
// characters (二つ, and the full-width blank 81h 40h) do not; a word may end
// the 126-byte tail.
TEST(RuntimeCommandLine, WordsDoubleByteCharactersAndTheProgramPath) {
  struct Case {
    std::vector<std::string> args;
    std::string words;
  };
  const std::string longWord(125, 'w');
  const Case cases[] = {
      {{"one", "\x93\xF1\x82\xC2", "a\tb", "\x81\x40x"},
       "5 [][C:\\CMDLINE.EXE][one][\x93\xF1\x82\xC2][a][b][\x81\x40x][]"},
      {{"   ", " "}, "0 [][C:\\CMDLINE.EXE][]"},
      {{}, "0 [][C:\\CMDLINE.EXE][]"},
      {{longWord}, "1 [][C:\\CMDLINE.EXE][" + longWord + "][]"},
  };
  TempDir dir;
  build(dir, "CMDLINE");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    RunResult r = run(dir, "CMDLINE", c.args);
    expectClean(r, c.words + "\r\n[]\r\n");
  }
}

// REWRITE of OUTPUT again and after its CLOSE, and RESET of INPUT again,
// keep the standard handles usable. A name of 64 bytes opens; one of 68 is
// refused with 3 and creates nothing (not even the file its first 64 bytes
// name).
TEST(RuntimeFiles, StandardFilesReopenedAndNamesTooLongToOpen) {
  TempDir dir;
  build(dir, "REOPEN");
  RunResult r = run(dir, "REOPEN", {}, "42 7\r\n");
  expectClean(r, "0 0 42 0 0 100 \r\n0 0 3 3 0 \r\n");
  EXPECT_EQ(dir.read("LONG.TXT"), "x");
  EXPECT_FALSE(dir.exists("LONG"));
}

// Line 1: OUT.TXT is empty while its 512-byte buffer fills, holds 512 bytes
// after the 513th, and all 613 after CLOSE. Line 2: writing and flushing a
// file open for reading (105), reading one open for writing (104), reading
// and flushing a closed one (103), a record never assigned (102; CLOSE makes
// it closed, 103), RESET of a missing file (2), of a missing directory and
// REWRITE there (3), eofFile of a filled buffer (0). Line 3: while code 2 is
// pending, REWRITE, WRITE, CLOSE and RESET do nothing and READ gives Ctrl-Z;
// the first code is the one read; the file whose CLOSE was skipped is still
// open. Then halt(263): OUTPUT is flushed, the exit code is 7, the buffers of
// FLUSH.TXT (after flushFile) and LOST.TXT are lost.
TEST(RuntimeFiles, BufferingStateCodesStickyErrorsAndHalt) {
  TempDir dir;
  build(dir, "FILES");
  dir.write("OLD.TXT", "old contents, longer than the new");
  RunResult r = run(dir, "FILES");
  EXPECT_EQ(r.exitCode, 7) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "0 512 613 0 \r\n"
            "105 105 104 103 103 102 102 0 103 2 3 3 0 \r\n"
            "2 26 0\r\n"
            "E");
  std::string digits;
  for (int i = 0; i < 60; ++i) digits.append("0123456789");
  std::string out = digits.substr(0, 500);
  out.append(12, 'x').append("y").append(digits, 0, 100);
  EXPECT_EQ(dir.read("OUT.TXT"), out);
  EXPECT_EQ(dir.read("NEW.TXT"), "");
  EXPECT_FALSE(dir.exists("STICKY.TXT"));
  EXPECT_EQ(dir.read("FLUSH.TXT"), "abc");
  EXPECT_EQ(dir.read("LOST.TXT"), "");
  EXPECT_EQ(dir.read("OLD.TXT"), "new");
}

// Each value is followed by the code it left. Integers: signs, TABs and line
// ends skipped, the bounds, out-of-range numbers taken whole (106), a sign
// without digits (106, the blank after it not taken), a last number without
// CR, then the end (100). Reals: fraction and exponent forms, 1.5E without
// exponent digits (106, the E taken) and e5 (106, nothing taken), and nothing
// left on the 8087 stack by them all (0). Characters:
// the line end as CR LF, Ctrl-Z and 100 past the end. Strings into a
// destination of capacity 5 whose next byte (170) must survive: the rest of
// the line dropped, empty lines, a last line without CR read whole, READLN
// after it without error, then a read past the end (100, length kept at 77).
// The end of the file ends the last line for READLN of an integer, a real, a
// character and a string cut at the capacity: no error, and eofFile is 1
// after each. A lone CR: given back by the string read, READLN does not take the
// byte after it, and ends without error at the end of the file. eofFile is
// 1 before Ctrl-Z, which READ still returns as a byte, and for an empty file.
// Lines ending with LF alone: READ of a string stops at the LF and gives it
// back (read next as the byte 10), READLN takes it, a line longer than the
// capacity is cut there, READLN after the last LF ends without error and a
// string read there is 100. Mixed line ends:
// LF, CR LF, a lone CR, and LF followed by a lone CR as two line ends.
// Numbers over LF lines: readln(i) drops the rest of its line, integers and
// reals skip empty lines and a lone CR, readln(s) reads the line after a
// number's, trailing LFs are skipped up to the end (100).
// Last, INPUT: the runner's standard input, where a Ctrl-Z inside a line is an
// ordinary byte for READLN (no error) and for READ of a string.
TEST(RuntimeRead, NumbersCharactersLinesAndTheEndOfTheFile) {
  TempDir dir;
  build(dir, "READS");
  dir.write("NUMS.TXT", "  12 -34\r\n\t+56\r\n-32768 32767 327680 -327691 + 7");
  dir.write("REALS.TXT", "3.25 -1e3 .5 7. 1E-2 2.5e+2 -0 12345678901234567890123 1.5E e5");
  dir.write("CHARS.TXT", "ab\r\nc");
  dir.write("LINES.TXT", "hello world\r\nxy\r\n\r\nlast");
  dir.write("CRONLY.TXT", "ab\rcd\rx\r");
  dir.write("CTRLZ.TXT", "ab\x1a");
  dir.write("EMPTY.TXT", "");
  dir.write("LFONLY.TXT", "hello world\nxy\n\nlast\n");
  dir.write("MIXED.TXT", "abcdefg\ncd\r\nef\rghijklm\n\rij\r\n");
  dir.write("NUMLF.TXT", "12 x\n-34\n\n+56\r7\nabc\n1.5\n\n-2e1\n");
  dir.write("INTEND.TXT", "-5");
  dir.write("REALEND.TXT", "2.5");
  dir.write("CHAREND.TXT", "z");
  dir.write("LONGEND.TXT", "abcdefgh");
  RunResult r = run(dir, "READS", {}, "42\x1a\r\nre\x1ast\r\n");
  expectClean(r,
              "12 0 -34 0 56 0 -32768 0 32767 0 0 106 0 106 0 106 7 0 0 100 0 100 \r\n"
              "3.2500 0 -1000.0000 0 0.5000 0 7.0000 0 0.0100 0 250.0000 0 0.0000 0 "
              " 1.2345678901E+22 0 0.0000 106 0.0000 106 0 \r\n"
              "97 0 98 0 13 0 10 0 99 0 26 100 \r\n"
              "5 0 170 [hello]0 2 0 170 [xy]0 0 0 170 []0 4 0 170 [last]0 77 100 170 \r\n"
              "-5 0 0 1 0 2.5000 0 0 1 0 122 0 0 1 0 5 0 170 [abcde]0 1 0 \r\n"
              "2 0 170 [ab]13 0 99 0 0 1 0 170 [x]0 26 100 \r\n"
              "0 0 97 0 0 0 98 0 1 0 26 0 1 0 \r\n"
              "5 0 170 [hello]10 0 2 0 170 [xy]0 0 0 170 []0 4 0 170 [last]0 0 77 100 170 \r\n"
              "5 0 170 [abcde]0 2 0 170 [cd]0 2 0 170 [ef]0 5 0 170 [ghijk]0 0 0 170 []0 "
              "2 0 170 [ij]0 26 100 \r\n"
              "12 0 0 -34 0 56 0 7 0 0 3 0 170 [abc]0 1.5000 0 -20.0000 0 0 0 100 \r\n"
              "42 0 0 [re\x1ast]\r\n");
}

}  // namespace
