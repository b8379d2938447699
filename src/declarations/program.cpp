// The compilation unit: a program with its heading, or a unit with its
// interface and implementation parts.
#include "declarations/program.h"

#include "asmout/data.h"
#include "asmout/frame.h"
#include "asmout/frames.h"
#include "asmout/framework.h"
#include "asmout/labels.h"
#include "asmout/symbol_file.h"
#include "declarations/scopes.h"
#include "declarations/sections.h"
#include "diagnostics/report.h"
#include "scanner/lexer.h"
#include "symbols/predefined.h"
#include "symbols/symtab.h"
#include "symbols/types.h"

namespace tolvane {

namespace {

// The identifier of the program or unit, made current.
void moduleIdentifier(IdClass idClass) {
  Identifier* m = newRoutineIdentifier(moduleName, idClass, true);
  m->labelNo = newLabel(3);
  currentRoutine = m;
  getsym();
  enterIdentifier(m);
}

// "(" names ")" after the program name; FLOAT asks for the 8087.
void programParameters() {
  do {
    getsym();
    expectIdent(syntaxError);
    if (id == "FLOAT") floatRequested = true;
    getsym();
  } while (sym == Sym::commaSym);
  expectSym(Sym::rParenSym, fatal);
}

void emptyRoutineStack() {
  while (routineStack != nullptr) popRoutine();
}

}  // namespace

void compileSource() {
  ++currentLevel;
  localSize = 0;
  emptyRoutineStack();
  if (sym == Sym::unitSym) compileUnit();
  else compileProgram();
  // The program or unit identifier went with its scope: it is no longer
  // the current routine when a missing period stops the run.
  popRoutine();
  if (sym != Sym::periodSym) errorExpected("period", fatal);
  --currentLevel;
}

void compileProgram() {
  ScopeSave scope;
  openScope(scope);
  programHeading();
  pushRoutine();
  writeFileHeader();
  writeStringsBeforeHeader();
  emitGlobalVariable(integerType, mainStackFrameIdent);
  currentArea = areaPrivate;
  declarationPart();
  localSize = 0;
  blockBody();
  closeScope(scope);
}

void programHeading() {
  expectSym(Sym::programSym, syntaxError);
  expectIdent(syntaxError);
  moduleName = id;
  std::uint8_t area = currentArea;
  currentArea = areaExported;  // the program is far and public
  moduleIdentifier(IdClass::program);
  currentArea = area;
  if (sym == Sym::lParenSym) programParameters();
  expectSym(Sym::semicolonSym, syntaxError);
}

void compileUnit() {
  expectSym(Sym::unitSym, syntaxError);
  expectIdent(syntaxError);
  moduleName = id;
  moduleIdentifier(IdClass::unit);
  expectSym(Sym::semicolonSym, syntaxError);
  pushRoutine();
  writeFileHeader();
  writeStringsBeforeHeader();
  expectSym(Sym::interfaceSym, syntaxError);
  currentArea = areaExported;
  ScopeSave scope;
  openScope(scope);
  declarationPart();
  expectSym(Sym::implementationSym, syntaxError);
  currentArea = areaPrivate;
  declarationPart();
  writeUnitSymbols();
  closeScope(scope);
  expectSym(Sym::endSym, syntaxError);
}

}  // namespace tolvane
