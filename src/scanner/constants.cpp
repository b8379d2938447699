// Integer, hexadecimal, real and string constants, collected in the literal
// buffer and checked against their limits.
#include "diagnostics/report.h"
#include "hostio/counted_string.h"
#include "records/held_texts.h"
#include "scanner/lexer.h"
#include "scanner/lexer_parts.h"
#include "scanner/source.h"

namespace tolvane {

namespace {

CountedString<ConstantText::capacity> literal;  // the bytes of the constant being read

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The value of a hexadecimal digit, or -1.
int hexValue(char ch) {
  if (isDigit(ch)) return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// Each reader keeps a cursor over the line (scanner/source.h) and stores c
// and cp at its end; a message stores them first, for its position.
void failAt(LineCursor at, int n) {
  at.store();
  error(n, fatal);
}

void store(LineCursor at, char ch) {
  if (!literal.push_back(ch)) [[unlikely]] failAt(at, 11);
}

// Inline: a call for every byte of a constant costs more than its body.
[[gnu::always_inline]] inline LineCursor storeAndStep(LineCursor at) {
  store(at, at.ch);
  at.step();
  return at;
}

LineCursor storeDigits(LineCursor at) {
  while (isDigit(at.ch)) at = storeAndStep(at);
  return at;
}

// The digits of the integer part, literal[1] to literal[end - 1].
std::int16_t integerValue(LineCursor at, std::size_t end) {
  int value = 0;
  for (std::size_t i = 1; i < end; ++i) {
    int d = literal[i] - '0';
    if (value > (32767 - d) / 10) failAt(at, 26);
    value = value * 10 + d;
  }
  return static_cast<std::int16_t>(value);
}

// After the "."; `fraction` tells whether a fraction followed.
LineCursor readFraction(LineCursor at, bool& fraction) {
  at = storeAndStep(at);
  fraction = at.ch != '.';
  if (!fraction) {
    --at.next;  // the ".." of a range: the next getsym finds it
    return at;
  }
  if (!isDigit(at.ch)) failAt(at, 25);
  return storeDigits(at);
}

LineCursor readExponent(LineCursor at) {
  at = storeAndStep(at);
  if (at.ch == '+' || at.ch == '-') at = storeAndStep(at);
  if (!isDigit(at.ch)) failAt(at, 25);
  return storeDigits(at);
}

bool isSecondByte(char ch) {
  auto b = static_cast<unsigned char>(ch);
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

}  // namespace

void readDecimalNumber() {
  LineCursor at;
  literal.clear();
  store(at, ' ');  // room for a sign that the expression parser may put here
  at = storeDigits(at);
  std::size_t integerEnd = literal.size();
  bool real = false;
  if (at.ch == '.') at = readFraction(at, real);
  if (at.ch == 'E' || at.ch == 'e') {
    real = true;
    at = readExponent(at);
  }
  if (real) {
    sym = Sym::realConstSym;
    setLiteralText(holdText<ConstantText>(literal.view()));
    currentConstant.dataLabel = -1;
  } else {
    sym = Sym::intConstSym;
    symValue = integerValue(at, integerEnd);
    setLiteralText(nullptr);
  }
  at.store();
}

void readHexNumber() {
  LineCursor at;
  at.step();
  if (hexValue(at.ch) < 0) failAt(at, 27);
  unsigned value = 0;
  for (int count = 1; hexValue(at.ch) >= 0; ++count) {
    if (count > 4) failAt(at, 26);
    value = value * 16 + static_cast<unsigned>(hexValue(at.ch));
    at.step();
  }
  sym = Sym::intConstSym;
  symValue = static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
  setLiteralText(nullptr);
  at.store();
}

void readStringConstant() {
  eofContext = 1;
  literal.clear();
  LineCursor at;
  at.step();
  for (;;) {
    if (at.ch != '\'') {
      bool lead = isLeadByte(at.ch);
      at = storeAndStep(at);
      if (lead) {
        if (!isSecondByte(at.ch)) failAt(at, 13);
        at = storeAndStep(at);
      }
    } else {
      at.step();
      if (at.ch != '\'') break;
      at = storeAndStep(at);  // a doubled quote stands for one
    }
  }
  at.store();
  setLiteralText(holdText<ConstantText>(literal.view()));
  eofContext = 0;
  sym = Sym::stringConstSym;
}

}  // namespace tolvane
