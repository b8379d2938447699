// The LABEL and CONST sections.
#include "asmout/data.h"
#include "asmout/framework.h"
#include "asmout/labels.h"
#include "declarations/sections.h"
#include "declarations/types.h"
#include "diagnostics/report.h"
#include "expressions/constant_parse.h"
#include "scanner/lexer.h"
#include "symbols/symtab.h"

namespace tolvane {

namespace {

constexpr int maxLabelNumber = 9999;

// A label's name: its number without leading zeros, or the identifier.
std::string labelText() {
  if (sym == Sym::intConstSym) {
    if (symValue < 0 || symValue > maxLabelNumber) error(18, fatal);
    return decimal(symValue);
  }
  if (sym != Sym::identSym) errorExpected("number or identifier", fatal);
  return id.str();
}

// The data a declared real or string constant writes at once.
void constantData(Identifier* c) {
  if (c->type == realType) {
    if (currentArea == areaExported) emitPublicRealConstant(c);
    else if (currentArea == areaPrivate) emitRealConstant(c->value);
  } else if (c->type->form == Form::stringConstant) {
    // The initialisation file is read before the assembler file has its
    // header, so a string declared there has no data of its own: like a
    // literal, it gets its data where code first uses it.
    if (currentLevel == 0) c->value.dataLabel = -1;
    else emitStringConstant(c->value);
  }
}

}  // namespace

void labelDeclarations() {
  if (currentArea != areaPrivate) error(21, fatal);
  do {
    Identifier* label = newIdentifier(labelText(), IdClass::label, nullptr);
    getsym();
    label->labelNo = newLabel(1);
    label->state = 0;
    label->depth = 0;
    label->next = scopeLabels;
    scopeLabels = label;
    enterIdentifier(label);
  } while (!missingSym(Sym::commaSym));
  expectSym(Sym::semicolonSym, syntaxError);
}

void constDeclarations() {
  expectIdent(fatal);
  while (sym == Sym::identSym) {
    Identifier* c = newScopeIdentifier(id, IdClass::constant, nullptr);
    getsym();
    expectSym(Sym::eqSym, fatal);
    c->type = parseConstant(c->value);
    enterIdentifier(c);
    c->value.dataLabel = newLabel(1);
    constantData(c);
    if (currentLevel > 1) c->labelNo = newLabel(1);
    expectSym(Sym::semicolonSym, syntaxError);
  }
}

}  // namespace tolvane
