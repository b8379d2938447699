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

char upper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

bool continuesIdentifier(char ch) {
  CharClass cls = classOf(ch);
  return cls == CharClass::letter || cls == CharClass::digit;
}

// The scanning loops keep c and cp's value in locals (ch, next), step over
// the line's bytes as readch would, and store c and cp once at the end. At
// the line's end nextLine stores them and reads on with readNextLine.
void nextLine(char& ch, std::size_t& next) {
  c = ch;
  cp = static_cast<std::int16_t>(next);
  readNextLine();
  ch = c;
  next = static_cast<std::size_t>(cp);
}

void stepLocal(char& ch, std::size_t& next) {
  if (next > line.size()) {
    nextLine(ch, next);
    return;
  }
  ch = line[next - 1];
  ++next;
}

// The line ends in a blank, so an identifier seldom reaches its end; when it
// does, id holds what was read before the next line is read.
void readIdentifier() {
  char ch = c;
  auto next = static_cast<std::size_t>(cp);
  std::size_t n = 0;
  do {
    if (n < idLength) id[n++] = upper(ch);
    if (next > line.size()) {
      id.resize(n);
      nextLine(ch, next);
    } else {
      ch = line[next - 1];
      ++next;
    }
  } while (continuesIdentifier(ch));
  id.resize(n);
  c = ch;
  cp = static_cast<std::int16_t>(next);
  sym = lookupKeyword(id);
}

void skipBlanks() {
  char ch = c;
  auto next = static_cast<std::size_t>(cp);
  while (classOf(ch) == CharClass::blank) stepLocal(ch, next);
  c = ch;
  cp = static_cast<std::int16_t>(next);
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

// c is the first character of the operator; `next` and `pair` give the
// symbol that a following character makes with it.
void operatorOf(Sym single, char next, Sym pair) {
  readch();
  if (c == next) {
    sym = pair;
    readch();
  } else {
    sym = single;
  }
}

void lessThan() {
  readch();
  if (c == '>') sym = Sym::neSym;
  else if (c == '=') sym = Sym::leSym;
  else {
    sym = Sym::ltSym;
    return;
  }
  readch();
}

// Answers true when a symbol was read, false after a comment.
bool readSymbol() {
  switch (classOf(c)) {
    case CharClass::letter: readIdentifier(); return true;
    case CharClass::digit: readDecimalNumber(); return true;
    case CharClass::leadByte: readDoubleByteIdentifier(); return true;
    case CharClass::lParen:
      readch();
      if (c != '*') {
        sym = Sym::lParenSym;
        return true;
      }
      skipComment(CommentKind::paren);
      return false;
    case CharClass::lBrace: skipComment(CommentKind::brace); return false;
    case CharClass::dollar: readHexNumber(); return true;
    case CharClass::quote: readStringConstant(); return true;
    case CharClass::period: operatorOf(Sym::periodSym, '.', Sym::dotDotSym); return true;
    case CharClass::colon: operatorOf(Sym::colonSym, '=', Sym::becomesSym); return true;
    case CharClass::less: lessThan(); return true;
    case CharClass::greater: operatorOf(Sym::gtSym, '=', Sym::geSym); return true;
    case CharClass::blank:
    case CharClass::other: break;
  }
  sym = singleSym[static_cast<unsigned char>(c)];
  readch();
  return true;
}

}  // namespace

void getsym() {
  do {
    skipBlanks();
  } while (!readSymbol());
}

}  // namespace tolvane
