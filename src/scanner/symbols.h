// The scanner's vocabulary: symbol codes and their display names, character
// classes, single-character symbols, the keyword table with its perfect hash,
// operator classes, the display names used by the dumps, and the routines
// with which parsers expect a symbol.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "hostio/counted_string.h"
#include "records/evaltree.h"
#include "records/identifier.h"
#include "records/structure.h"

namespace tolvane {

enum class Sym : std::uint8_t {
  identSym, intConstSym, realConstSym, stringConstSym, notSym, dotDotSym, plusSym, minusSym,
  orSym, xorSym, timesSym, divSym, slashSym, modSym, andSym, leSym, ltSym, eqSym, neSym, geSym,
  gtSym, lParenSym, rParenSym, lBrackSym, rBrackSym, beginSym, endSym, commaSym, semicolonSym,
  colonSym, periodSym, becomesSym, stringSym, everySym, otherwiseSym, stepSym, leaveSym, withSym,
  programSym, returnSym, arraySym, caretSym, nilSym, inSym, recordSym, fileSym, unitSym,
  interfaceSym, usesSym, implementationSym, gotoSym, ifSym, thenSym, elseSym, whileSym, doSym,
  packedSym, setSym, caseSym, ofSym, repeatSym, untilSym, forSym, toSym, downtoSym, labelSym,
  constSym, typeSym, varSym, procedureSym, functionSym, hugeSym, otherSym,
};
constexpr int symCount = 73;
static_assert(static_cast<int>(Sym::otherSym) + 1 == symCount, "symCount must follow the last symbol");

enum class CharClass : std::uint8_t {
  letter, digit, blank, leadByte, lParen, lBrace, dollar, quote, period, colon, less, greater, other,
};

// Display names, as messages and dumps print them (code page 932 bytes).
extern std::array<CountedString<14>, symCount> symNames;
extern std::array<CharClass, 256> charClass;
// The byte upper-cased where it continues an identifier (a letter, a digit,
// "_"), 0 for every other byte.
extern std::array<char, 256> identifierByte;

inline bool isLeadByte(char ch) { return charClass[static_cast<unsigned char>(ch)] == CharClass::leadByte; }

// The length of the longest start of text of at most limit bytes that parts
// no double-byte character (text itself when it is no longer).
std::size_t wholeCharactersLength(std::string_view text, std::size_t limit);
extern std::array<Sym, 256> singleSym;
// 0 other, 1 adding, 2 multiplying, 3 relational, 4 selector.
extern std::array<std::uint8_t, symCount> opClass;

extern std::array<CountedString<12>, idClassCount> idClassNames;  // by identifier class
extern std::array<CountedString<10>, formCount> formNames;        // by type form
extern std::array<CountedString<6>, 2> referenceNames;            // "actual", "formal"
// By expression operator, then "???" for a code without a name.
extern std::array<CountedString<4>, opCount + 1> operatorNames;

// The keyword step of the scanner initialisation: weights and slots.
void initKeywords();
// Builds and checks the symbol names, then the character, single-symbol and
// operator-class tables, resets the scanner state and builds the display names.
void initSym5();
// The keyword symbol of an upper-cased identifier, or identSym.
Sym lookupKeyword(std::string_view upperName);
// The slot an upper-cased name hashes to (may exceed 55: then no keyword).
int keywordHash(std::string_view upperName);

// If sym is s: read on and answer false; otherwise answer true.
bool missingSym(Sym s);
// Requires s, reporting it as expected (":=" and "=" are taken for each other
// with an error) at the given severity; reads past it when present.
void expectSym(Sym s, int severity);
// Reports "identifier" expected when sym is not identSym; never reads.
void expectIdent(int severity);

inline int code(Sym s) { return static_cast<int>(s); }

}  // namespace tolvane
