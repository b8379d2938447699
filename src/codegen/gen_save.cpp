#include "codegen/gen_save.h"

#include <string_view>

#include "asmout/framework.h"
#include "asmout/labels.h"
#include "codegen/gen_code2.h"
#include "codegen/gen_const.h"
#include "codegen/operand.h"
#include "codegen/registers.h"
#include "diagnostics/report.h"
#include "dumps/dumps.h"
#include "records/structure.h"
#include "symbols/predefined.h"
#include "symbols/types.h"

namespace tolvane {

namespace {

// A string literal lies in the code segment: one byte move from CS:SI to
// ES:DI, the literal cut to the destination (warning 53) when it is longer.
void storeLiteral(EvalTree* literal, int size) {
  int k = literal->valueType->size;
  loadStringAddress("si", literal);
  emitLine("\tcld");
  if (size >= k) {
    emitInstr("mov", "cx, ", decimalText(k));
  } else {
    error(53, warning);
    emitInstr("mov", "cx, ", decimalText(size - 2));
    emitLine("\tmov\tax, cx");
    emitLine("\tstosw");
    emitLine("\tinc\tsi");
    emitLine("\tinc\tsi");
  }
  emitLine("\tdb\t2eh\t\t; cs:");
  emitLine("\trep movsb");
  esHolds = nullptr;
}

// Any other string source: its far address is on the stack; the runtime
// copies it, cut to the destination's capacity, and leaves the address,
// which is dropped here so that a string store in a loop does not grow the
// stack.
void storeStringValue(const Structure* type) {
  int element = type->element != nullptr && type->element->size > 0 ? type->element->size : 1;
  emitInstr("mov", "cx, ", decimalText(type->length / element));
  if (element == 1) {
    emitCall(stringCopy1Routine, nullptr);
  } else {
    emitInstr("mov", "dx, ", decimalText(element));
    emitCall(stringCopy2Routine, nullptr);
  }
  emitLine("\tadd\tsp, 4");
}

void storeReal(Op op, int off) {
  if (op == Op::push) {
    emitInstr("fld", asmDataSpec(8, off));
    genCode2(Op::push, realType, nullptr);
  } else {
    emitInstr("fstp", asmDataSpec(8, off));
  }
}

void storeWord(Op op, Structure* type, EvalTree* source, int size, int off) {
  if (source == nullptr && op == Op::push) {  // a word, also for a byte
    emitInstr("push", asmDataSpec(2, off));
    regLive[rAX] = false;
    return;
  }
  const OperandText spec = asmDataSpec(size, off);
  if (source != nullptr) {
    int v = constantValue(source);
    if ((op == Op::plus && v == 1) || (op == Op::minus && v == -1)) {
      emitInstr("inc", spec);
    } else if ((op == Op::plus && v == -1) || (op == Op::minus && v == 1)) {
      emitInstr("dec", spec);
    } else {
      emitPieces({lineHead(op), spec, ", ", decimalText(v)});
    }
    releaseConstant(source);
  } else if (op == Op::opNot && baseType(type) == booleanType) {
    emitPieces({"\txor\t", spec, ", 1"});
  } else if (op == Op::neg || op == Op::opNot) {
    emitPieces({lineHead(op), spec});
  } else {
    restoreLive(rAX);
    emitPieces({lineHead(op), spec, ", ", accName[static_cast<std::size_t>(size)]});
  }
  regLive[rAX] = false;
}

void storeDoubleWord(Op op, EvalTree* source, int off) {
  if (source != nullptr) {
    emitLine("\txor\tax, ax");
    emitInstr("mov", asmDataSpec(2, off), ", ax");
    emitInstr("mov", asmDataSpec(2, off + 2), ", ax");
    releaseConstant(source);
  } else if (op == Op::push) {
    emitInstr("push", asmDataSpec(2, off + 2));
    emitInstr("push", asmDataSpec(2, off));
  } else {
    restoreLive(rDX);
    emitInstr("mov", asmDataSpec(2, off + 2), ", dx");
    emitInstr("mov", asmDataSpec(2, off), ", ax");
  }
  regLive[rAX] = false;
  regLive[rDX] = false;
}

}  // namespace

void genSave(Op op, EvalTree* destination, EvalTree* source, bool viaPointer) {
  setOperand(destination, viaPointer);
  Structure* type = destination->valueType;
  int size = type->size;
  int off = destination->offset;
  if (type->form == Form::string || type->form == Form::stringConstant) {
    addressToEsDi(off);
    if (source != nullptr && source->valueType->form == Form::stringConstant) storeLiteral(source, size);
    else storeStringValue(type);
  } else if (!fitsInRegisters(type)) {
    blockCopy(off, size);
  } else if (type == realType) {
    storeReal(op, off);
  } else if (size == 1 || size == 2) {
    storeWord(op, type, source, size, off);
  } else if (size == 4) {
    storeDoubleWord(op, source, off);
  } else {
    dumpType(type);
    systemError("genSave");
  }
  if (source != nullptr) releaseConstant(source);
}

void blockCopy(int extra, int size) {
  addressToEsDi(extra);
  if (operand.segReg != rDS) emitLine("\tmov\tbx, ds");
  emitLine("\tpop\tsi");
  emitLine("\tpop\tds");
  emitLine("\tcld");
  emitInstr("mov", "cx, ", decimalText(size / 2));
  emitLine("\trep movsw");
  if (size % 2 != 0) emitLine("\tmovsb");
  emitLine("\tmov\tds, bx");
  esHolds = nullptr;
}

}  // namespace tolvane
