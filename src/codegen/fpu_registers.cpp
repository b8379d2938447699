#include "codegen/fpu_registers.h"

#include <algorithm>

#include "pools/pools.h"
#include "symbols/types.h"

namespace tolvane {

int fpuWaiting = 0;

namespace {

// The registers a tree's code holds at once: with the orders that
// genRealOperands takes as long as everything fits (asIs), and with the
// better order at every operator where the order is free (least).
struct Need {
  int asIs;
  int least;
};

Need fpuNeed(EvalTree* tree);

// A two-operand operator whose operands genRealOperands evaluates.
bool isRealOperator(const EvalTree* tree) {
  return tree->nodeType == NodeType::op && tree->right != nullptr && tree->op != Op::assign &&
         tree->valueType == realType;
}

Need operatorNeed(EvalTree* left, EvalTree* right) {
  const Need l = fpuNeed(left);
  const Need r = fpuNeed(right);
  const bool leftCall = containsCall(left);
  const bool rightCall = containsCall(right);
  if (leftCall && rightCall) return {std::max({r.asIs, l.asIs, 2}), std::max({r.least, l.least, 2})};
  if (leftCall) return {std::max(l.asIs, r.asIs + 1), std::max(l.least, r.least + 1)};
  const int rightFirst = std::max(r.least, l.least + 1);
  const int asIs = std::max(r.asIs, l.asIs + 1);
  if (rightCall) return {asIs, rightFirst};
  return {asIs, std::min(rightFirst, std::max(l.least, r.least + 1))};
}

// Any other node: its parts one after the other, each finished (or moved to
// the processor stack) before the next, and then its own real value.
Need partsNeed(EvalTree* tree) {
  const int own = tree->valueType == realType ? 1 : 0;
  Need need{own, own};
  auto part = [&need](EvalTree* p) {
    if (p == nullptr) return;
    const Need n = fpuNeed(p);
    need.asIs = std::max(need.asIs, n.asIs);
    need.least = std::max(need.least, n.least);
  };
  part(tree->left);
  part(tree->right);
  part(tree->indexExpr);
  part(tree->hugeIndexExpr);
  part(tree->base);
  part(tree->subject);
  for (ArgsLink* a = tree->args; a != nullptr; a = a->next) part(a->arg);
  return need;
}

// Kept in the node as 1 + the count, at most 255.
std::uint8_t kept(int count) { return static_cast<std::uint8_t>(std::min(count, 254) + 1); }

Need fpuNeed(EvalTree* tree) {
  if (tree->fpuNeedAsIs == 0) {
    const Need need = isRealOperator(tree) ? operatorNeed(tree->left, tree->right) : partsNeed(tree);
    tree->fpuNeedAsIs = kept(need.asIs);
    tree->fpuNeedLeast = kept(need.least);
  }
  return {tree->fpuNeedAsIs - 1, tree->fpuNeedLeast - 1};
}

}  // namespace

// The answer stays with each node asked, so that the operands of a chain of
// real operators, asked again at every level, are not walked again.
bool containsCall(EvalTree* tree) {
  if (tree == nullptr) return false;
  if (tree->callsInside == CallsInside::notAsked) {
    // The parts that are absent, most of them, are passed over without a call.
    auto in = [](EvalTree* part) { return part != nullptr && containsCall(part); };
    bool found = tree->nodeType == NodeType::function || tree->nodeType == NodeType::procedure ||
                 in(tree->left) || in(tree->right) || in(tree->indexExpr) || in(tree->hugeIndexExpr) ||
                 in(tree->base) || in(tree->subject);
    tree->callsInside = found ? CallsInside::yes : CallsInside::no;
  }
  return tree->callsInside == CallsInside::yes;
}

bool leftOperandFirst(EvalTree* left, EvalTree* right) {
  // A tree of n nodes holds at most (n + 1) / 2 registers at once, and the
  // operands are among the nodes in use: the trees of most statements fit
  // without being counted.
  if (fpuWaiting + (poolStats(PoolKind::evalTree).n + 1) / 2 <= fpuRegisters) return false;
  const Need l = fpuNeed(left);
  const Need r = fpuNeed(right);
  if (fpuWaiting + std::max(r.asIs, l.asIs + 1) <= fpuRegisters) return false;
  return std::max(l.least, r.least + 1) < std::max(r.least, l.least + 1);
}

}  // namespace tolvane
