// Source texts and the symbols the lexical analyser makes of them.
#include <string>
#include <vector>

#include "scanner_fixture.h"

namespace tolvane {
namespace {

struct Case {
  const char* source;
  std::vector<Token> symbols;
};

using S = Sym;

const Case cases[] = {
    {"x:=1..10 ", {ident("X"), symbol(S::becomesSym), integer(1), symbol(S::dotDotSym), integer(10)}},
    {"a.b ^[ ] ( ) , ; : = + - * /",
     {ident("A"), symbol(S::periodSym), ident("B"), symbol(S::caretSym), symbol(S::lBrackSym),
      symbol(S::rBrackSym), symbol(S::lParenSym), symbol(S::rParenSym), symbol(S::commaSym),
      symbol(S::semicolonSym), symbol(S::colonSym), symbol(S::eqSym), symbol(S::plusSym),
      symbol(S::minusSym), symbol(S::timesSym), symbol(S::slashSym)}},
    {"<> <= < >= > <>=",
     {symbol(S::neSym), symbol(S::leSym), symbol(S::ltSym), symbol(S::geSym), symbol(S::gtSym),
      symbol(S::neSym), symbol(S::eqSym)}},
    {"} @ # ! \" % & ? \\ | ~ \x01 \x7f \xa0 \xff",
     std::vector<Token>(15, symbol(S::otherSym))},
    {"3.14 1E5 2.5e-3 7e+2 1.5E10",
     {real(" 3.14"), real(" 1E5"), real(" 2.5e-3"), real(" 7e+2"), real(" 1.5E10")}},
    {"32767 0 00012 $7FFF $ffff $0 $1a2B",
     {integer(32767), integer(0), integer(12), integer(32767), integer(-1), integer(0),
      integer(0x1A2B)}},
    {"'it''s' '' 'a' ''''", {str("it's"), str(""), str("a"), str("'")}},
    {"'ab\ncd'", {str("ab cd")}},                       // the line's blank joins the lines
    {"'\x83\x7d' '\x81\x40x'", {str("\x83\x7d"), str("\x81\x40x")}},
    {"Begin BEGIN begin beginx", {symbol(S::beginSym), symbol(S::beginSym), symbol(S::beginSym),
                                  ident("BEGINX")}},
    {"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN x",
     {ident("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE"), ident("X")}},
    {"_a1 a_b z9", {ident("_A1"), ident("A_B"), ident("Z9")}},
    {"{ comment } x (* comment *) y", {ident("X"), ident("Y")}},
    {"{ (* } x (* { *) y (**) z (*)*) w", {ident("X"), ident("Y"), ident("Z"), ident("W")}},
    {"{ a\nb\n} x", {ident("X")}},
    {"{ \x83\x7d } x", {ident("X")}},                     // a second byte } does not close
    {"( x", {symbol(S::lParenSym), ident("X")}},
    {"a\tb\nc", {ident("A"), ident("B"), ident("C")}},
    // Double-byte identifiers: no case change, ended by any byte that is not a lead byte.
    {"\x96\xbc\x91\x4f abc\x96\xbc \x96\xbc" "1",
     {ident("\x96\xbc\x91\x4f"), ident("ABC"), ident("\x96\xbc"), ident("\x96\xbc"), integer(1)}},
    {"1..", {integer(1), symbol(S::dotDotSym)}},
    {"1.5..2", {real(" 1.5"), symbol(S::dotDotSym), integer(2)}},
};

void PrintTo(const Case& k, std::ostream* os) { *os << ::testing::PrintToString(k.source); }

class Symbols : public ScannerTest, public ::testing::WithParamInterface<Case> {};

TEST_P(Symbols, SourceGivesSymbols) {
  const Case& k = GetParam();
  EXPECT_EQ(scan(k.source, k.symbols.size()), k.symbols) << k.source;
}

INSTANTIATE_TEST_SUITE_P(Table, Symbols, ::testing::ValuesIn(cases));

TEST_F(ScannerTest, CharacterAfterSymbolIsCurrent) {
  scan("( x", 1);
  EXPECT_EQ(sym, Sym::lParenSym);
  EXPECT_EQ(c, ' ');
  EXPECT_EQ(cp, 3);
  getsym();
  EXPECT_EQ(c, ' ');  // the blank the reader appended
  EXPECT_EQ(line.view(), "( x ");
}

TEST_F(ScannerTest, DoubleByteIdentifierKeepsWholeCharactersUpTo31Bytes) {
  std::string sixteen;
  for (int i = 0; i < 16; ++i) sixteen += "\x88\xa0";
  std::vector<Token> got = scan(sixteen + " x", 2);
  EXPECT_EQ(got[0], ident(sixteen.substr(0, 30)));
  EXPECT_EQ(got[1], ident("X"));
}

TEST_F(ScannerTest, RealConstantHasNoDataLabelYet) {
  currentConstant.dataLabel = 7;
  scan("1.0", 1);
  EXPECT_EQ(currentConstant.dataLabel, -1);
}

TEST_F(ScannerTest, StringOf255BytesIsAccepted) {
  std::string text(200, 'a');
  std::string rest(54, 'b');  // the appended blank makes 255
  std::vector<Token> got = scan("'" + text + "\n" + rest + "'", 1);
  EXPECT_EQ(got[0], str(text + " " + rest));
}

TEST_F(ScannerTest, LineEnds) {
  // CR LF, a lone CR, a lone LF, and a last line without a line end.
  EXPECT_EQ(scan("a\r\nb\rc\nd", 4), (std::vector<Token>{ident("A"), ident("B"), ident("C"),
                                                         ident("D")}));
  EXPECT_EQ(lineNumber, 4);
  EXPECT_EQ(line.view(), "d ");
}

// A line longer than 254 bytes is read in pieces that join without a gap:
// whatever runs over a cut (after column 254, 508, ...) reads as written,
// and the whole line has one line number.
struct LongLine {
  std::string source;
  std::vector<Token> tokens;  // then the identifier Z of the next line
};

void PrintTo(const LongLine& k, std::ostream* os) { *os << ::testing::PrintToString(k.source.substr(230)); }

const std::string text20(20, 'x');

const LongLine longLines[] = {
    {std::string(250, ' ') + "abcdefgh", {ident("ABCDEFGH")}},
    {std::string(240, ' ') + "'" + text20 + "'", {str(text20)}},  // a literal from column 241
    {std::string(240, ' ') + "'" + text20 + "''" + text20 + "'", {str(text20 + "'" + text20)}},
    {std::string(253, ' ') + ":=", {symbol(Sym::becomesSym)}},
    {std::string(251, ' ') + "12345", {integer(12345)}},
    {std::string(248, ' ') + "1.2345e-12", {real(" 1.2345e-12")}},
    {std::string(252, ' ') + "1..2", {integer(1), symbol(Sym::dotDotSym), integer(2)}},
    {std::string(500, ' ') + "'" + text20 + "'", {str(text20)}},  // over the second cut
    {"'" + std::string(252, 'y') + "' '" + std::string(252, 'z') + "'",
     {str(std::string(252, 'y')), str(std::string(252, 'z'))}},
};

class LongLines : public ScannerTest, public ::testing::WithParamInterface<LongLine> {};

TEST_P(LongLines, JoinTheirPiecesUnderOneLineNumber) {
  std::vector<Token> expected = GetParam().tokens;
  expected.push_back(ident("Z"));
  EXPECT_EQ(scan(GetParam().source + "\nz", expected.size()), expected);
  EXPECT_EQ(lineNumber, 2);
}

INSTANTIATE_TEST_SUITE_P(Table, LongLines, ::testing::ValuesIn(longLines));

TEST_F(ScannerTest, LongLineIsNotCutInsideADoubleByteCharacter) {
  // Columns 254 and 255 hold one double-byte character whose second byte is
  // "}": the piece ends before it, so it is neither parted from its lead byte
  // in a string constant nor taken for the end of a comment.
  const std::string a252(252, 'a');
  const std::string ma = "\x83\x7d";
  EXPECT_EQ(scan("'" + a252 + ma + "'", 1), std::vector<Token>{str(a252 + ma)});
  EXPECT_EQ(scan("{" + a252 + ma + " x} y", 1), std::vector<Token>{ident("Y")});
  // Pairs before the cut count whole: 126 characters fill columns 2-253.
  std::string pairs;
  for (int i = 0; i < 126; ++i) pairs += ma;
  EXPECT_EQ(scan("'" + pairs + ma + "'", 1), std::vector<Token>{str(pairs + ma)});
}

TEST_F(ScannerTest, EchoCopiesEachLineAsRead) {
  echoSource = true;
  std::string longLine(300, 'x');
  scan("a\r\n\tb\n" + longLine + "\nc", 4);  // the long line is one identifier
  EXPECT_EQ(assembler(), ";a\r\n;\tb\r\n;" + longLine + "\r\n;c\r\n");
}

// A literal's text belongs to the scanner until a parser takes it: one that
// nobody takes is released when the next literal is read (the leak check of
// the sanitizer build sees it otherwise), one that is taken stays with its
// taker.
TEST_F(ScannerTest, LiteralTextsNotTakenAreReleased) {
  openMain("'abc' 'def' 1.5 2.5 7 x\r\n");
  getsym();
  getsym();
  std::unique_ptr<ConstantText, TextReleaser> taken(takeLiteralText());
  EXPECT_EQ(symString, nullptr);
  getsym();
  getsym();
  EXPECT_EQ(symString->view(), " 2.5");
  getsym();
  EXPECT_EQ(symString, nullptr);
  getsym();
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->view(), "def");
}

}  // namespace
}  // namespace tolvane
