// Every lexical error and every end of file: the exact report and the stop.
#include <string>

#include "scanner_fixture.h"

namespace tolvane {
namespace {

struct Case {
  std::string source;
  int symbolsBefore;      // symbols read without error first
  std::string shownLine;  // the line as the report shows it
  int arrowColumn;
  int lineNo;
  int message;
};

const Case cases[] = {
    {"x := 32768;", 2, "x := 32768; ", 10, 1, 26},
    {"32767 65536", 1, "32767 65536 ", 11, 1, 26},
    {"$10000", 0, "$10000 ", 5, 1, 26},
    {"  $G", 0, "  $G ", 3, 1, 27},
    {"1.)", 0, "1.) ", 2, 1, 25},
    {"1.e5", 0, "1.e5 ", 2, 1, 25},
    {"1e", 0, "1e ", 2, 1, 25},
    {"a 2.5e+x", 1, "a 2.5e+x ", 7, 1, 25},
    {"'\x81 '", 0, "'\x81 ' ", 2, 1, 13},
    {"'" + std::string(200, 'a') + "\n" + std::string(60, 'b') + "'", 0,
     std::string(60, 'b') + "' ", 54, 2, 11},
    {"", 0, " ", 2, 0, 22},
    {"\x1a" "abc", 0, " ", 2, 0, 22},      // Ctrl-Z first: an empty file
    {"x\r\n", 1, "x ", 2, 1, 22},
    {"a\x1a b", 1, "a ", 2, 1, 22},        // Ctrl-Z ends the file
    {"x\n'abc", 1, "'abc ", 4, 2, 23},
    {"{ abc", 0, "{ abc ", 5, 1, 24},
    {"(* abc *", 0, "(* abc * ", 8, 1, 24},
    {"{$I+ abc", 0, "{$I+ abc ", 8, 1, 24},
};

void PrintTo(const Case& k, std::ostream* os) { *os << ::testing::PrintToString(k.source); }

class LexicalErrors : public ScannerTest, public ::testing::WithParamInterface<Case> {};

TEST_P(LexicalErrors, ReportAndStop) {
  const Case& k = GetParam();
  openMain(k.source);
  for (int i = 0; i < k.symbolsBefore; ++i) {
    getsym();
    current();
  }
  EXPECT_EQ(stopCode(getsym), 1);
  std::string n = std::to_string(k.message);
  EXPECT_EQ(output(), k.shownLine + "\r\n" + std::string(k.arrowColumn - 1, ' ') + "\x81\xaa\r\n" +
                          "prog.pas[" + std::to_string(k.lineNo) + "]Fatal error(" + n +
                          "): message " + n + "\r\n");
  EXPECT_EQ(fatalCount, 1);
  EXPECT_TRUE(anyMessage);
  EXPECT_EQ(assemblerFile.state, FileState::closed);
  EXPECT_EQ(source->state, FileState::closed);
}

INSTANTIATE_TEST_SUITE_P(Table, LexicalErrors, ::testing::ValuesIn(cases));

TEST_F(ScannerTest, EndOfFileInAnUnknownContextIsAnInternalError) {
  openMain("");
  eofContext = 3;
  EXPECT_EQ(stopCode(getsym), 1);
  EXPECT_EQ(output(), "\r\n \r\n \x81\xaa\r\nprog.pas[0]System error(readch)"
                      "\x81\x46\x83\x52\x83\x93\x83\x70\x83\x43\x83\x89\x82\xcc\x8c\xeb\x82\xe8\r\n");
  EXPECT_EQ(fatalCount, 0);
  EXPECT_EQ(source->state, FileState::closed);
  eofContext = 0;
}

}  // namespace
}  // namespace tolvane
