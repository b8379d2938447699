// The symbol display names, the character and single-character tables, the
// operator classes and the display names that the dumps print. Japanese names
// are code page 932 bytes; the comment beside each shows its text.
#include "scanner/symbols.h"

#include <iterator>
#include <string_view>

#include "diagnostics/report.h"
#include "hostio/textfile.h"
#include "scanner/source.h"

namespace tolvane {

std::array<CountedString<14>, symCount> symNames;
std::array<CharClass, 256> charClass;
std::array<char, 256> identifierByte;
std::array<Sym, 256> singleSym;
std::array<std::uint8_t, symCount> opClass;

std::size_t wholeCharactersLength(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  std::size_t n = 0;
  while (n < limit) n += isLeadByte(text[n]) ? 2 : 1;
  return n > limit ? n - 2 : n;
}

std::array<CountedString<12>, idClassCount> idClassNames;
std::array<CountedString<10>, formCount> formNames;
std::array<CountedString<6>, 2> referenceNames;
std::array<CountedString<4>, opCount + 1> operatorNames;

namespace {

// By symbol code.
constexpr std::string_view symbolNameTexts[] = {
    "\x96\xbc\x91\x4f",                  // 名前
    "\x90\xae\x92\xe8\x90\x94",          // 整定数
    "\x8e\xc0\x92\xe8\x90\x94",          // 実定数
    "\x95\xb6\x8e\x9a\x97\xf1\x92\xe8\x90\x94",  // 文字列定数
    "not", "..", "+", "-", "or", "xor", "*", "div", "/", "mod", "and",
    "<=", "<", "=", "<>", ">=", ">", "(", ")", "[", "]", "begin", "end", ",", ";", ":", ".", ":=",
    "string", "every", "otherwise", "step", "leave", "with", "program", "return", "array", "^",
    "nil", "in", "record", "file", "unit", "interface", "uses", "implementation", "goto", "if",
    "then", "else", "while", "do", "packed", "set", "case", "of", "repeat", "until", "for", "to",
    "downto", "label", "const", "type", "var", "procedure", "function", "huge",
    "\x82\xbb\x82\xcc\x91\xbc",          // その他
};
static_assert(std::size(symbolNameTexts) == symCount);

constexpr std::string_view idClassTexts[] = {
    "\x83\x89\x83\x78\x83\x8b\x90\xe9\x8c\xbe\x8e\x71",  // ラベル宣言子
    "\x8c\x5e\x90\xe9\x8c\xbe\x8e\x71",                  // 型宣言子
    "\x92\xe8\x90\x94",                                  // 定数
    "\x95\xcf\x90\x94",                                  // 変数
    "\x83\x74\x83\x42\x81\x5b\x83\x8b\x83\x68",          // フィールド
    "\x8e\xe8\x91\xb1\x82\xab",                          // 手続き
    "\x8a\xd6\x90\x94",                                  // 関数
    "\x83\x86\x83\x6a\x83\x62\x83\x67",                  // ユニット
    "\x83\x76\x83\x8d\x83\x4f\x83\x89\x83\x80",          // プログラム
};
static_assert(std::size(idClassTexts) == idClassCount);

constexpr std::string_view formTexts[] = {
    "\x83\x58\x83\x4a\x83\x89\x81\x5b",          // スカラー
    "\x94\xcd\x88\xcd\x8c\x5e",                  // 範囲型
    "\x83\x7c\x83\x43\x83\x93\x83\x5e",          // ポインタ
    "\x8f\x57\x8d\x87",                          // 集合
    "\x94\x7a\x97\xf1",                          // 配列
    "\x83\x58\x83\x67\x83\x8a\x83\x93\x83\x4f",  // ストリング
    "\x95\xb6\x8e\x9a\x92\xe8\x90\x94",          // 文字定数
    "\x83\x8c\x83\x52\x81\x5b\x83\x68",          // レコード
    "\x83\x74\x83\x40\x83\x43\x83\x8b",          // ファイル
};
static_assert(std::size(formTexts) == formCount);

constexpr std::string_view operatorTexts[] = {
    ":=", "neg", "not", "cast", "", "+", "-", "*", "div", "mod", "and",
    "or", "xor", "cmp", "<=", "<", "=", "<>", ">=", ">", "push", "???",
};
static_assert(std::size(operatorTexts) == opCount + 1);

struct SymbolOf {
  char ch;
  Sym symbol;
};

constexpr SymbolOf singleSymbols[] = {
    {'+', Sym::plusSym},   {'-', Sym::minusSym},     {'*', Sym::timesSym},
    {'/', Sym::slashSym},  {')', Sym::rParenSym},    {'[', Sym::lBrackSym},
    {']', Sym::rBrackSym}, {'=', Sym::eqSym},        {',', Sym::commaSym},
    {';', Sym::semicolonSym}, {'^', Sym::caretSym},  {'(', Sym::lParenSym},
    {'.', Sym::periodSym},
};

struct ClassOf {
  char ch;
  CharClass cls;
};

constexpr ClassOf punctuationClasses[] = {
    {' ', CharClass::blank},   {'\t', CharClass::blank},   {'\n', CharClass::blank},
    {'(', CharClass::lParen},  {'{', CharClass::lBrace},   {'$', CharClass::dollar},
    {'\'', CharClass::quote},  {'.', CharClass::period},   {':', CharClass::colon},
    {'<', CharClass::less},    {'>', CharClass::greater},  {'_', CharClass::letter},
};

struct OpClassOf {
  Sym symbol;
  std::uint8_t cls;
};

constexpr OpClassOf operatorClasses[] = {
    {Sym::plusSym, 1},  {Sym::minusSym, 1}, {Sym::orSym, 1},    {Sym::xorSym, 1},
    {Sym::timesSym, 2}, {Sym::divSym, 2},   {Sym::slashSym, 2}, {Sym::modSym, 2},
    {Sym::andSym, 2},   {Sym::leSym, 3},    {Sym::ltSym, 3},    {Sym::eqSym, 3},
    {Sym::neSym, 3},    {Sym::geSym, 3},    {Sym::gtSym, 3},    {Sym::inSym, 3},
    {Sym::periodSym, 4}, {Sym::lBrackSym, 4}, {Sym::caretSym, 4},
};

void setClass(int from, int to, CharClass cls) {
  for (int b = from; b <= to; ++b) charClass[static_cast<std::size_t>(b)] = cls;
}

void buildSymbolNames() {
  for (auto& name : symNames) name.clear();
  for (int s = 0; s < symCount; ++s) symNames[s] = symbolNameTexts[s];
  for (int s = 0; s < symCount; ++s) {
    if (!symNames[s].empty()) continue;
    writeBytes(OUTPUT, "sym : ");
    writeInt(OUTPUT, s);
    writeLn(OUTPUT);
    ioCheck();
    systemError("initSym5");
  }
}

void buildCharacterTables() {
  charClass.fill(CharClass::other);
  singleSym.fill(Sym::otherSym);
  setClass('A', 'Z', CharClass::letter);
  setClass('a', 'z', CharClass::letter);
  setClass('0', '9', CharClass::digit);
  setClass(0x81, 0x85, CharClass::leadByte);
  setClass(0x88, 0x9F, CharClass::leadByte);
  setClass(0xE0, 0xEA, CharClass::leadByte);
  for (const ClassOf& p : punctuationClasses) charClass[static_cast<unsigned char>(p.ch)] = p.cls;
  for (const SymbolOf& s : singleSymbols) singleSym[static_cast<unsigned char>(s.ch)] = s.symbol;
  for (int b = 0; b < 256; ++b) {
    CharClass cls = charClass[static_cast<std::size_t>(b)];
    bool continues = cls == CharClass::letter || cls == CharClass::digit;
    char upper = static_cast<char>(b >= 'a' && b <= 'z' ? b - 'a' + 'A' : b);
    identifierByte[static_cast<std::size_t>(b)] = continues ? upper : '\0';
  }
}

void buildOperatorClasses() {
  opClass.fill(0);
  for (const OpClassOf& o : operatorClasses) opClass[code(o.symbol)] = o.cls;
}

template <std::size_t N, std::size_t M>
void fillNames(std::array<CountedString<N>, M>& names, const std::string_view (&texts)[M]) {
  for (std::size_t i = 0; i < M; ++i) names[i] = texts[i];
}

void buildDisplayNames() {
  fillNames(idClassNames, idClassTexts);
  fillNames(formNames, formTexts);
  referenceNames[0].assign("actual");
  referenceNames[1].assign("formal");
  fillNames(operatorNames, operatorTexts);
}

}  // namespace

void initSym5() {
  buildSymbolNames();
  buildCharacterTables();
  buildOperatorClasses();
  resetScanner();
  buildDisplayNames();
}

}  // namespace tolvane
