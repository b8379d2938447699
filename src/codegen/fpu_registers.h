// The eight registers of the 8087 while real operands are evaluated: which
// trees hold a call, how many registers a tree's code holds at once, and how
// many values wait below the code being generated.
#pragma once

#include "records/evaltree.h"

namespace tolvane {

inline constexpr int fpuRegisters = 8;

// The values that the code being generated keeps waiting on the 8087 below
// its own.
extern int fpuWaiting;

// One more waiting value while it lives.
class FpuWaiting {
 public:
  FpuWaiting() { ++fpuWaiting; }
  ~FpuWaiting() { --fpuWaiting; }
  FpuWaiting(const FpuWaiting&) = delete;
  FpuWaiting& operator=(const FpuWaiting&) = delete;
};

// A call anywhere in the tree: its operands, indexes, pointers and arguments.
bool containsCall(EvalTree* tree);
// Whether the left operand of a real operator, which holds no call, is to go
// first (and an exchange follow): when the usual order, the right one first,
// would need more registers than are free and the left one first needs
// fewer. The caller keeps the usual order when the right one holds a call.
bool leftOperandFirst(EvalTree* left, EvalTree* right);

}  // namespace tolvane
