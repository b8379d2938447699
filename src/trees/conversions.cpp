#include "trees/evaltree.h"
#include "trees/trees.h"
#include "diagnostics/report.h"
#include "records/structure.h"
#include "symbols/types.h"

namespace tolvane {

namespace {

bool isCharLiteral(const Structure* t) {
  return t->form == Form::stringConstant && t->element == charType && t->length == 1;
}

}  // namespace

EvalTree* convertNode(EvalTree* tree, Structure* target) {
  if (tree->nodeType == NodeType::constant && isOrdinal(tree->valueType) && isOrdinal(target)) {
    tree->valueType = target;
    return tree;
  }
  return makeOperatorNode(target, Op::cast, tree, nullptr);
}

EvalTree* widenTowards(EvalTree* tree, Structure*& b, Structure* target) {
  Structure* nb = baseType(tree->valueType);
  Structure* tb = baseType(target);
  if (nb == tb) {  // the common case: nothing to widen
    b = nb;
    return tree;
  }
  if (nb == byteType && tb == integerType) {
    tree = convertNode(tree, integerType);
  } else if (nb == byteType && tb == realType) {
    tree = convertNode(convertNode(tree, integerType), realType);
  } else if (nb == integerType && tb == realType) {
    tree = convertNode(tree, realType);
  } else if (nb == booleanType && tb == controlType) {
    tree = convertNode(tree, controlType);
  } else if (nb == controlType && tb == booleanType) {
    tree = convertNode(tree, booleanType);
  } else if (isCharLiteral(nb) && tb == charType) {
    tree->valueType = charType;
  }
  b = baseType(tree->valueType);
  return tree;
}

void balanceOperands(EvalTree*& left, EvalTree*& right, Structure*& lt, Structure*& rt) {
  left = widenTowards(left, lt, rt);
  right = widenTowards(right, rt, lt);
}

EvalTree* coerceTo(EvalTree* tree, Structure* target) {
  Structure* nb = baseType(tree->valueType);
  Structure* tb = baseType(target);
  if (nb == tb) return tree;  // the common case: nothing to convert
  if (nb == byteType && tb == integerType) return convertNode(tree, integerType);
  if (nb == byteType && tb == realType) return convertNode(convertNode(tree, integerType), realType);
  if (nb == integerType && tb == byteType) return convertNode(tree, byteType);
  if (nb == integerType && tb == realType) return convertNode(tree, realType);
  if (nb == controlType && tb == booleanType) return convertNode(tree, booleanType);
  if (isCharLiteral(nb) && tb == charType) tree->valueType = charType;
  return tree;
}

EvalTree* makeOrdinalInteger(EvalTree* tree) {
  if (!isOrdinal(tree->valueType)) error(39, syntaxError);
  if (tree->valueType->form == Form::stringConstant) tree = coerceTo(tree, charType);
  if (tree->valueType->size == 1) {
    tree->valueType = byteType;
    return convertNode(tree, integerType);
  }
  tree->valueType = integerType;
  return tree;
}

}  // namespace tolvane
