#include "diagnostics/report.h"
#include "trees/evaltree.h"
#include "trees/trees.h"
#include "pools/pools.h"
#include "records/constant.h"
#include "records/held_texts.h"
#include "records/structure.h"
#include "symbols/types.h"

namespace tolvane {

namespace {

bool isStringForm(const Structure* t) {
  return t->form == Form::string || t->form == Form::stringConstant;
}

bool isNumber(const Structure* t) { return t == byteType || t == integerType || t == realType; }

// Constants with a value record: NIL has none and is never folded.
bool bothValued(const EvalTree* left, const EvalTree* right) {
  return isConstantNode(left) && left->constValue != nullptr && isConstantNode(right) &&
         right->constValue != nullptr;
}

// A folded constant is an ordinal: a text it owned (a literal's) goes.
void setFolded(EvalTree* constant, std::int16_t value) {
  Constant* c = constant->constValue;
  if (c->dataLabel == -1) releaseText(c->text);
  c->text = nullptr;
  c->ordinal = value;
}

// The left constant takes the folded value; the right one is released.
EvalTree* fold2(Op op, EvalTree* left, EvalTree* right) {
  setFolded(left, foldExpression2(op, left->constValue->ordinal, right->constValue->ordinal));
  disposeEvalTreeTree(right);
  return left;
}

bool foldable(Op op, Structure* result, const EvalTree* left, const EvalTree* right) {
  return bothValued(left, right) && isOrdinal(result) &&
         canFold2(op, left->constValue->ordinal, right->constValue->ordinal);
}

struct Operands {
  EvalTree* left;
  EvalTree* right;
  Structure* lt;
  Structure* rt;
};

Operands operands(EvalTree* left, EvalTree* right) {
  return {left, right, baseType(left->valueType), baseType(right->valueType)};
}

// lt and rt are the base types of the operands, and every target is a type
// of its own base: an operand of the target's type needs no widening.
void widenBoth(Operands& o, Structure* target) {
  if (o.lt != target) o.left = widenTowards(o.left, o.lt, target);
  if (o.rt != target) o.right = widenTowards(o.right, o.rt, target);
}

// Operands of one type, the common case, need no further question.
void requireCompatible(const Operands& o) {
  if (o.lt != o.rt && !compatible(o.lt, o.rt)) errorWithTypes(38, o.lt, o.rt, syntaxError);
}

void requireSame(const Operands& o) {
  if (o.lt != o.rt) errorWithTypes(38, o.lt, o.rt, syntaxError);
}

Op arithmeticOp(Sym s) {
  switch (s) {
    case Sym::plusSym: return Op::plus;
    case Sym::minusSym: return Op::minus;
    default: return Op::times;
  }
}

Op logicalOp(Sym s) {
  switch (s) {
    case Sym::andSym: return Op::opAnd;
    case Sym::orSym: return Op::opOr;
    default: return Op::opXor;
  }
}

Op relationalOp(Sym s) {
  switch (s) {
    case Sym::leSym: return Op::le;
    case Sym::ltSym: return Op::lt;
    case Sym::eqSym: return Op::eq;
    case Sym::neSym: return Op::ne;
    case Sym::geSym: return Op::ge;
    default: return Op::gt;
  }
}

// The comparison type of two balanced operands of type lt.
Structure* comparisonType(Sym symbol, Structure* c) {
  switch (c->form) {
    case Form::scalar:
      if (c->enumerated || c == charType) return c->size == 1 ? byteType : integerType;
      return c;
    case Form::pointer:
      if (symbol == Sym::eqSym || symbol == Sym::neSym) return untypedPointerType;
      break;
    case Form::string:
    case Form::stringConstant:
      if (c->element == charType) return stringType;
      break;
    default: break;
  }
  errorWithType(39, c, syntaxError);
  return c;
}

// The tree of a finished group: folded when both operands are constants.
EvalTree* commonTail(Op op, Structure* result, EvalTree* left, EvalTree* right) {
  if (foldable(op, result, left, right)) {
    EvalTree* folded = fold2(op, left, right);
    if (result == controlType) folded->valueType = booleanType;
    return folded;
  }
  return makeOperatorNode(result, op, left, right);
}

EvalTree* arithmetic(Sym symbol, Operands o) {
  balanceOperands(o.left, o.right, o.lt, o.rt);
  widenBoth(o, integerType);
  requireCompatible(o);
  if (!isNumber(o.lt)) {
    if (isStringForm(o.lt) && symbol == Sym::plusSym) return makeConcat(o.left, o.right);
    errorWithType(39, o.lt, syntaxError);
  }
  return commonTail(arithmeticOp(symbol), o.lt, o.left, o.right);
}

EvalTree* division(Sym symbol, Operands o) {
  Structure* target = symbol == Sym::slashSym ? realType : integerType;
  widenBoth(o, target);
  requireSame(o);
  if (o.lt != target) errorWithType(39, o.lt, syntaxError);
  return commonTail(symbol == Sym::modSym ? Op::mod : Op::div, o.lt, o.left, o.right);
}

EvalTree* logical(Sym symbol, Operands o) {
  balanceOperands(o.left, o.right, o.lt, o.rt);
  widenBoth(o, symbol == Sym::xorSym ? booleanType : controlType);
  requireSame(o);
  Structure* t = o.lt;
  if (t != controlType && t != booleanType && t != byteType && t != integerType) {
    errorWithType(39, t, syntaxError);
  }
  return commonTail(logicalOp(symbol), t, o.left, o.right);
}

// No set values exist, so no operator applies to a set (IN included): the
// operands are released and the run stops.
[[noreturn]] void refuseOperands(Operands& o, Structure* type) {
  disposeEvalTreeTree(o.left);
  disposeEvalTreeTree(o.right);
  errorWithType(39, type, fatal);
  fatalStop();
}

EvalTree* relation(Sym symbol, Operands o) {
  widenBoth(o, booleanType);
  balanceOperands(o.left, o.right, o.lt, o.rt);
  requireCompatible(o);
  if (o.lt->form == Form::set) refuseOperands(o, o.lt);
  Structure* c = comparisonType(symbol, o.lt);
  Op op = relationalOp(symbol);
  if (foldable(op, c, o.left, o.right)) {
    EvalTree* folded = fold2(op, o.left, o.right);
    folded->valueType = booleanType;
    return folded;
  }
  EvalTree* comparison = makeOperatorNode(c, Op::cmp, o.left, o.right);
  return commonTail(op, controlType, comparison, nullptr);
}

EvalTree* assignment(EvalTree* destination, EvalTree* source) {
  Structure* lt = baseType(destination->valueType);
  source = coerceTo(source, lt);
  if (!compatible(lt, source->valueType)) errorWithTypes(38, lt, source->valueType, syntaxError);
  return commonTail(Op::assign, lt, destination, source);
}

}  // namespace

EvalTree* makeTree1(Sym symbol, EvalTree* operand) {
  Structure* t = baseType(operand->valueType);
  bool permitted;
  Op op;
  switch (symbol) {
    case Sym::minusSym:
      op = Op::neg;
      permitted = isNumber(t);
      // A byte is negated as an integer: -b of 1 is -1, not 255.
      if (t == byteType) operand = widenTowards(operand, t, integerType);
      break;
    case Sym::notSym:
      op = Op::opNot;
      permitted = t == booleanType || t == controlType || t == byteType || t == integerType;
      break;
    default: systemError("makeTree1");
  }
  if (!permitted) errorWithType(39, t, syntaxError);
  if (isOrdinal(t) && isConstantNode(operand) && operand->constValue != nullptr) {
    bool truthValue = t == booleanType || t == controlType;
    std::int16_t value = foldExpression1(op, operand->constValue->ordinal, truthValue);
    // NOT of a byte complements its eight bits, as the code for a byte variable does.
    if (t == byteType) value = static_cast<std::int16_t>(value & 0xFF);
    setFolded(operand, value);
    return operand;
  }
  return makeOperatorNode(t, op, operand, nullptr);
}

EvalTree* makeTree2(Sym symbol, EvalTree* left, EvalTree* right) {
  switch (symbol) {
    case Sym::plusSym:
    case Sym::minusSym:
    case Sym::timesSym: return arithmetic(symbol, operands(left, right));
    case Sym::divSym:
    case Sym::modSym:
    case Sym::slashSym: return division(symbol, operands(left, right));
    case Sym::andSym:
    case Sym::orSym:
    case Sym::xorSym: return logical(symbol, operands(left, right));
    case Sym::leSym:
    case Sym::ltSym:
    case Sym::eqSym:
    case Sym::neSym:
    case Sym::geSym:
    case Sym::gtSym: return relation(symbol, operands(left, right));
    case Sym::becomesSym: return assignment(left, right);
    case Sym::inSym: {
      Operands o = operands(left, right);
      refuseOperands(o, o.lt);
    }
    default: systemError("makeTree2-2");
  }
}

}  // namespace tolvane
