#include "asmout/labels.h"
#include "codegen/eval.h"
#include "codegen/gen_code2.h"
#include "codegen/gen_const.h"
#include "codegen/registers.h"
#include "codegen/unary.h"
#include "diagnostics/report.h"
#include "pools/pools.h"
#include "records/structure.h"
#include "session/session.h"
#include "symbols/types.h"
#include "trees/evaltree.h"
#include "trees/trees.h"

namespace tolvane {

namespace {

// A subtree that is no condition: an internal error in a program without
// errors; after a reported error it gets no code.
void noCondition(EvalTree* tree, std::string_view who) {
  if (errorCount == 0) systemError(who);
  disposeEvalTreeTree(tree);
}

void genAndCond(EvalTree* left, EvalTree* right, int sense, std::int16_t label) {
  if (sense == 1) {
    std::int16_t skip = newLabel(1);
    genCond0(left, 0, skip);
    genCond0(right, 1, label);
    defineLabel(skip);
  } else {
    genCond0(left, 0, label);
    genCond0(right, 0, label);
  }
}

void genOrCond(EvalTree* left, EvalTree* right, int sense, std::int16_t label) {
  if (sense == 1) {
    genCond0(left, 1, label);
    genCond0(right, 1, label);
  } else {
    std::int16_t skip = newLabel(1);
    genCond0(left, 1, skip);
    genCond0(right, 0, label);
    defineLabel(skip);
  }
}

// A compare of the operands (a memory operand with an immediate, the
// accumulator with a simple operand, or both evaluated), then the jump.
void genRelCond(EvalTree* relation, int sense, std::int16_t label) {
  EvalTree* c = relation->left;
  Structure* type = c->valueType;
  if (isConstantNode(c->right) && type != nullptr && isOrdinal(type) && isDesignator(c->left)) {
    storeInto(Op::cmp, c->left, c->right);
    disposeEvalTree(c->right);
  } else if (type != nullptr && isNonRealSimple(type) && isSimpleOperand(c->right)) {
    genExpression(c->left);
    genCode2(Op::cmp, type, c->right);
    disposeEvalTree(c->right);
  } else if (type == realType) {
    genRealOperands(c->left, c->right);
    genCode2(Op::cmp, type, nullptr);
  } else {
    genExpression(c->right);
    genExpression(c->left);
    genCode2(Op::cmp, type, nullptr);
  }
  emitCondJump(relation->op, type, sense, label);
  disposeEvalTree(c);
}

bool isRelation(Op op) { return op >= Op::le && op <= Op::gt; }

}  // namespace

void genCond(EvalTree* tree, std::int16_t label) {
  Structure* base = nullptr;
  if (tree->valueType != nullptr) tree = widenTowards(tree, base, controlType);
  if (base != controlType) errorWithTypes(39, controlType, tree->valueType, fatal);
  genCond0(tree, 0, label);
}

void genCond0(EvalTree* tree, int sense, std::int16_t label) {
  if (tree->nodeType == NodeType::constant) {
    if ((constantValue(tree) != 0) == (sense != 0)) emitJump(label);
    releaseConstant(tree);
  } else if (tree->nodeType != NodeType::op) {
    noCondition(tree, "genCond0-1");
    return;
  } else if (tree->op == Op::opNot) {
    genCond0(tree->left, sense == 0 ? 1 : 0, label);
  } else if (tree->op == Op::cast) {
    genExpression(tree->left);
    emitBooleanTest(sense, label);
  } else if (tree->op == Op::opAnd) {
    genAndCond(tree->left, tree->right, sense, label);
  } else if (tree->op == Op::opOr) {
    genOrCond(tree->left, tree->right, sense, label);
  } else if (isRelation(tree->op)) {
    genRelCond(tree, sense, label);
  } else {
    noCondition(tree, "genCond0-2");
    return;
  }
  disposeEvalTree(tree);
}

// The condition's code may branch past the loads that would push a value
// waiting in the accumulator, and the 0 or 1 lands in al: the waiting value
// goes to the stack first, on every path alike.
void materializeCondition(EvalTree* condition) {
  saveLive();
  std::int16_t falseLabel = newLabel(2);
  genCond0(condition, 0, falseLabel);
  emitBooleanValue(falseLabel);
}

}  // namespace tolvane
