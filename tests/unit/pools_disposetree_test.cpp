// Releasing whole expression trees: which children go with each node kind
// (the huge index part and the argument links included), which constant
// texts go with them, and the internal error for an unknown node kind.
#include "records/constant.h"
#include "records/evaltree.h"
#include "records/held_texts.h"
#include "symbols_world.h"

namespace symtest {
namespace {

using DisposeTree = SymbolWorld;

// A node as a pool may hand it out, with every link of every kind cleared
// so that only what a test sets is there.
EvalTree* node(NodeType kind) {
  EvalTree* n = allocEvalTree();
  *n = EvalTree{};
  n->nodeType = kind;
  return n;
}

EvalTree* constantNode() {
  EvalTree* n = node(NodeType::constant);
  n->constValue = allocConstant();
  *n->constValue = Constant{};
  return n;
}

EvalTree* operatorNode(EvalTree* left, EvalTree* right) {
  EvalTree* n = node(NodeType::op);
  n->left = left;
  n->right = right;
  return n;
}

ArgsLink* argument(EvalTree* arg, ArgsLink* next) {
  ArgsLink* a = allocArgsLink();
  a->arg = arg;
  a->next = next;
  return a;
}

TEST_F(DisposeTree, EveryKindTakesItsChildren) {
  struct Case {
    const char* what;
    EvalTree* (*build)();
  };
  const Case cases[] = {
      {"variable with index", [] {
         EvalTree* v = node(NodeType::variable);
         v->indexExpr = operatorNode(constantNode(), node(NodeType::variable));
         return v;
       }},
      {"NIL constant", [] { return node(NodeType::constant); }},
      {"constant", [] { return constantNode(); }},
      {"indirect with index", [] {
         EvalTree* i = node(NodeType::indirect);
         i->base = node(NodeType::variable);
         i->indexExpr = constantNode();
         return i;
       }},
      {"indirect", [] {
         EvalTree* i = node(NodeType::indirect);
         i->base = node(NodeType::variable);
         return i;
       }},
      {"one-operand operator", [] { return operatorNode(constantNode(), nullptr); }},
      {"nested operators", [] {
         return operatorNode(operatorNode(constantNode(), constantNode()),
                             operatorNode(node(NodeType::variable), nullptr));
       }},
      {"rangecheck", [] {
         EvalTree* r = node(NodeType::rangecheck);
         r->subject = operatorNode(constantNode(), nullptr);
         return r;
       }},
      {"procedure without arguments", [] { return node(NodeType::procedure); }},
  };
  for (const Case& c : cases) {
    disposeEvalTreeTree(c.build());
    EXPECT_EQ(poolStats(PoolKind::evalTree).n, 0) << c.what;
    EXPECT_EQ(poolStats(PoolKind::constant).n, 0) << c.what;
  }
}

TEST_F(DisposeTree, CallsReleaseArgumentTreesAndTheirLinks) {
  EvalTree* call = node(NodeType::function);
  call->args = argument(constantNode(), argument(operatorNode(constantNode(), constantNode()), nullptr));
  disposeEvalTreeTree(call);
  EXPECT_EQ(poolStats(PoolKind::evalTree).n, 0);
  EXPECT_EQ(poolStats(PoolKind::constant).n, 0);
  EXPECT_EQ(poolStats(PoolKind::argsLink).n, 0);
}

TEST_F(DisposeTree, HugeIndexGoesWithItsDesignator) {
  EvalTree* v = node(NodeType::variable);
  v->hugeIndexExpr = operatorNode(constantNode(), constantNode());
  EvalTree* i = node(NodeType::indirect);
  i->base = node(NodeType::variable);
  i->hugeIndexExpr = constantNode();
  disposeEvalTreeTree(v);
  disposeEvalTreeTree(i);
  EXPECT_EQ(poolStats(PoolKind::evalTree).n, 0);
  EXPECT_EQ(poolStats(PoolKind::constant).n, 0);
}

// A literal (no data label yet) owns its text, which goes with the tree and
// serves the next text of its size; a declared constant's copy shares the
// declaration's text, which stays.
TEST_F(DisposeTree, LiteralTextsGoDeclaredTextsStay) {
  EvalTree* literal = constantNode();
  literal->constValue->dataLabel = -1;
  ConstantText* literalText = holdText<ConstantText>("abc");
  literal->constValue->text = literalText;
  ConstantText* declared = holdText<ConstantText>("xyz");
  EvalTree* copy = constantNode();
  copy->constValue->dataLabel = 12;
  copy->constValue->text = declared;
  disposeEvalTreeTree(operatorNode(literal, copy));
  EXPECT_EQ(poolStats(PoolKind::constant).n, 0);
  EXPECT_EQ(declared->view(), "xyz");
  EXPECT_EQ(holdText<ConstantText>("def"), literalText) << "the literal's text was released";
}

TEST_F(DisposeTree, UnknownKindIsAnInternalError) {
  EvalTree* bad = node(static_cast<NodeType>(9));
  try {
    disposeEvalTreeTree(operatorNode(constantNode(), bad));
    FAIL() << "an unknown node kind must stop the run";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.exitCode, 1);
  }
  std::string out = output();
  std::size_t ord = out.find("ord(nodeType) = 9\r\n");
  std::size_t fault = out.find("System error(disposeEvalTreeTree)");
  ASSERT_NE(ord, std::string::npos) << out;
  ASSERT_NE(fault, std::string::npos) << out;
  EXPECT_LT(ord, fault);
}

}  // namespace
}  // namespace symtest
