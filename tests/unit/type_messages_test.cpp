// Reports that print types: the "type = " line of message 29 and the
// "type1 = " and "type2 = " lines of messages 30 and 34 after the position
// lines and the message head; the type printed before the internal errors of
// boundOfType; and the symbol dump that a fatal stop prints with -D, in
// process and in a run of the compiler.
#include <ostream>
#include <string>

#include "declarations_fixture.h"

namespace symtest {
namespace {

const std::string arrow = "\x81\xaa";  // ↑

struct TypeMessage {
  const char* what;
  const char* declarations;  // a TYPE section, on line 1 after "type "
  int blanks;                // before the arrow: the current symbol ends in column blanks + 1
  const char* head;          // the message head (the texts of this error table are empty)
  std::string typeLines;
};

void PrintTo(const TypeMessage& m, std::ostream* os) { *os << m.what; }

class TypeReports : public Declarations {
 protected:
  // The position lines of a report on line 1 of src.pas.
  std::string position(const std::string& text, int blanks) {
    return "type " + text + " \r\n" + std::string(blanks, ' ') + arrow + "\r\n" + dir.file("src.pas") + "[1]";
  }
};

class TypeMessages : public TypeReports, public ::testing::WithParamInterface<TypeMessage> {};

TEST_P(TypeMessages, PrintTheirTypeLines) {
  const TypeMessage& m = GetParam();
  EXPECT_EQ(stopCode([&m, this] { types(m.declarations); }), 1);
  EXPECT_EQ(output(), position(m.declarations, m.blanks) + m.head + "\r\n" + m.typeLines);
  EXPECT_EQ(fatalCount, 1);
  EXPECT_EQ(errorCount, 0);
}

const TypeMessage typeMessages[] = {
    {"low bound a two-character literal", "t = 'AB'..'C';", 14, "Fatal error(29): ", "type = " + literalAB + "\r\n"},
    {"real low bound", "t = 1.5..2;", 13, "Fatal error(29): ", "type = real\r\n"},
    {"high bound a two-character literal", "t = 1..'AB';", 16, "Fatal error(29): ", "type = " + literalAB + "\r\n"},
    {"char and integer bounds", "t = 'a'..10;", 16, "Fatal error(30): ", "type1 = char\r\ntype2 = integer\r\n"},
    {"enumeration and integer bounds", "c = (r, g); t = r..5;", 25, "Fatal error(30): ",
     "type1 = (scalar ..1 1 1)\r\ntype2 = integer\r\n"},
    {"integer label, char tag", "v = record case t: char of 1: (a: char) end;", 33, "Fatal error(34): ",
     "type1 = integer\r\ntype2 = char\r\n"},
    {"literal label, boolean tag type", "v = record case boolean of 'ab': () end;", 36, "Fatal error(34): ",
     "type1 = " + literalAB + "\r\ntype2 = boolean\r\n"},
};

INSTANTIATE_TEST_SUITE_P(TypeSections, TypeMessages, ::testing::ValuesIn(typeMessages),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// An index type without bounds: the type is printed, the internal error ends
// its line and then shows the position; no symbol dump follows, even with -D.
TEST_F(TypeReports, BoundOfTypePrintsTheTypeBeforeItsInternalError) {
  debugOutput = true;
  struct Case {
    const char* declarations;
    int blanks;
    std::string printed;
    const char* routine;
  };
  const Case cases[] = {
      {"t = array [real] of char;", 20, "real", "boundOfType #1"},
      {"r = record a: char end; t = array [r] of char;", 41,
       "(record\r\n-->A\t   0   0  " + fieldClass + " char 0\r\n 1 1)", "boundOfType #2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.routine);
    std::size_t start = output().size();
    EXPECT_EQ(stopCode([&c, this] { types(c.declarations); }), 1);
    EXPECT_EQ(output().substr(start), c.printed + "\r\n" + position(c.declarations, c.blanks) + "System error(" +
                                          c.routine + ")" + compilerFault);
    resetScanner();
  }
  EXPECT_EQ(fatalCount + errorCount, 0);
}

// With -D the fatal stop prints the symbol dump after the report: buckets
// G 65, R 384, C 946.
TEST_F(TypeReports, FatalStopWithMinusDPrintsTheSymbolDump) {
  debugOutput = true;
  const char* text = "c = (r, g); t = r..5;";
  EXPECT_EQ(stopCode([text, this] { types(text); }), 1);
  const std::string colour = "(scalar ..1 1 1)";
  EXPECT_EQ(output(), position(text, 25) + "Fatal error(30): \r\ntype1 = " + colour + "\r\ntype2 = integer\r\n" +
                          "currentRoutine = \r\ncurrentLevel   = 1\r\n" + dumpHeader +
                          "G\t   1   0  " + constantClass + " " + colour + " 1\r\n" +
                          "R\t   1   0  " + constantClass + " " + colour + " 0\r\n" +
                          "C\t   1   0  " + typeClass + " " + colour + "\r\n" + dumpTrailer);
}

// A whole run: the report of the program's line 3, its type line, the dump
// with the program as the current routine (buckets K 181, P 326), and
// nothing after it: no summary line, no pool statistics.
TEST(FatalStopOfARun, MinusDPrintsTheSymbolDumpAndNothingElse) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "-D" : "without -D");
    testsupport::TempDir dir;
    testsupport::RunResult r = compileE(dir, "program p;\r\nconst k = 1;\r\ntype t = 1..'AB';\r\nbegin\r\nend.\r\n",
                                        debug ? std::vector<std::string>{"-D"} : std::vector<std::string>{});
    EXPECT_EQ(r.exitCode, 1);
    const std::string head = "type t = 1..'AB'; \r\n" + std::string(16, ' ') + arrow + "\r\ne.pas[3]Fatal error(29): ";
    // With -D the closing of the initialisation file is traced first.
    std::size_t at = r.err.find(head);
    ASSERT_NE(at, std::string::npos) << r.err;
    if (!debug) {
      EXPECT_EQ(at, 0u) << r.err;
    }
    std::size_t textEnd = r.err.find("\r\n", at + head.size());
    ASSERT_NE(textEnd, std::string::npos) << r.err;
    const std::string p = "P\t   1   1  " + programClass + " nil-type actual  forward = FALSE\r\n\r\n";
    std::string rest = "\r\ntype = " + literalAB + "\r\n";
    if (debug) {
      rest += "currentRoutine = " + p + "currentLevel   = 1\r\n" + dumpHeader + "K\t   1   0  " + constantClass +
              " integer 1\r\n" + p + dumpTrailer;
    }
    EXPECT_EQ(r.err.substr(textEnd), rest);
  }
}

// A missing period after the program's END: the program's scope has closed,
// so the dump has no current routine and an empty table, and nothing of the
// released program identifier is printed.
TEST(FatalStopOfARun, MinusDAfterTheLastEndHasNoCurrentRoutine) {
  testsupport::TempDir dir;
  testsupport::RunResult r = compileE(dir, "program p;\r\nvar v: integer;\r\nbegin\r\nend;\r\n", {"-D"});
  EXPECT_EQ(r.exitCode, 1);
  const std::string tail = "e.pas[4]Syntax error(101): period expected.\r\n"
                           "currentRoutine = \r\ncurrentLevel   = 1\r\n" + dumpHeader + dumpTrailer;
  ASSERT_GE(r.err.size(), tail.size()) << r.err;
  EXPECT_EQ(r.err.substr(r.err.size() - tail.size()), tail) << r.err;
}

}  // namespace
}  // namespace symtest
