// The exact bytes of every kind of report, the counters, the stops, and the
// expect helpers built on the reports.
#include <string>

#include "scanner_fixture.h"

namespace tolvane {
namespace {

const std::string arrow = "\x81\xaa";  // ↑

class Reports : public ScannerTest {
 protected:
  // Line 12 of prog.pas holds "abcdefg := 12, z"; the current symbol is ABCDEFG.
  void atColumn7() {
    openMain(std::string(11, '\n') + "abcdefg := 12, z");
    getsym();
  }
  static std::string position() {
    return "abcdefg := 12, z \r\n      " + arrow + "\r\nprog.pas[12]";
  }
};

TEST_F(Reports, NumberedMessagesBySeverity) {
  atColumn7();
  error(3, warning);
  error(3, syntaxError);
  errorWithText(37, "NAME", syntaxError);
  error(70, syntaxError);  // no text for 70
  EXPECT_EQ(output(), position() + "Warning(3): message 3\r\n" +
                          position() + "Syntax error(3): message 3\r\n" +
                          position() + "Syntax error(37): message 37(NAME)\r\n" +
                          position() + "Syntax error(70): \r\n");
  EXPECT_EQ(warningCount, 1);
  EXPECT_EQ(errorCount, 3);
  EXPECT_EQ(fatalCount, 0);
  EXPECT_TRUE(anyMessage);
  EXPECT_EQ(sym, Sym::identSym);  // reporting reads nothing
}

TEST_F(Reports, WarningAloneSetsAnyMessage) {
  atColumn7();
  EXPECT_FALSE(anyMessage);
  error(53, warning);
  EXPECT_TRUE(anyMessage);
  EXPECT_EQ(errorCount, 0);
}

TEST_F(Reports, FatalErrorClosesTheFilesAndStops) {
  atColumn7();
  writeBytes(assemblerFile, "\tend");
  EXPECT_EQ(stopCode([] { errorWithText(4, "X", fatal); }), 1);
  EXPECT_EQ(output(), position() + "Fatal error(4): message 4(X)\r\n");
  EXPECT_EQ(fatalCount, 1);
  EXPECT_EQ(assemblerFile.state, FileState::closed);
  EXPECT_EQ(source->state, FileState::closed);
  EXPECT_EQ(testsupport::readFile(dir.file("asm")), "\tend");  // what was written stays
}

TEST_F(Reports, Message55HasNoPositionLines) {
  atColumn7();
  EXPECT_EQ(stopCode([] { errorWithText(55, "a.pas", fatal); }), 1);
  EXPECT_EQ(output(), "Fatal error(55): cannot open input file(a.pas)\r\n");
}

TEST_F(Reports, ExpectedSymbol) {
  atColumn7();
  errorExpected("identifier", warning);
  EXPECT_EQ(stopCode([] { errorExpected(";", fatal); }), 1);
  EXPECT_EQ(output(), position() + "Syntax error(101): identifier expected.\r\n" + position() +
                          "Syntax error(101): ; expected.\r\n");
  EXPECT_EQ(warningCount, 1);
  EXPECT_EQ(fatalCount, 1);
}

TEST_F(Reports, SystemErrorEndsTheLineAndCountsNothing) {
  atColumn7();
  writeBytes(OUTPUT, "dump in progress");
  EXPECT_EQ(stopCode([] { systemError("genSave"); }), 1);
  EXPECT_EQ(output(), "dump in progress\r\n" + position() +
                          "System error(genSave)\x81\x46\x83\x52\x83\x93\x83\x70\x83\x43\x83\x89"
                          "\x82\xcc\x8c\xeb\x82\xe8\r\n");  // ：コンパイラの誤り
  EXPECT_FALSE(anyMessage);
  EXPECT_EQ(fatalCount, 0);
  EXPECT_EQ(assemblerFile.state, FileState::closed);
}

TEST_F(Reports, ArrowStandsInColumnTwoForASymbolInColumnOne) {
  openMain("x");
  getsym();
  error(8, syntaxError);
  EXPECT_EQ(output(), "x \r\n " + arrow + "\r\nprog.pas[1]Syntax error(8): message 8\r\n");
}

TEST_F(Reports, FailedWriteOnOutputIsARunTimeError) {
  atColumn7();
  assignFile(OUTPUT, "/dev/full");
  rewriteFile(OUTPUT);
  ASSERT_EQ(ioResult, 0);
  EXPECT_EQ(stopCode([] { error(3, syntaxError); }), 101);
  ioResult = 0;
}

TEST_F(Reports, ExpectSymReadsPastTheSymbol) {
  openMain("a , b");
  getsym();
  expectSym(Sym::identSym, fatal);
  EXPECT_EQ(sym, Sym::commaSym);
  EXPECT_FALSE(missingSym(Sym::commaSym));
  EXPECT_EQ(current(), ident("B"));
  EXPECT_TRUE(missingSym(Sym::commaSym));
  EXPECT_EQ(current(), ident("B"));
  expectIdent(fatal);
  EXPECT_EQ(output(), "");
}

TEST_F(Reports, ExpectSymReportsAndLeavesTheWrongSymbol) {
  openMain("a, 5");
  getsym();
  getsym();
  expectSym(Sym::semicolonSym, syntaxError);
  EXPECT_EQ(sym, Sym::commaSym);
  expectSym(Sym::eqSym, syntaxError);
  EXPECT_EQ(sym, Sym::commaSym);
  getsym();
  expectIdent(syntaxError);
  EXPECT_EQ(current(), integer(5));
  std::string atComma = "a, 5 \r\n " + arrow + "\r\nprog.pas[1]";
  std::string atFive = "a, 5 \r\n   " + arrow + "\r\nprog.pas[1]";
  EXPECT_EQ(output(), atComma + "Syntax error(101): ; expected.\r\n" + atComma +
                          "Syntax error(101): = expected.\r\n" + atFive +
                          "Syntax error(101): identifier expected.\r\n");
  EXPECT_EQ(errorCount, 3);
}

TEST_F(Reports, BecomesAndEqualAreTakenForEachOther) {
  openMain("a := = b");
  getsym();
  getsym();
  expectSym(Sym::eqSym, fatal);
  EXPECT_EQ(sym, Sym::eqSym);
  expectSym(Sym::becomesSym, fatal);
  EXPECT_EQ(current(), ident("B"));
  EXPECT_EQ(output(), "a := = b \r\n   " + arrow + "\r\nprog.pas[1]Syntax error(1): message 1\r\n" +
                          "a := = b \r\n     " + arrow + "\r\nprog.pas[1]Syntax error(2): message 2\r\n");
  EXPECT_EQ(errorCount, 2);
}

TEST_F(Reports, ExpectedBecomesIsQuotedAndFatalStops) {
  openMain("a b");
  getsym();
  getsym();
  EXPECT_EQ(stopCode([] { expectSym(Sym::becomesSym, fatal); }), 1);
  EXPECT_EQ(output(), "a b \r\n  " + arrow + "\r\nprog.pas[1]Syntax error(101): \":=\" expected.\r\n");
}

}  // namespace
}  // namespace tolvane
