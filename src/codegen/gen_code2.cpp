#include "codegen/gen_code2.h"

#include "asmout/framework.h"
#include "asmout/labels.h"
#include "asmout/names.h"
#include "codegen/gen_const.h"
#include "codegen/gen_operand.h"
#include "codegen/no_code.h"
#include "codegen/operand.h"
#include "codegen/registers.h"
#include "records/structure.h"
#include "symbols/predefined.h"
#include "symbols/types.h"

namespace tolvane {

namespace {

bool isConstant(const EvalTree* node) { return node != nullptr && node->nodeType == NodeType::constant; }

// 8087: the left value in st(0), the right one in st(1); the operand-less
// forms pop both and leave the result.
void realOperator(Op op) {
  switch (op) {
    case Op::plus: emitLine("\tfadd"); break;
    case Op::minus: emitLine("\tfsubr"); break;
    case Op::times: emitLine("\tfmul"); break;
    case Op::div: emitLine("\tfdivr"); break;
    case Op::cmp: {
      // The status word's high byte into the flags, as for an unsigned compare.
      AsmNameText work = assemblerNameText(work8087Ident);
      emitLine("\tfcompp");
      emitPieces({"\tfstsw\tword ptr ", work});
      emitLine("\twait");
      emitPieces({"\tmov\tah, ", work, "[1]"});
      emitLine("\tsahf");
      regLive[rAX] = false;
      break;
    }
    case Op::push:
      emitLine("\tsub\tsp, 8");
      emitLine("\tmov\tbx, sp");
      emitLine("\tfstp\tqword ptr ss:[bx]");
      break;
    default: noCodeFor("genCode2-1");
  }
}

// dx:ax; only equality comparisons (of pointers) and pushes exist.
void pointerOperator(Op op, EvalTree* right) {
  if (op == Op::cmp) {
    std::int16_t skip = newLabel(1);
    if (right == nullptr) {
      emitLine("\tpop\tbx");
      emitLine("\tpop\tcx");
      emitLine("\tcmp\tax, bx");
      emitInstr("jnz", labelText(skip));
      emitLine("\tcmp\tdx, cx");
      defineLabel(skip);
    } else if (right->nodeType == NodeType::variable) {
      setOperand(right, false);
      emitInstr("cmp", "ax, ", asmDataSpec(2, right->offset));
      emitInstr("jnz", labelText(skip));
      emitInstr("cmp", "dx, ", asmDataSpec(2, right->offset + 2));
      defineLabel(skip);
    } else {
      emitLine("\tor\tax, dx");
    }
    regLive[rAX] = false;
    regLive[rDX] = false;
  } else if (op == Op::push && isConstant(right)) {
    pushNil();
  } else if (op == Op::push && regLive[rDX]) {
    saveLive();
  } else {
    noCodeFor("genCode2-2");
  }
}

void stringOperator(Op op) {
  if (op != Op::cmp) {
    noCodeFor("genCode2-3");
    return;
  }
  emitCall(strcmpRoutine, nullptr);
  emitLine("\tor\tax, ax");
}

// One- and two-byte values: the left one in al or ax, the right one popped
// into bx, a plain variable or an immediate.
void ordinalOperator(Op op, int size, EvalTree* right) {
  const std::string_view a = accName[static_cast<std::size_t>(size)];
  const std::string_view b = bName[static_cast<std::size_t>(size)];
  const bool inBx = right == nullptr;
  const bool immediate = isConstant(right);
  if (inBx && op != Op::push) emitLine("\tpop\tbx");
  switch (op) {
    case Op::times:
      if (inBx) emitInstr("imul", b);
      else if (immediate) mulByConst(a, b, constantValue(right));
      else genOperand(op, right, false, false);
      break;
    case Op::div:
    case Op::mod:
      emitLine("\tcwd");
      if (inBx) {
        emitLine("\tidiv\tbx");
      } else if (immediate) {
        emitInstr("mov", "bx, ", decimalText(constantValue(right)));
        emitLine("\tidiv\tbx");
      } else {
        genOperand(op, right, false, false);
      }
      if (op == Op::mod) emitLine("\tmov\tax, dx");
      break;
    case Op::push:
      if (inBx) {
        emitLine("\tPusH\tax");
        regLive[rAX] = false;
      } else if (immediate) {
        emitInstr("mov", "ax, ", decimalText(constantValue(right)));
        emitLine("\tpush\tax");
      } else {
        genOperand(op, right, false, false);
      }
      break;
    case Op::plus:
    case Op::minus:
      if (immediate && constantValue(right) == 1) {
        emitInstr(op == Op::plus ? "inc" : "dec", a);
        break;
      }
      [[fallthrough]];
    case Op::opAnd:
    case Op::opOr:
    case Op::opXor:
    case Op::cmp:
      if (inBx) emitPieces({lineHead(op, size), b});
      else if (immediate) emitPieces({lineHead(op, size), decimalText(constantValue(right))});
      else genOperand(op, right, false, false);
      if (op == Op::cmp) regLive[rAX] = false;
      break;
    default: noCodeFor("genCode2-3");
  }
}

}  // namespace

void genCode2(Op op, Structure* type, EvalTree* right) {
  if (type == realType) {
    realOperator(op);
  } else if (type != nullptr && (type->form == Form::pointer || type->size == 4)) {
    // also the records and arrays of four bytes, which travel in dx:ax
    pointerOperator(op, right);
  } else if (type != nullptr && (type->form == Form::string || type->form == Form::stringConstant)) {
    stringOperator(op);
  } else if (type != nullptr && (type->size == 1 || type->size == 2)) {
    ordinalOperator(op, type->size, right);
  } else {
    noCodeFor("genCode2-3");
  }
  if (isConstant(right)) releaseConstant(right);
}

void mulByConst(std::string_view a, std::string_view b, int n) {
  if (n == 1 || n == 2 || n == 4 || n == 8) {
    for (; n > 1; n /= 2) emitInstr("shl", a, ", 1");
    return;
  }
  emitPieces({"\tmov\t", b, ", ", decimalText(n)});
  emitInstr("imul", b);
}

}  // namespace tolvane
