// READ, READLN, WRITE, WRITELN and the file routines RESET, REWRITE and
// CLOSE. The far address of the file stays on the stack through every
// runtime call of the statement and is removed at its end, by _IOCHECK or
// by two pops.
#include <functional>

#include "asmout/frames.h"
#include "asmout/framework.h"
#include "codegen/eval.h"
#include "codegen/gen_const.h"
#include "codegen/operand.h"
#include "diagnostics/report.h"
#include "expressions/expressions.h"
#include "expressions/held_tree.h"
#include "records/identifier.h"
#include "records/structure.h"
#include "scanner/lexer.h"
#include "scanner/symbols.h"
#include "statements/standard.h"
#include "symbols/types.h"
#include "trees/evaltree.h"
#include "trees/trees.h"

namespace tolvane {

namespace {

void pushFileAddress(Identifier* file) { pushArgument(makeVariableNode(file), true); }

void endFileStatement() {
  if (ioChecks) emitCall(ioCheckRoutine, nullptr);
  else emitArgDiscard(4);
}

bool isCharString(const Structure* type) {
  return (type->form == Form::string || type->form == Form::stringConstant) && type->element == charType;
}

// One READ item: a number or character comes back in the registers and is
// stored; a string is filled by the runtime, which is told its capacity.
EvalTree* parseReadItem() {
  HeldTree item(parseExpression());
  if (!isDesignator(item.get())) error(5, fatal);
  return item.release();
}

bool readItem(HeldTree& item) {
  Structure* type = item->valueType;
  if (type->form == Form::string && type->element == charType) {
    pushArgument(item.release(), true);
    emitInstr("mov", "cx, ", decimalText(type->length));
    emitCall(readStringRoutine, nullptr);
    return true;
  }
  if (type == integerType || type == byteType) emitCall(readIntRoutine, integerType);
  else if (type == charType) emitCall(readCharRoutine, charType);
  else if (type == realType) emitCall(readRealRoutine, realType);
  else errorWithType(17, type, fatal);
  storeInto(Op::assign, item.release(), nullptr);
  return true;
}

// A field width or number of decimals after ":", or 0.
void pushWidth() {
  if (sym != Sym::colonSym) {
    pushZero();
    return;
  }
  getsym();
  HeldTree width(coerceTo(parseExpression(), integerType));
  if (baseType(width->valueType) != integerType) errorWithType(17, width->valueType, fatal);
  pushArgument(width.release(), false);
}

// The runtime routine that writes a value of the type, or nil.
Identifier* writeRoutineFor(Structure* type) {
  Structure* b = baseType(type);
  if (b == integerType) return writeIntRoutine;
  if (b == charType) return writeCharRoutine;
  if (b == booleanType) return writeBoolRoutine;
  if (b == realType) return writeRealRoutine;
  if (isCharString(type)) return writeStringRoutine;
  return nullptr;
}

// One WRITE item with its width (and decimals for a real): a byte value as
// an integer, a one-character string constant as a char. Answers false when
// the item was the last string of a checked WRITELN, whose one runtime call
// has ended the statement.
EvalTree* parseWriteItem() { return coerceTo(coerceTo(parseValue(nullptr), integerType), charType); }

bool writeItem(StandardKey key, HeldTree& item) {
  Structure* type = item->valueType;
  Identifier* routine = writeRoutineFor(type);
  if (routine == nullptr) errorWithType(17, type, fatal);
  pushArgument(item.release(), false);
  if (key == keyWriteln && ioChecks && sym == Sym::rParenSym && routine == writeStringRoutine) {
    getsym();
    emitCall(writeStringLnCkRoutine, nullptr);
    return false;
  }
  pushWidth();
  if (routine == writeRealRoutine) pushWidth();
  emitCall(routine, nullptr);
  return true;
}

// The file address, then the items of a parenthesised list: a text first
// item is only the file, otherwise the address of defaultFile goes first.
// READ and WRITE need the list. Answers false when an item has ended the
// statement.
bool compileItems(StandardKey key, Identifier* defaultFile, EvalTree* (*parseItem)(),
                  const std::function<bool(HeldTree&)>& compileItem) {
  if (sym != Sym::lParenSym) {
    if (key == keyRead || key == keyWrite) error(8, fatal);
    pushFileAddress(defaultFile);
    return true;
  }
  bool first = true;
  do {
    getsym();
    HeldTree item(parseItem());
    bool isFile = first && item->valueType == textType;
    if (first && !isFile) pushFileAddress(defaultFile);
    first = false;
    if (isFile) pushArgument(item.release(), true);
    else if (!compileItem(item)) return false;
  } while (sym == Sym::commaSym);
  expectSym(Sym::rParenSym, fatal);
  return true;
}

}  // namespace

void compileRead(StandardKey key) {
  compileItems(key, inputIdent, parseReadItem, readItem);
  if (key == keyReadln) emitCall(readSkipNlRoutine, nullptr);
  endFileStatement();
}

void compileWrite(StandardKey key) {
  if (!compileItems(key, outputIdent, parseWriteItem, [key](HeldTree& item) { return writeItem(key, item); })) return;
  emitCall(key == keyWriteln ? writeLnRoutine : writeFlushOutRoutine, nullptr);
  endFileStatement();
}

void compileFileRoutine(Identifier* routine) {
  HeldTree call(newEvalTree(nullptr));
  call->nodeType = NodeType::procedure;
  call->routine = routine;
  call->args = parseActuals();
  checkArguments(routine->params, call->args);
  ArgsLink* args = call->args;
  call->args = nullptr;
  pushArguments(args);
  emitCall(routine, nullptr);
  endFileStatement();
}

}  // namespace tolvane
