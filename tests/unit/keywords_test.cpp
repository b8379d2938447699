// The keyword hash and the tables built by the scanner initialisation.
#include <cctype>
#include <string>

#include "scanner_fixture.h"

namespace tolvane {
namespace {

struct Slot {
  int slot;
  const char* keyword;
  Sym symbol;
};

using S = Sym;

const Slot slots[] = {
    {3, "END", S::endSym},          {4, "ELSE", S::elseSym},        {5, "IF", S::ifSym},
    {6, "FILE", S::fileSym},        {7, "HUGE", S::hugeSym},        {8, "LEAVE", S::leaveSym},
    {9, "PACKED", S::packedSym},    {10, "INTERFACE", S::interfaceSym},
    {11, "LABEL", S::labelSym},     {12, "PROCEDURE", S::procedureSym},
    {13, "IN", S::inSym},           {14, "CASE", S::caseSym},       {15, "EVERY", S::everySym},
    {16, "NIL", S::nilSym},         {17, "WHILE", S::whileSym},     {18, "BEGIN", S::beginSym},
    {19, "WITH", S::withSym},       {20, "FUNCTION", S::functionSym},
    {21, "STEP", S::stepSym},       {22, "UNTIL", S::untilSym},     {23, "FOR", S::forSym},
    {24, "RECORD", S::recordSym},   {25, "IMPLEMENTATION", S::implementationSym},
    {26, "AND", S::andSym},         {27, "DIV", S::divSym},         {28, "MOD", S::modSym},
    {29, "DO", S::doSym},           {30, "TYPE", S::typeSym},       {31, "OF", S::ofSym},
    {32, "USES", S::usesSym},       {33, "DOWNTO", S::downtoSym},   {34, "RETURN", S::returnSym},
    {35, "PROGRAM", S::programSym}, {36, "OTHERWISE", S::otherwiseSym},
    {37, "STRING", S::stringSym},   {38, "ARRAY", S::arraySym},     {39, "NOT", S::notSym},
    {40, "THEN", S::thenSym},       {41, "CONST", S::constSym},     {42, "XOR", S::xorSym},
    {43, "SET", S::setSym},         {44, "UNIT", S::unitSym},       {45, "VAR", S::varSym},
    {47, "OR", S::orSym},           {48, "GOTO", S::gotoSym},       {50, "REPEAT", S::repeatSym},
    {55, "TO", S::toSym},
};

std::string lower(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

// Every other letter lower-cased: "BeGiN".
std::string mixed(std::string s) {
  for (std::size_t i = 1; i < s.size(); i += 2) {
    s[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
  }
  return s;
}

TEST_F(ScannerTest, EveryKeywordHashesToItsSlotInEveryCase) {
  ASSERT_EQ(std::size(slots), 47u);
  std::string text;
  for (const Slot& k : slots) {
    EXPECT_EQ(keywordHash(k.keyword), k.slot) << k.keyword;
    EXPECT_EQ(lookupKeyword(k.keyword), k.symbol) << k.keyword;
    text += std::string(k.keyword) + " " + lower(k.keyword) + " " + mixed(k.keyword) + "\n";
  }
  openMain(text);
  for (const Slot& k : slots) {
    for (int i = 0; i < 3; ++i) {
      getsym();
      EXPECT_EQ(sym, k.symbol) << k.keyword << " form " << i;
      EXPECT_EQ(id.view(), k.keyword);
    }
  }
}

TEST_F(ScannerTest, NearKeywordsAreIdentifiers) {
  const struct {
    const char* name;
    int hash;
  } near[] = {{"TOO", 56}, {"THEN1", 87}, {"_END", 60}, {"DOX", 24}, {"ENDS", 18},
              {"WRITELN", 29}, {"ZOO", 86}, {"KEND", 60}};
  for (const auto& n : near) {
    EXPECT_EQ(keywordHash(n.name), n.hash) << n.name;
    EXPECT_EQ(lookupKeyword(n.name), Sym::identSym) << n.name;
  }
  EXPECT_EQ(scan("too Dox then1 _end ends writeln", 6),
            (std::vector<Token>{ident("TOO"), ident("DOX"), ident("THEN1"), ident("_END"),
                                ident("ENDS"), ident("WRITELN")}));
}

TEST_F(ScannerTest, SymbolNamesInCodePage932) {
  EXPECT_EQ(symNames[code(Sym::identSym)].view(), "\x96\xbc\x91\x4f");  // 名前
  EXPECT_EQ(symNames[code(Sym::stringConstSym)].view(),
            "\x95\xb6\x8e\x9a\x97\xf1\x92\xe8\x90\x94");  // 文字列定数
  EXPECT_EQ(symNames[code(Sym::otherSym)].view(), "\x82\xbb\x82\xcc\x91\xbc");  // その他
  EXPECT_EQ(symNames[code(Sym::implementationSym)].view(), "implementation");
  EXPECT_EQ(symNames[code(Sym::becomesSym)].view(), ":=");
  EXPECT_EQ(symNames[code(Sym::hugeSym)].view(), "huge");
  EXPECT_EQ(idClassNames[0].view(), "\x83\x89\x83\x78\x83\x8b\x90\xe9\x8c\xbe\x8e\x71");  // ラベル宣言子
  EXPECT_EQ(idClassNames[8].view(), "\x83\x76\x83\x8d\x83\x4f\x83\x89\x83\x80");  // プログラム
  EXPECT_EQ(formNames[5].view(), "\x83\x58\x83\x67\x83\x8a\x83\x93\x83\x4f");  // ストリング
  EXPECT_EQ(formNames[8].view(), "\x83\x74\x83\x40\x83\x43\x83\x8b");  // ファイル
  EXPECT_EQ(referenceNames[1].view(), "formal");
  EXPECT_EQ(operatorNames[4].view(), "");
  EXPECT_EQ(operatorNames[20].view(), "push");
  EXPECT_EQ(operatorNames[21].view(), "???");
}

TEST_F(ScannerTest, CharacterAndOperatorClasses) {
  auto cls = [](int b) { return charClass[static_cast<std::size_t>(b)]; };
  for (int b : {0x80, 0x86, 0x87, 0xA0, 0xDF, 0xEB, 0xFF, 0x0D, 0x1A, 0x7F, 0x40, 0x7D}) {
    EXPECT_EQ(cls(b), CharClass::other) << b;
  }
  for (int b : {0x81, 0x85, 0x88, 0x9F, 0xE0, 0xEA}) EXPECT_EQ(cls(b), CharClass::leadByte) << b;
  for (int b : {0x20, 0x09, 0x0A}) EXPECT_EQ(cls(b), CharClass::blank) << b;
  EXPECT_EQ(cls('_'), CharClass::letter);
  EXPECT_EQ(singleSym['('], Sym::lParenSym);
  EXPECT_EQ(singleSym['.'], Sym::periodSym);
  EXPECT_EQ(singleSym['<'], Sym::otherSym);
  const struct {
    Sym s;
    int cls;
  } ops[] = {{S::plusSym, 1}, {S::xorSym, 1},     {S::andSym, 2},  {S::slashSym, 2},
             {S::inSym, 3},   {S::neSym, 3},      {S::caretSym, 4}, {S::lBrackSym, 4},
             {S::periodSym, 4}, {S::notSym, 0},   {S::becomesSym, 0}, {S::identSym, 0}};
  for (const auto& o : ops) EXPECT_EQ(opClass[code(o.s)], o.cls) << code(o.s);
}

}  // namespace
}  // namespace tolvane
