// Routine declarations: headings, their completion after FORWARD or an
// interface, the directives, and the function result variable.
#include "declarations/routines.h"

#include "asmout/data.h"
#include "asmout/frame.h"
#include "asmout/frames.h"
#include "asmout/labels.h"
#include "declarations/program.h"
#include "declarations/scopes.h"
#include "diagnostics/nesting.h"
#include "diagnostics/report.h"
#include "pools/pools.h"
#include "scanner/lexer.h"
#include "symbols/names.h"
#include "symbols/symtab.h"
#include "symbols/types.h"

namespace tolvane {

namespace {

void enterBody() {
  pushRoutine();
  ++currentLevel;
}

// A heading that completes an earlier FORWARD or interface declaration.
void completeHeading(Identifier* p, Sym keyword) {
  currentRoutine = p;
  getsym();
  bool routine = p->idClass == IdClass::procedure || p->idClass == IdClass::function;
  if (!routine || !p->forward) errorWithText(4, nameOf(p), fatal);
  enterBody();
  if (sym != Sym::lParenSym) {
    for (Identifier* param = p->params; param != nullptr; param = param->next) enterIdentifier(param);
  } else {
    compareParameterList(p);
  }
  if (keyword == Sym::functionSym && sym == Sym::colonSym) {
    getsym();
    if (typeName() != p->type) error(36, fatal);
  }
}

void newHeading(bool isParameter, Sym keyword) {
  IdClass idClass = keyword == Sym::functionSym ? IdClass::function : IdClass::procedure;
  Identifier* p = newRoutineIdentifier(id, idClass, !isParameter);
  p->formal = isParameter;
  p->labelNo = newLabel(3);
  currentRoutine = p;
  getsym();
  enterIdentifier(p);
  enterBody();
  localSize = 0;
  if (sym == Sym::lParenSym) parameterList();
  p->paramSize = localSize;
  if (idClass == IdClass::function) {
    expectSym(Sym::colonSym, fatal);
    p->type = typeName();
    if (p->type->huge) error(57, syntaxError);
  }
  computeParameterOffsets(p);
}

// The directive after a private heading, or its block.
void directiveOrBlock(Identifier* routine) {
  if (sym != Sym::identSym) {
    routineBlock();
  } else if (id == "FORWARD") {
    routine->forward = true;
    getsym();
  } else if (id == "EXTERNAL") {
    routine->externalDirective = true;
    routine->forward = false;
    getsym();
  } else {
    error(9, fatal);
  }
  expectSym(Sym::semicolonSym, fatal);
}

}  // namespace

Structure* typeName() {
  if (sym == Sym::stringSym) {
    getsym();
    return stringType;
  }
  expectIdent(fatal);
  Structure* t = lookupTypeName(id);
  getsym();
  return t;
}

// A heading is one level of nesting while it is read (procedural parameters
// have headings of their own), and a declaration one level for its block.
Sym routineHeading(bool isParameter) {
  NestingLevel level;
  Sym keyword = sym;
  getsym();
  expectIdent(fatal);
  if (Identifier* earlier = lookupLocal(id)) {
    completeHeading(earlier, keyword);
  } else {
    newHeading(isParameter, keyword);
  }
  return keyword;
}

void routineDeclaration() {
  NestingLevel level;
  std::int16_t enclosingSize = localSize;
  routineHeading(false);
  Identifier* routine = currentRoutine;
  localSize = 0;
  expectSym(Sym::semicolonSym, fatal);
  if (currentArea == areaPrivate) directiveOrBlock(routine);
  else if (currentArea == areaExported) routine->forward = true;
  removeList(routine->params, false);
  --currentLevel;
  popRoutine();
  localSize = enclosingSize;
}

void makeFunctionResult() {
  Identifier* f = currentRoutine;
  Identifier* r = newIdentifier("@returnValue", IdClass::variable, f->type);
  r->level = currentLevel;
  if (fitsInRegisters(f->type)) {
    alignCounter(f->type, false, localSize);
    localSize = static_cast<std::int16_t>(localSize + f->type->size);
    r->address = static_cast<std::int16_t>(-localSize);
    r->formal = false;
  } else {
    r->address = static_cast<std::int16_t>(f->paramSize + firstParamOffset(f));
    r->formal = true;
  }
  routineStack->result = r;
}

}  // namespace tolvane
