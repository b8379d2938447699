// Compiler directives in comments: the switches, include files (nested, in
// the middle of a line), the trace when an include file ends, and the echo.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "scanner_fixture.h"

namespace tolvane {
namespace {

struct SwitchCase {
  const char* source;
  bool ioAfter;
  bool rangeAfter;
};

// Every case starts with I/O checks off and range checks off, and ends with x.
const SwitchCase switchCases[] = {
    {"{$I+$R+} x", true, true},      {"(*$I+$R+*) x", true, true},
    {"{$I+,R+} x", true, false},     {"{$i+} x", true, false},
    {"{$r+} x", false, true},        {"(*$R+ comment *) x", false, true},
    {"{$R} x", false, false},        {"(*$R*) x", false, false},
    {"{$R x} x", false, false},      {"{ $R+} x", false, false},
    {"{$} x", false, false},         {"(*$*) x", false, false},
    {"{$X+} x", false, false},
    {"{$R+}{$R-}{$I+$I-$I+} x", true, false},
};

void PrintTo(const SwitchCase& k, std::ostream* os) { *os << k.source; }

class Switches : public ScannerTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(Switches, SetAndEndAtTheirBracket) {
  const SwitchCase& k = GetParam();
  ioChecks = false;
  EXPECT_EQ(scan(k.source, 1), std::vector<Token>{ident("X")});
  EXPECT_EQ(ioChecks, k.ioAfter);
  EXPECT_EQ(rangeChecks, k.rangeAfter);
  EXPECT_EQ(output(), "");
}

INSTANTIATE_TEST_SUITE_P(Table, Switches, ::testing::ValuesIn(switchCases));

class Includes : public ScannerTest {
 protected:
  // The directive that includes the temporary file `name`, written with `text`.
  std::string include(const std::string& name, const std::string& text) {
    dir.write(name, text);
    return "{$I" + dir.file(name) + "}";
  }
};

TEST_F(Includes, MidLineIncludeResumesAfterTheDirective) {
  std::string directive = include("inc.inc", "c\r\nd");
  std::vector<Token> got = scan("a " + directive + "b\r\ne", 3);
  EXPECT_EQ(got, (std::vector<Token>{ident("A"), ident("C"), ident("D")}));
  EXPECT_EQ(displayName, dir.file("inc.inc"));
  EXPECT_EQ(lineNumber, 2);
  getsym();
  EXPECT_EQ(current(), ident("B"));
  EXPECT_EQ(displayName, "prog.pas");
  EXPECT_EQ(lineNumber, 1);
  getsym();
  EXPECT_EQ(current(), ident("E"));
  EXPECT_EQ(lineNumber, 2);
}

TEST_F(Includes, NestedAndEmptyIncludes) {
  std::string empty = include("empty.inc", "");
  std::string inner = include("inner.inc", "i1 " + empty + " i2\n");
  include("outer.inc", "o1\n" + inner + "o2");
  std::vector<Token> got = scan("(*$I " + dir.file("outer.inc") + " *)m", 5);
  EXPECT_EQ(got, (std::vector<Token>{ident("O1"), ident("I1"), ident("I2"), ident("O2"),
                                     ident("M")}));
}

TEST_F(Includes, NameSkipsLeadingAndDropsTrailingBlanks) {
  dir.write("x.inc", "y");
  EXPECT_EQ(scan("{$I  " + dir.file("x.inc") + "  } z", 2),
            (std::vector<Token>{ident("Y"), ident("Z")}));
}

TEST_F(Includes, EchoCopiesIncludedLinesToo) {
  echoSource = true;
  std::string directive = include("inc.inc", "b\r\n");
  scan("a" + directive + "\r\nc", 3);
  EXPECT_EQ(assembler(), ";a" + directive + "\r\n;b\r\n;c\r\n");
}

TEST_F(Includes, DebugOutputTracesTheResumedPosition) {
  debugOutput = true;
  std::string directive = include("inc.inc", "b");
  scan("a " + directive + "+c", 3);
  std::string shown = "a " + directive + "+c ";
  int cpAfterDirective = static_cast<int>(2 + directive.size() + 2);
  EXPECT_EQ(output(), "line = " + shown + "\r\ncp   = " + std::to_string(cpAfterDirective) +
                          "\r\nc    = +\r\nsym = \x96\xbc\x91\x4f\r\n");
}

TEST_F(Includes, ErrorInIncludeShowsItsNameAndLine) {
  std::string directive = include("bad.inc", "x\r\n  $G\r\n");
  openMain("a " + directive + " b");
  for (int i = 0; i < 2; ++i) getsym();
  EXPECT_EQ(stopCode(getsym), 1);
  EXPECT_EQ(output(), "  $G \r\n  \x81\xaa\r\n" + dir.file("bad.inc") +
                          "[2]Fatal error(27): message 27\r\n");
}

// A file that is missing, or is not a regular file, is message 55: a
// directory, a device (/dev/zero would feed one line without end), a FIFO
// without a writer (its open would wait for one), and a link to a FIFO.
TEST_F(Includes, MissingOrIrregularFileIsMessage55WithoutPosition) {
  ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
  ASSERT_EQ(symlink(dir.file("fifo").c_str(), dir.file("link").c_str()), 0);
  for (const std::string& name : {dir.file("none.inc"), dir.path(), std::string("/dev/zero"),
                                  std::string("/dev/null"), dir.file("fifo"), dir.file("link")}) {
    SCOPED_TRACE(name);
    openMain("a {$I" + name + "} b");
    getsym();
    EXPECT_EQ(stopCode(getsym), 1);
    EXPECT_EQ(output(), "Fatal error(55): cannot open input file(" + name + ")\r\n");
    EXPECT_EQ(fatalCount, 1);
    TearDown();
    SetUp();
  }
}

// Include files nest 64 deep below the main source; the 65th, here a file
// that includes itself, is fatal error 68 at its directive.
TEST_F(Includes, NestingStopsAtTheLimit) {
  std::string inner = include("inc" + std::to_string(maxSourceNesting) + ".inc", "x");
  for (int i = maxSourceNesting - 1; i >= 1; --i) inner = include("inc" + std::to_string(i) + ".inc", inner);
  EXPECT_EQ(scan(inner + " y", 2), (std::vector<Token>{ident("X"), ident("Y")}));
  TearDown();
  SetUp();
  std::string self = "{$I" + dir.file("self.inc") + "}";
  dir.write("self.inc", " " + self);
  openMain(self);
  EXPECT_EQ(stopCode(getsym), 1);
  EXPECT_EQ(output(), " " + self + " \r\n" + std::string(self.size(), ' ') + "\x81\xaa\r\n" + dir.file("self.inc") +
                          "[1]Fatal error(68): \r\n");
  EXPECT_EQ(fatalCount, 1);
}

TEST_F(Includes, EmptyNameIsNotTheStandardInput) {
  openMain("{$I} b");
  EXPECT_EQ(stopCode(getsym), 1);
  EXPECT_EQ(output(), "Fatal error(55): cannot open input file()\r\n");
}

}  // namespace
}  // namespace tolvane
