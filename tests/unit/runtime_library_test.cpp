// Runtime library: assembler drivers in tests/runtime call the library as
// compiled code does; each is assembled, linked with TOLVANE.LIB and run in
// the emulated DOS.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "process.h"

namespace {

using testsupport::binFile;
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

// The address of a public of the program, "SSSS:OOOO", from the link map.
std::string mapAddress(const TempDir& dir, const std::string& name, const std::string& symbol) {
  std::smatch m;
  const std::string map = dir.read(name + ".map");
  if (!std::regex_search(map, m, std::regex("([0-9A-F]{4}:[0-9A-F]{4}) +" + symbol + "\\b")))
    return "";
  return m[1];
}

TEST(RuntimeWrite, IntegersCharsBooleansStringsAndReals) {
  TempDir dir;
  build(dir, "WRITE");
  RunResult r = run(dir, "WRITE");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "   42|00042|-0042|0|-32768|7| -7|\r\n"
            "   AB|AB|TRUE| FALSE|  x\r\n"
            "    3.14|0.13|-1.5| 1.2345000000E+03| 1.000E-05| 0.0000000000E+00|"
            "-2.50000E+300|123456789.000|0.66667| 1.0E-03| 6.6666666667E-01|1234.5|\r\n");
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

// Offsets are written as signed integers: -4 is FFFCh, the top of a fresh
// segment. Sizes 1 to 4 take 4 bytes, 5 takes 8; the two neighbours FFF0h and
// FFF4h merge when returned, the second DISPOSE of FFF4h is 204, and the next
// NEW is cut from the top of the first free block (the big one at offset 4).
TEST(RuntimeHeap, SizesPlacementMergingAndDoubleDispose) {
  TempDir dir;
  build(dir, "HEAP");
  RunResult r = run(dir, "HEAP");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "-4 -8 -12 -16 -24 \r\n0 0 204 -32 \r\n");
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

}  // namespace
