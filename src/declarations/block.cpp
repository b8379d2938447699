// Blocks: the declaration part in its fixed order, a routine's block, and
// the statement part with the entry and exit code and the data after it.
#include "asmout/data.h"
#include "asmout/frame.h"
#include "asmout/frames.h"
#include "asmout/pending.h"
#include "asmout/symbol_file.h"
#include "codegen/eval.h"
#include "codegen/routine_end.h"
#include "declarations/program.h"
#include "declarations/routines.h"
#include "declarations/scopes.h"
#include "declarations/sections.h"
#include "diagnostics/report.h"
#include "pools/pools.h"
#include "scanner/lexer.h"
#include "statements/body.h"
#include "statements/case.h"
#include "symbols/symtab.h"
#include "symbols/types.h"
#include "trees/evaltree.h"

namespace tolvane {

namespace {

bool startsSection(Sym s) {
  if (sym != s) return false;
  getsym();
  return true;
}

bool isCopiedParameter(const Identifier* p) {
  return p->idClass == IdClass::variable && !p->formal && !fitsInRegisters(p->type);
}

// Structured value parameters arrive as far addresses: each is copied into
// the frame on entry and from then on addressed there. The copies follow
// the locals. A routine's locals are all declared before its nested
// routines, which address the copies too, so the copies get their places
// before the first nested routine is read, and otherwise at BEGIN.
void placeValueParameterCopies(Identifier* routine) {
  for (Identifier* p = routine->params; p != nullptr; p = p->next) {
    if (!isCopiedParameter(p) || p->argumentSlot != 0) continue;
    alignCounter(p->type, false, localSize);
    checkFrameRoom(p->type->size);
    localSize = static_cast<std::int16_t>(localSize + p->type->size);
    p->argumentSlot = p->address;
    p->address = static_cast<std::int16_t>(-localSize);
  }
}

// A string is copied in as an assignment to it from the storage that the
// slot's far address designates (a reference of the string's type): an
// argument longer than the capacity is cut to it, and only its characters
// are read.
void copyStringParameter(Identifier* p) {
  Identifier* arrived = newIdentifier("@", IdClass::variable, p->type);
  arrived->level = p->level;
  arrived->formal = true;
  arrived->address = p->argumentSlot;
  genExpression(makeOperatorNode(p->type, Op::assign, makeVariableNode(p), makeVariableNode(arrived)));
  releaseIdentifier(arrived);
}

void copyValueParameters(Identifier* routine) {
  placeValueParameterCopies(routine);
  for (Identifier* p = routine->params; p != nullptr; p = p->next) {
    if (!isCopiedParameter(p)) continue;
    if (p->type->form == Form::string) copyStringParameter(p);
    else emitValueParamCopy(p->type->size, p->address, p->argumentSlot);
  }
}

}  // namespace

void declarationPart() {
  if (startsSection(Sym::usesSym)) usesClause();
  if (startsSection(Sym::labelSym)) labelDeclarations();
  if (startsSection(Sym::constSym)) constDeclarations();
  if (startsSection(Sym::typeSym)) typeDeclarations();
  if (startsSection(Sym::varSym)) varDeclarations();
  bool nested = sym == Sym::procedureSym || sym == Sym::functionSym;
  if (nested && currentRoutine != nullptr) placeValueParameterCopies(currentRoutine);
  while (sym == Sym::procedureSym || sym == Sym::functionSym) routineDeclaration();
}

void routineBlock() {
  if (currentRoutine->idClass == IdClass::function) makeFunctionResult();
  ScopeSave scope;
  openScope(scope);
  declarationPart();
  blockBody();
  closeScope(scope);
}

void blockBody() {
  Identifier* routine = currentRoutine;
  auto labelBase = static_cast<std::int16_t>(routine->labelNo + 1);
  clearPendingConstants();
  clearPendingCaseTables();
  emitPrologue(labelBase, routine);
  routine->forward = false;
  expectSym(Sym::beginSym, fatal);
  copyValueParameters(routine);
  maxLocalSize = localSize;
  statementDepth = 0;
  parseNestedSequence();
  genRoutineEnd(labelBase, routine);
  writeRoutineSymbols(routine);
  flushPendingConstants();
  FlushCaseLabels();
  expectSym(Sym::endSym, syntaxError);
}

}  // namespace tolvane
