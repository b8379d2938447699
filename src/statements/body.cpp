// Statement sequences, the label prefix of a statement, the statement forms
// chosen by their first symbol, and the statements that begin with an
// identifier: calls and assignments.
#include "statements/body.h"

#include <string>

#include "asmout/data.h"
#include "asmout/frame.h"
#include "codegen/eval.h"
#include "diagnostics/nesting.h"
#include "diagnostics/report.h"
#include "expressions/expressions.h"
#include "expressions/held_tree.h"
#include "records/identifier.h"
#include "records/structure.h"
#include "scanner/lexer.h"
#include "session/session.h"
#include "statements/case.h"
#include "statements/statement.h"
#include "symbols/symtab.h"
#include "trees/trees.h"

namespace tolvane {

std::int16_t statementDepth = 0;
bool labelSeen = false;
std::int16_t leaveLabel = -1;

namespace {

constexpr int maxLabelNumber = 9999;

// A symbol that ends a statement: an identifier before it is a call.
bool endsStatement(Sym s) {
  return s == Sym::semicolonSym || s == Sym::lParenSym || s == Sym::endSym || s == Sym::elseSym ||
         s == Sym::untilSym;
}

// The frame temporaries of the call's arguments (results of functions with
// large results) are free again once the call has returned.
void parseCallStatement(Identifier* routine) {
  std::int16_t savedLocalSize = localSize;
  EvalTree* call = parseCall(routine);
  if (call != nullptr) {  // nil: a standard procedure wrote its own code
    if (call->valueType != nullptr) error(41, syntaxError);
    genAndRelease(call);
  }
  localSize = savedLocalSize;
}

void parseIdentifierStatement(Identifier* ident) {
  if (endsStatement(sym)) parseCallStatement(ident);
  else parseAssignment(ident);
}

void parseLookedUpStatement(std::string_view name) {
  parseIdentifierStatement(lookupIdentifier(name, fatal));
}

// The statement after any label prefix.
void parseStatementBody() {
  switch (sym) {
    case Sym::identSym: {
      const auto name = id;  // a copy: getsym overwrites id
      getsym();
      parseLookedUpStatement(name);
      break;
    }
    case Sym::beginSym:
      getsym();
      parseStatementSequence();
      expectSym(Sym::endSym, fatal);
      break;
    case Sym::caseSym: parseCase(); break;
    case Sym::whileSym: parseWhile(); break;
    case Sym::repeatSym: parseRepeat(); break;
    case Sym::ifSym: parseIf(); break;
    case Sym::forSym: parseFor(); break;
    case Sym::withSym: parseWith(); break;
    case Sym::gotoSym: parseGoto(); break;
    case Sym::leaveSym: parseLeave(); break;
    case Sym::returnSym: parseReturn(); break;
    default: break;  // the empty statement
  }
}

// The labels placed at this depth can no longer be reached from outside the
// statement that is closing; a forward GOTO from inside it now counts as
// coming from the enclosing depth.
void closeLabels() {
  for (Identifier* label = scopeLabels; label != nullptr; label = label->next) {
    if (label->depth != statementDepth) continue;
    if (label->state == 1) {
      label->depth = static_cast<std::int16_t>(label->depth - 1);
      labelSeen = true;
    } else if (label->state == 2) {
      label->state = 3;
    }
  }
}

template <typename Parse>
void nested(Parse parse) {
  bool saved = labelSeen;
  labelSeen = false;
  ++statementDepth;
  parse();
  bool seen = labelSeen;
  labelSeen = saved;
  if (seen) closeLabels();
  --statementDepth;
}

}  // namespace

void parseStatement() {
  NestingLevel level;
  if (debugRecords) emitLineRecord();
  if (sym == Sym::identSym) {
    const auto name = id;  // a copy: getsym overwrites id
    getsym();
    if (sym != Sym::colonSym) {
      parseLookedUpStatement(name);
      return;
    }
    placeLabel(name);
  } else if (sym == Sym::intConstSym) {
    if (symValue < 0 || symValue > maxLabelNumber) error(18, syntaxError);
    placeLabel(std::to_string(symValue));
    expectSym(Sym::colonSym, fatal);
  }
  parseStatementBody();
}

void parseStatementSequence() {
  parseStatement();
  while (sym == Sym::semicolonSym) {
    getsym();
    parseStatement();
  }
}

void parseNestedStatement() { nested(parseStatement); }

void parseNestedSequence() { nested(parseStatementSequence); }

void parseAssignment(Identifier* ident) {
  std::int16_t savedLocalSize = localSize;
  if (ident->idClass == IdClass::function) {
    RoutineLink* link = routineStack;
    while (link != nullptr && link->routine != ident) link = link->next;
    if (link == nullptr || link->result == nullptr) error(43, fatal);
    ident = link->result;
  }
  HeldTree destination(parseDesignator(ident));
  if (destination->valueType != nullptr && destination->valueType->huge) error(58, syntaxError);
  expectSym(Sym::becomesSym, fatal);
  EvalTree* source = parseValue(destination->valueType);
  genExpression(makeTree2(Sym::becomesSym, destination.release(), source));
  localSize = savedLocalSize;
}

void resetStatements() {
  statementDepth = 0;
  labelSeen = false;
  leaveLabel = -1;
  clearPendingCaseTables();
}

}  // namespace tolvane
