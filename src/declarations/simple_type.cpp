// Simple types: enumerations, type names and subranges.
#include "declarations/sections.h"
#include "diagnostics/report.h"
#include "expressions/constant_parse.h"
#include "records/constant.h"
#include "scanner/lexer.h"
#include "symbols/symtab.h"
#include "symbols/types.h"

namespace tolvane {

namespace {

constexpr int maxByteEnumeration = 255;

Structure* enumeration() {
  Structure* s = newStructure(Form::scalar, 1, 1);
  s->enumerated = true;
  Identifier* first = nullptr;
  Identifier* last = nullptr;
  int n = 0;
  do {
    getsym();
    expectIdent(fatal);
    Identifier* c = newIdentifier(id, IdClass::constant, s);
    c->value = Constant{};
    c->value.ordinal = static_cast<std::int16_t>(n);
    getsym();
    enterIdentifier(c);
    c->next = nullptr;
    (first == nullptr ? first : last->next) = c;
    last = c;
    ++n;
  } while (sym == Sym::commaSym);
  last->next = scopeIdents;
  scopeIdents = first;
  s->firstConst = first;
  s->lastConst = last;
  if (n > maxByteEnumeration) s->size = s->align = 2;
  expectSym(Sym::rParenSym, fatal);
  return s;
}

Structure* subrange() {
  std::int16_t low = 0, high = 0;
  Structure* lowType = ordinalConstant(low);
  Structure* s = newStructure(Form::subrange, lowType->size, lowType->align);
  s->base = lowType;
  expectSym(Sym::dotDotSym, fatal);
  Structure* highType = ordinalConstant(high);
  if (lowType != highType) errorWithTypes(30, lowType, highType, fatal);
  s->low = low;
  s->high = high;
  if (low > high) error(31, fatal);
  if (lowType == integerType && low >= 0 && high <= 255) {
    s->size = s->align = 1;
    s->base = byteType;
  }
  return s;
}

}  // namespace

Structure* ordinalConstant(std::int16_t& ordinal) {
  Structure* type = parseOrdinalConstant(ordinal);
  if (!isOrdinal(type)) errorWithType(29, type, fatal);
  if (type->form == Form::stringConstant) type = charType;
  return type;
}

Structure* simpleType() {
  if (sym == Sym::lParenSym) return enumeration();
  if (sym == Sym::identSym) {
    Identifier* ident = lookupIdentifier(id, fatal);
    if (ident->idClass == IdClass::type) {
      getsym();
      return ident->type;
    }
  }
  return subrange();
}

}  // namespace tolvane
