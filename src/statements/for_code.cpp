// The code of a FOR loop: the bounds evaluated once, the trip count in a
// hidden variable, and the step that counts it down.
#include "asmout/framework.h"
#include "asmout/labels.h"
#include "codegen/eval.h"
#include "codegen/gen_code2.h"
#include "codegen/gen_const.h"
#include "codegen/gen_operand.h"
#include "codegen/operand.h"
#include "codegen/registers.h"
#include "pools/pools.h"
#include "records/structure.h"
#include "statements/control_flow.h"
#include "symbols/types.h"
#include "trees/evaltree.h"

namespace tolvane {

namespace {

// The memory operand of a control or count designator; a reference
// parameter's pointer is loaded into ES:DI first.
OperandText loopOperand(const EvalTree* designator) {
  int size = designator->valueType->size;
  if (designator->nodeType == NodeType::indirect) {
    genOperand(Op::assign, designator->base, true, false);
    setOperand(designator, true);
  } else {
    setOperand(designator, false);
  }
  return asmDataSpec(size, designator->offset);
}

// The type the bound test compares in: one-byte values unsigned, two-byte
// values signed.
const Structure* comparisonType(Structure* t) {
  Structure* b = baseType(t);
  if (b == byteType || b == integerType) return b;
  return t->size == 1 ? byteType : integerType;
}

void constantBounds(std::int16_t loop, bool up, const EvalTree* count, const EvalTree* control,
                    int s, int e) {
  if (up ? s > e : s < e) {
    emitJump(static_cast<std::int16_t>(loop + 1));
    return;
  }
  int n = up ? e - s + 1 : s - e + 1;
  if (control->valueType->size == 1 && n > 255) n = 0;  // 256 trips of a one-byte count
  emitPieces({"\tmov\t", loopOperand(control), ", ", decimalText(s)});
  emitPieces({"\tmov\t", loopOperand(count), ", ", decimalText(static_cast<std::int16_t>(n))});
}

void runTimeBounds(std::int16_t loop, bool up, const EvalTree* count, const EvalTree* control,
                   EvalTree* limit, EvalTree* start) {
  Structure* t = control->valueType;
  auto size = static_cast<std::size_t>(t->size);
  genExpression(limit);
  genExpression(start);
  genCode2(Op::cmp, t, nullptr);
  emitCondJump(up ? Op::le : Op::ge, comparisonType(t), 0, static_cast<std::int16_t>(loop + 1));
  const std::string_view r1 = accName[size];
  const std::string_view r2 = bName[size];
  emitPieces({"\tmov\t", loopOperand(control), ", ", r1});
  if (up) {
    emitPieces({"\tsub\t", r2, ", ", r1});
    emitInstr("inc", r2);
    emitPieces({"\tmov\t", loopOperand(count), ", ", r2});
  } else {
    emitPieces({"\tsub\t", r1, ", ", r2});
    emitInstr("inc", r1);
    emitPieces({"\tmov\t", loopOperand(count), ", ", r1});
  }
  clearLive();
}

}  // namespace

void genForInit(std::int16_t loop, Sym direction, const EvalTree* count, const EvalTree* control,
                EvalTree* limit, EvalTree* start) {
  bool up = direction == Sym::toSym;
  if (isConstantNode(limit) && isConstantNode(start)) {
    constantBounds(loop, up, count, control, constantValue(start), constantValue(limit));
    disposeEvalTreeTree(limit);
    disposeEvalTreeTree(start);
  } else {
    runTimeBounds(loop, up, count, control, limit, start);
  }
}

void genForStep(std::int16_t loop, Sym direction, const EvalTree* count, const EvalTree* control) {
  emitInstr(direction == Sym::toSym ? "inc" : "dec", loopOperand(control));
  emitInstr("dec", loopOperand(count));
  emitCondJump(Op::eq, integerType, 0, loop);
}

}  // namespace tolvane
