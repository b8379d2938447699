// The keyword table and its perfect hash: a keyword's slot is its length plus
// the weights of its first and last letters.
#include <array>
#include <cstdint>
#include <string_view>

#include "scanner/symbols.h"

namespace tolvane {

namespace {

constexpr int slotCount = 56;    // slots 0 to 55
constexpr std::uint8_t heavy = 56;  // the weight of every character that starts or ends no keyword

struct Keyword {
  CountedString<31> text;
  Sym symbol = Sym::identSym;
};

std::array<std::uint8_t, 256> keywordWeight;
std::array<Keyword, slotCount> keywordTable;

struct Weight {
  char letter;
  std::uint8_t weight;
};

constexpr Weight weights[] = {
    {'A', 23}, {'B', 3},  {'C', 10}, {'D', 0},  {'E', 0},  {'F', 2},  {'G', 17}, {'H', 3},
    {'I', 1},  {'L', 3},  {'M', 25}, {'N', 10}, {'O', 27}, {'P', 3},  {'R', 18}, {'S', 14},
    {'T', 26}, {'U', 14}, {'V', 24}, {'W', 12}, {'X', 21}, {'Y', 10},
};

struct KeywordEntry {
  std::string_view text;
  Sym symbol;
};

constexpr KeywordEntry keywords[] = {
    {"END", Sym::endSym},          {"ELSE", Sym::elseSym},
    {"IF", Sym::ifSym},            {"FILE", Sym::fileSym},
    {"HUGE", Sym::hugeSym},        {"LEAVE", Sym::leaveSym},
    {"PACKED", Sym::packedSym},    {"INTERFACE", Sym::interfaceSym},
    {"LABEL", Sym::labelSym},      {"PROCEDURE", Sym::procedureSym},
    {"IN", Sym::inSym},            {"CASE", Sym::caseSym},
    {"EVERY", Sym::everySym},      {"NIL", Sym::nilSym},
    {"WHILE", Sym::whileSym},      {"BEGIN", Sym::beginSym},
    {"WITH", Sym::withSym},        {"FUNCTION", Sym::functionSym},
    {"STEP", Sym::stepSym},        {"UNTIL", Sym::untilSym},
    {"FOR", Sym::forSym},          {"RECORD", Sym::recordSym},
    {"IMPLEMENTATION", Sym::implementationSym},
    {"AND", Sym::andSym},          {"DIV", Sym::divSym},
    {"MOD", Sym::modSym},          {"DO", Sym::doSym},
    {"TYPE", Sym::typeSym},        {"OF", Sym::ofSym},
    {"USES", Sym::usesSym},        {"DOWNTO", Sym::downtoSym},
    {"RETURN", Sym::returnSym},    {"PROGRAM", Sym::programSym},
    {"OTHERWISE", Sym::otherwiseSym}, {"STRING", Sym::stringSym},
    {"ARRAY", Sym::arraySym},      {"NOT", Sym::notSym},
    {"THEN", Sym::thenSym},        {"CONST", Sym::constSym},
    {"XOR", Sym::xorSym},          {"SET", Sym::setSym},
    {"UNIT", Sym::unitSym},        {"VAR", Sym::varSym},
    {"OR", Sym::orSym},            {"GOTO", Sym::gotoSym},
    {"REPEAT", Sym::repeatSym},    {"TO", Sym::toSym},
};

std::uint8_t weightOf(char ch) { return keywordWeight[static_cast<unsigned char>(ch)]; }

}  // namespace

void initKeywords() {
  keywordWeight.fill(heavy);
  for (const Weight& w : weights) keywordWeight[static_cast<unsigned char>(w.letter)] = w.weight;
  keywordTable.fill(Keyword{CountedString<31>(" "), Sym::identSym});
  for (const KeywordEntry& k : keywords) {
    keywordTable.at(static_cast<std::size_t>(keywordHash(k.text))) = Keyword{k.text, k.symbol};
  }
}

int keywordHash(std::string_view upperName) {
  if (upperName.empty()) return slotCount;
  return static_cast<int>(upperName.size()) + weightOf(upperName.front()) +
         weightOf(upperName.back());
}

Sym lookupKeyword(std::string_view upperName) {
  int h = keywordHash(upperName);
  if (h >= slotCount) return Sym::identSym;
  const Keyword& slot = keywordTable[static_cast<std::size_t>(h)];
  return sameText(slot.text, upperName) ? slot.symbol : Sym::identSym;
}

}  // namespace tolvane
