// The evaluation driver: the code for expression trees (values, conditions,
// addresses, assignments and calls), written through the emitters. Every
// routine consumes the tree it is given; each node goes back to its pool as
// soon as its code is written.
#pragma once

#include <cstdint>

#include "records/evaltree.h"

namespace tolvane {

struct Identifier;
struct Structure;

// Leaves the value in al, ax, dx:ax, on the 8087, or as a far address on the
// stack for values that do not fit in registers.
void genExpression(EvalTree* tree);
// genExpression, after which no register counts as holding a live value.
void genAndRelease(EvalTree* tree);
// Jumps to label when the condition (a boolean value or a condition) is false.
void genCond(EvalTree* tree, std::int16_t label);
// Jumps to label when the condition's truth equals sense (0 or 1).
void genCond0(EvalTree* tree, int sense, std::int16_t label);
// The far address of a designator, constant or structured call result:
// offset in DI, segment in the register operand.segReg names.
void loadAddr(EvalTree* tree);
void genCall(EvalTree* node);
void pushArgument(EvalTree* tree, bool byReference);
// Pushes the arguments first to last and releases the links.
void pushArguments(ArgsLink* list);
// The destination's run-time address parts, then the store or in-place
// operation; source is a constant node or nil for the value in hand.
void storeInto(Op op, EvalTree* destination, EvalTree* source);

// Shared by the driver's parts.
void evalAddressParts(EvalTree* node);
void loadDesignator(EvalTree* node, bool asPointer);
// al := 1 when the condition holds, else 0.
void materializeCondition(EvalTree* condition);
// Both operands of a real operator on the 8087, the left one in st(0) and the
// right one in st(1). No value waits on the 8087 while a function is called
// (the callee's own arithmetic, level by level in a recursion, would run out
// of its eight registers): an operand with a call is evaluated first, and
// when both have one the right value waits on the processor stack. Without
// calls the right operand goes first, unless the operands would then need
// more registers than are free and the other order needs fewer.
void genRealOperands(EvalTree* left, EvalTree* right);

}  // namespace tolvane
