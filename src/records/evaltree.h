// Expression trees: the node record, its kinds and operator codes, argument
// links and the stack of active WITH records.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolvane {

struct Constant;
struct Identifier;
struct Structure;
struct ArgsLink;

enum class NodeType : std::uint8_t { variable, constant, indirect, procedure, function, op, rangecheck };

enum class Op : std::uint8_t {
  assign, neg, opNot, cast, abs, plus, minus, times, div, mod, opAnd, opOr, opXor, cmp,
  le, lt, eq, ne, ge, gt, push,
};
// The number of operator codes; the tables indexed by Op are checked against it.
constexpr std::size_t opCount = 21;
static_assert(static_cast<std::size_t>(Op::push) + 1 == opCount, "opCount must follow the last code");

// One node. The fields after nodeType belong to the kinds named beside them.
// Whether a call lies anywhere in a node's tree, once the code generator has
// asked: each node is then looked at once, however deep the tree.
enum class CallsInside : std::uint8_t { notAsked, no, yes };

struct EvalTree {
  Structure* valueType = nullptr;
  NodeType nodeType = NodeType::constant;
  // What the code generator has learnt of the tree, kept for the next question.
  CallsInside callsInside = CallsInside::notAsked;
  std::uint8_t fpuNeedAsIs = 0;   // 1 + the 8087 registers its code holds at once, 0: not asked
  std::uint8_t fpuNeedLeast = 0;  // the same with the better order of operands where it may be chosen

  // variable, indirect: a designator
  EvalTree* indexExpr = nullptr;      // run-time byte displacement
  EvalTree* hugeIndexExpr = nullptr;  // run-time paragraph displacement (huge arrays)
  std::int16_t offset = 0;            // constant byte displacement
  Identifier* ident = nullptr;        // variable: the base variable
  EvalTree* base = nullptr;           // indirect: the pointer value
  // constant
  Constant* constValue = nullptr;  // nil for NIL
  // procedure, function
  Identifier* routine = nullptr;
  ArgsLink* args = nullptr;
  std::uint16_t resultSize = 0;
  // operator
  Op op = Op::plus;
  EvalTree* left = nullptr;
  EvalTree* right = nullptr;
  // rangecheck
  EvalTree* subject = nullptr;
  std::int16_t low = 0, high = 0;
};

struct ArgsLink {
  ArgsLink* next = nullptr;
  EvalTree* arg = nullptr;
  bool byReference = false;
};

struct WithLink {
  WithLink* next = nullptr;
  std::int16_t offset = 0;
  Identifier* ident = nullptr;
  Identifier* fields = nullptr;  // root of the record's field tree
};

}  // namespace tolvane
