#include "codegen/eval.h"

#include "asmout/framework.h"
#include "codegen/fpu_registers.h"
#include "codegen/gen_code2.h"
#include "codegen/gen_const.h"
#include "codegen/gen_operand.h"
#include "codegen/gen_save.h"
#include "codegen/no_code.h"
#include "codegen/operand.h"
#include "codegen/registers.h"
#include "codegen/temporaries.h"
#include "codegen/unary.h"
#include "diagnostics/report.h"
#include "dumps/dumps.h"
#include "pools/pools.h"
#include "session/session.h"
#include "records/structure.h"
#include "symbols/types.h"
#include "trees/evaltree.h"
#include "trees/trees.h"

namespace tolvane {

namespace {

// A tree with no code: an internal error in a program without errors;
// after a reported error it is dropped.
void noCodeForTree(EvalTree* tree) {
  if (errorCount == 0) {
    _evalTreeDump(tree);
    systemError("genExpression");
  }
  disposeEvalTreeTree(tree);
}

bool inAccumulator(const Structure* type) { return type != nullptr && (type->size == 1 || type->size == 2); }

bool hasUnaryCode(Op op, const Structure* type) {
  switch (op) {
    case Op::neg:
    case Op::abs: return type == realType || inAccumulator(type);
    case Op::opNot: return inAccumulator(type);
    case Op::push: return type != nullptr && fitsInRegisters(type);
    default: return false;
  }
}

// The read-modify-write forms of d := d op x: the operation goes straight to
// the memory operand, and the second copy of the destination gets no code.
bool genInPlace(EvalTree* d, EvalTree* s) {
  switch (s->op) {
    case Op::neg:
    case Op::opNot:
      storeInto(s->op, d, nullptr);
      break;
    case Op::plus:
    case Op::minus:
    case Op::opAnd:
    case Op::opOr:
    case Op::opXor:
      if (isConstantNode(s->right)) {
        storeInto(s->op, d, s->right);
        disposeEvalTree(s->right);
      } else {
        genExpression(s->right);
        storeInto(s->op, d, nullptr);
      }
      break;
    default:
      return false;
  }
  disposeEvalTreeTree(s->left);
  disposeEvalTree(s);
  return true;
}

void genAssign(EvalTree* node) {
  EvalTree* d = node->left;
  EvalTree* s = node->right;
  const bool word = isNonRealSimple(node->valueType);
  if (word && s->nodeType == NodeType::op && isEqualSubTree(d, s->left) && genInPlace(d, s)) {
    disposeEvalTree(node);
    return;
  }
  if ((word && s->nodeType == NodeType::constant) ||
             (s->valueType != nullptr && s->valueType->form == Form::stringConstant)) {
    storeInto(Op::assign, d, s);
    disposeEvalTree(s);
  } else {
    genExpression(s);
    storeInto(Op::assign, d, nullptr);
  }
  disposeEvalTree(node);
}

void genUnary(EvalTree* node) {
  EvalTree* left = node->left;
  Structure* type = node->valueType;
  if (node->op == Op::cast) {
    Structure* from = left->valueType;
    if (from == controlType && type != nullptr && type->size == 1) {
      materializeCondition(left);
    } else {
      genExpression(left);
      emitConvert(from, type);
    }
  } else if (!hasUnaryCode(node->op, type)) {
    noCodeForTree(node);
    return;
  } else if (node->op == Op::push && isConstantNode(left) && isNonRealSimple(type)) {
    genCode2(Op::push, type, left);
    disposeEvalTree(left);
  } else {
    // NOT takes its form from its operand: ORD, an index or a CASE selector
    // retypes a boolean NOT node as a byte, which is still complemented in
    // its low bit only.
    Structure* operandType = node->op == Op::opNot && left->valueType != nullptr ? left->valueType : type;
    genExpression(left);
    emitUnary(node->op, operandType);
  }
  disposeEvalTree(node);
}

}  // namespace

void genRealOperands(EvalTree* left, EvalTree* right) {
  const bool leftCall = containsCall(left);
  if (!leftCall && (!leftOperandFirst(left, right) || containsCall(right))) {
    genExpression(right);
    FpuWaiting waiting;
    genExpression(left);
    return;
  }
  if (leftCall && containsCall(right)) {
    genExpression(right);
    genCode2(Op::push, realType, nullptr);  // waits on the processor stack instead
    genExpression(left);
    emitLine("\tmov\tbx, sp");
    emitLine("\tfld\tqword ptr ss:[bx]");
    emitLine("\tadd\tsp, 8");
  } else {
    genExpression(left);
    FpuWaiting waiting;
    genExpression(right);
  }
  emitLine("\tfxch");
}

namespace {

void genBinary(EvalTree* node) {
  Structure* type = node->valueType;
  if (isSimpleOperand(node->right) && type != nullptr && isNonRealSimple(type)) {
    genExpression(node->left);
    genCode2(node->op, type, node->right);
    disposeEvalTree(node->right);
  } else if (type == realType) {
    genRealOperands(node->left, node->right);
    genCode2(node->op, type, nullptr);
  } else {
    genExpression(node->right);
    genExpression(node->left);
    genCode2(node->op, type, nullptr);
  }
  disposeEvalTree(node);
}

void genRangeCheck(EvalTree* node) {
  genExpression(node->subject);
  if (inAccumulator(node->valueType)) emitRangeCheck(node);
  else noCodeFor("genExpression");
  disposeEvalTree(node);
}

// A register-sized value that must have an address: it goes into a
// temporary of the frame.
void addressOfValue(EvalTree* tree) {
  Identifier* temp = makeTempVariable(tree->valueType);
  genExpression(tree);
  storeInto(Op::assign, makeVariableNode(temp), nullptr);
  EvalTree* place = makeVariableNode(temp);
  addressToDi(place, false);
  disposeEvalTree(place);
  releaseTempVariable(temp);
}

}  // namespace

void genExpression(EvalTree* tree) {
  if (tree == nullptr) return;
  switch (tree->nodeType) {
    case NodeType::variable:
    case NodeType::indirect:
      loadDesignator(tree, false);
      break;
    case NodeType::constant:
      genConst2(tree);
      disposeEvalTree(tree);
      break;
    case NodeType::procedure:
    case NodeType::function:
      genCall(tree);
      break;
    case NodeType::op:
      // A condition where a value is wanted becomes 1 or 0 in al.
      if (tree->valueType == controlType && tree->op != Op::push) materializeCondition(tree);
      else if (tree->op == Op::assign) genAssign(tree);
      else if (tree->right == nullptr) genUnary(tree);
      else genBinary(tree);
      break;
    case NodeType::rangecheck:
      genRangeCheck(tree);
      break;
    default:
      _evalTreeDump(tree);
      systemError("genExpression");
  }
}

void genAndRelease(EvalTree* tree) {
  genExpression(tree);
  clearLive();
}

// The run-time parts stay linked to the node: setOperand asks whether they
// were there. The paragraph adjustment of a huge element must lie on top of
// the stack when the pointer to the element's array is loaded; when that
// pointer has run-time parts of its own, whose evaluation would push the
// byte index above it, the byte index is evaluated first instead.
void evalAddressParts(EvalTree* node) {
  const bool indexFirst = node->nodeType == NodeType::indirect && node->hugeIndexExpr != nullptr &&
                          node->indexExpr != nullptr && !isSimpleOperand(node->base);
  if (indexFirst) genExpression(node->indexExpr);
  if (node->hugeIndexExpr != nullptr) {
    genExpression(node->hugeIndexExpr);
    pushHugeSegment(node);
  }
  if (!indexFirst && node->indexExpr != nullptr) genExpression(node->indexExpr);
  if (node->nodeType == NodeType::indirect) loadDesignator(node->base, true);
}

void loadDesignator(EvalTree* node, bool asPointer) {
  evalAddressParts(node);
  genOperand(Op::assign, node, asPointer, node->nodeType == NodeType::indirect);
  disposeEvalTree(node);
}

void storeInto(Op op, EvalTree* destination, EvalTree* source) {
  evalAddressParts(destination);
  genSave(op, destination, source, destination->nodeType == NodeType::indirect);
  disposeEvalTree(destination);
}

void loadAddr(EvalTree* tree) {
  Structure* type = tree->valueType;
  if (isDesignator(tree)) {
    evalAddressParts(tree);
    addressToDi(tree, tree->nodeType == NodeType::indirect);
    disposeEvalTree(tree);
  } else if (tree->nodeType == NodeType::constant && type != nullptr && type->form == Form::stringConstant) {
    loadStringAddress("di", tree);
    disposeEvalTree(tree);
  } else if (type == nullptr) {
    noCodeFor("loadAddr-2");
    disposeEvalTreeTree(tree);
  } else if (!fitsInRegisters(type)) {
    // The value's far address is on the stack (a call's result temporary).
    genExpression(tree);
    emitLine("\tpop\tdi");
    emitLine("\tpop\tes");
    operand.segReg = rES;
  } else {
    addressOfValue(tree);
  }
}

}  // namespace tolvane
