#include "codegen/gen_operand.h"

#include <string_view>

#include "asmout/framework.h"
#include "asmout/labels.h"
#include "codegen/operand.h"
#include "codegen/registers.h"
#include "diagnostics/report.h"
#include "dumps/dumps.h"
#include "records/identifier.h"
#include "symbols/types.h"
#include "trees/evaltree.h"

namespace tolvane {

namespace {

std::string_view mnemonic(Op op) { return opNames[static_cast<std::size_t>(op)]; }

// The storage a pointer operand designates is huge: for a reference
// parameter the parameter's own type says so, otherwise the pointed type.
bool designatesHuge(const EvalTree* node) {
  if (node->nodeType == NodeType::variable && node->ident->formal) return node->ident->type->huge;
  const Structure* pointed = node->valueType->pointed;
  return pointed != nullptr && pointed->huge;
}

void loadPointerIntoEsDi(const EvalTree* node, int off) {
  bool internal = node->nodeType == NodeType::variable && hasInternalName(node->ident);
  if (node->nodeType == NodeType::variable && node->ident == esHolds) return;
  if (designatesHuge(node) && hugeSegPushed) {
    emitInstr("mov", "dx, ", asmDataSpec(2, off + 2));
    emitInstr("mov", "di, ", asmDataSpec(2, off));
    emitLine("\tpop\tcx");
    emitLine("\tadd\tdx, cx");
    emitLine("\tmov\tes, dx");
    hugeSegPushed = false;
    esHolds = nullptr;
    return;
  }
  emitInstr("les", "di, ", asmDataSpec(4, off));
  esHolds = internal ? node->ident : nullptr;
}

// A structured value is represented by its far address on the stack.
void pushStructuredAddress(int off) {
  if (!(operand.esDiDirect && off == 0)) {
    emitInstr("lea", "di, ", asmDataSpec(2, off));
    esHolds = nullptr;
  }
  pushAddress();
}

void pointerOperation(Op op, int off) {
  if (op == Op::assign) saveLive();
  if (op == Op::push) systemError("genOperand-1");
  emitInstr(mnemonic(op), "dx, ", asmDataSpec(2, off + 2));
  emitPieces({lineHead(op, 2), asmDataSpec(2, off)});
  regLive[rAX] = true;
  regLive[rDX] = true;
}

void ordinalOperation(Op op, int size, int off) {
  if (op == Op::times || op == Op::div || op == Op::mod) {
    emitPieces({lineHead(op), asmDataSpec(size, off)});
  } else {
    if (op == Op::push) systemError("genOperand-2");
    if (op == Op::assign) saveLive();
    emitPieces({lineHead(op, size), asmDataSpec(size, off)});
  }
  regLive[rAX] = true;
}

}  // namespace

void genOperand(Op op, const EvalTree* node, bool loadPointer, bool viaPointer) {
  setOperand(node, viaPointer);
  Structure* type = node->valueType;
  int size = type->size;
  int off = node->offset;
  if (loadPointer) {
    loadPointerIntoEsDi(node, off);
  } else if (!fitsInRegisters(type)) {
    pushStructuredAddress(off);
  } else if (type == realType) {
    emitInstr("fld", asmDataSpec(8, off));
  } else if (size == 4) {
    pointerOperation(op, off);
  } else if (size == 1 || size == 2) {
    ordinalOperation(op, size, off);
  } else {
    dumpType(type);
    systemError("genOperand-3");
  }
}

}  // namespace tolvane
