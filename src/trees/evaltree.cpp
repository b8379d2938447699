#include "trees/evaltree.h"

#include "pools/pools.h"
#include "records/constant.h"
#include "records/identifier.h"
#include "symbols/types.h"

namespace tolvane {

namespace {

// Copied over a node from the pool: a copy of a constant, which the compiler
// makes as plain stores, where an assignment from EvalTree{} clears a
// temporary first and then copies that.
constexpr EvalTree clearedNode{};

}  // namespace

EvalTree* newEvalTree(Structure* type) {
  EvalTree* node = allocEvalTree();
  *node = clearedNode;
  node->valueType = type;
  return node;
}

EvalTree* makeOperatorNode(Structure* type, Op op, EvalTree* left, EvalTree* right) {
  EvalTree* node = newEvalTree(type);
  node->nodeType = NodeType::op;
  node->op = op;
  node->left = left;
  node->right = right;
  return node;
}

EvalTree* makeVariableNode(Identifier* ident) {
  EvalTree* variable = newEvalTree(ident->formal ? untypedPointerType : ident->type);
  variable->nodeType = NodeType::variable;
  variable->ident = ident;
  if (!ident->formal) return variable;
  EvalTree* indirect = newEvalTree(ident->type);
  indirect->nodeType = NodeType::indirect;
  indirect->base = variable;
  return indirect;
}

EvalTree* makeConstantNode(Structure* type, const Constant& value) {
  EvalTree* node = newEvalTree(type);
  node->nodeType = NodeType::constant;
  Constant* c = allocConstant();
  *c = value;
  c->next = nullptr;
  node->constValue = c;
  return node;
}

EvalTree* makeIntConstant(std::int16_t value) {
  Constant c;
  c.ordinal = value;
  return makeConstantNode(integerType, c);
}

ArgsLink* newArgsLink(EvalTree* arg) {
  ArgsLink* link = allocArgsLink();
  *link = ArgsLink{};
  link->arg = arg;
  return link;
}

WithLink* newWithLink(Identifier* ident, std::int16_t offset, Identifier* fields) {
  WithLink* link = allocWithLink();
  *link = WithLink{};
  link->ident = ident;
  link->offset = offset;
  link->fields = fields;
  return link;
}

bool isConstantNode(const EvalTree* node) {
  return node != nullptr && node->nodeType == NodeType::constant;
}

bool isDesignator(const EvalTree* node) {
  return node->nodeType == NodeType::variable || node->nodeType == NodeType::indirect;
}

bool isSimpleOperand(const EvalTree* node) {
  if (node == nullptr) return false;
  if (node->nodeType == NodeType::constant) return true;
  return node->nodeType == NodeType::variable && node->indexExpr == nullptr &&
         node->hugeIndexExpr == nullptr;
}

bool hasInternalName(const Identifier* ident) {
  return ident->name != nullptr && !ident->name->empty() && (*ident->name)[0] == '@';
}

}  // namespace tolvane
