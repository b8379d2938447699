// getsym: the dispatch on the class of the current character, identifiers
// and keywords, and the operators of one or two characters.
#include "scanner/lexer.h"

#include "records/held_texts.h"
#include "scanner/lexer_parts.h"
#include "scanner/source.h"

namespace tolvane {

Sym sym = Sym::otherSym;
CountedString<31> id;
Constant currentConstant;
std::int16_t& symValue = currentConstant.ordinal;
ConstantText*& symString = currentConstant.text;
bool ioChecks = true;
bool rangeChecks = false;

void resetLexer() {
  sym = Sym::otherSym;
  id.clear();
  releaseText(symString);
  currentConstant = Constant{};
  ioChecks = true;
  rangeChecks = false;
}

void setLiteralText(ConstantText* text) {
  releaseText(symString);
  symString = text;
}

ConstantText* takeLiteralText() {
  ConstantText* text = symString;
  symString = nullptr;
  return text;
}

namespace {

constexpr std::size_t idLength = 31;

CharClass classOf(char ch) { return charClass[static_cast<unsigned char>(ch)]; }

// The line ends in a blank, so an identifier seldom reaches its end; when it
// does, id holds what was read before the next line is read.
LineCursor readIdentifier(LineCursor at) {
  std::size_t n = 0;
  char upper = identifierByte[static_cast<unsigned char>(at.ch)];
  do {
    if (n < idLength) id[n++] = upper;
    if (at.atLineEnd()) [[unlikely]] {
      id.resize(n);
      at = cursorOnNextLine(at);
    } else {
      at.stepInLine();
    }
    upper = identifierByte[static_cast<unsigned char>(at.ch)];
  } while (upper != '\0');
  id.resize(n);
  sym = lookupKeyword(id);
  return at;
}

// Pairs of bytes while the first is a lead byte; a pair that does not fit
// whole is dropped, and every pair after it.
void readDoubleByteIdentifier() {
  id.clear();
  bool fits = true;
  do {
    char lead = c;
    readch();
    fits = fits && id.size() + 2 <= idLength;
    if (fits) {
      id.push_back(lead);
      id.push_back(c);
    }
    readch();
  } while (classOf(c) == CharClass::leadByte);
  sym = Sym::identSym;
}

// The cursor is at the first character of the operator; `next` and `pair`
// give the symbol that a following character makes with it.
LineCursor operatorOf(LineCursor at, Sym single, char next, Sym pair) {
  at.step();
  if (at.ch == next) {
    sym = pair;
    at.step();
  } else {
    sym = single;
  }
  return at;
}

LineCursor lessThan(LineCursor at) {
  at.step();
  if (at.ch == '>') sym = Sym::neSym;
  else if (at.ch == '=') sym = Sym::leSym;
  else {
    sym = Sym::ltSym;
    return at;
  }
  at.step();
  return at;
}

// The comments, the constants and the double-byte names read by readch: c
// and cp are stored for them and taken back after them. Out of line, so
// that getsym stays small: its own paths keep the cursor in registers.
[[gnu::noinline]] LineCursor readByCharacter(LineCursor at, void (*read)()) {
  at.store();
  read();
  return LineCursor{};
}

void readBraceComment() { skipComment(CommentKind::brace); }
void readParenComment() { skipComment(CommentKind::paren); }

// Answers true when a symbol was read, false after a comment. A name, the
// commonest symbol, is tested for before the jump by the class.
bool readSymbol(LineCursor& at) {
  CharClass cls = classOf(at.ch);
  if (cls == CharClass::letter) {
    at = readIdentifier(at);
    return true;
  }
  switch (cls) {
    case CharClass::letter: break;  // read above
    case CharClass::digit: at = readByCharacter(at, readDecimalNumber); return true;
    case CharClass::leadByte: at = readByCharacter(at, readDoubleByteIdentifier); return true;
    case CharClass::lParen:
      at.step();
      if (at.ch != '*') {
        sym = Sym::lParenSym;
        return true;
      }
      at = readByCharacter(at, readParenComment);
      return false;
    case CharClass::lBrace: at = readByCharacter(at, readBraceComment); return false;
    case CharClass::dollar: at = readByCharacter(at, readHexNumber); return true;
    case CharClass::quote: at = readByCharacter(at, readStringConstant); return true;
    case CharClass::period: at = operatorOf(at, Sym::periodSym, '.', Sym::dotDotSym); return true;
    case CharClass::colon: at = operatorOf(at, Sym::colonSym, '=', Sym::becomesSym); return true;
    case CharClass::less: at = lessThan(at); return true;
    case CharClass::greater: at = operatorOf(at, Sym::gtSym, '=', Sym::geSym); return true;
    case CharClass::blank:
    case CharClass::other: break;
  }
  sym = singleSym[static_cast<unsigned char>(at.ch)];
  at.step();
  return true;
}

}  // namespace

// The symbol is read with a cursor over the line; c and cp are stored once
// at its end.
void getsym() {
  LineCursor at;
  do {
    while (classOf(at.ch) == CharClass::blank) at.step();
  } while (!readSymbol(at));
  at.store();
}

}  // namespace tolvane
