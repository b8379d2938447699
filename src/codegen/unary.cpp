#include "codegen/unary.h"

#include <string_view>

#include "asmout/framework.h"
#include "asmout/labels.h"
#include "codegen/gen_code2.h"
#include "codegen/operand.h"
#include "codegen/registers.h"
#include "diagnostics/report.h"
#include "records/structure.h"
#include "symbols/predefined.h"
#include "symbols/types.h"

namespace tolvane {

namespace {

std::string_view accumulator(const Structure* type) { return accName[static_cast<std::size_t>(type->size)]; }

// ABS of an integer, also for a one-byte value: the word form.
void absOfInteger() {
  std::int16_t done = newLabel(1);
  emitLine("\tor\tax, ax");
  emitInstr("jns", labelText(done));
  emitLine("\tneg\tax");
  defineLabel(done);
}

}  // namespace

void emitUnary(Op op, Structure* type) {
  const bool real = type == realType;
  switch (op) {
    case Op::neg:
      if (real) emitLine("\tfchs");
      else emitInstr("neg", accumulator(type));
      break;
    case Op::opNot:
      if (baseType(type) == booleanType) emitLine("\txor\tal, 1");
      else emitInstr("not ", accumulator(type));
      break;
    case Op::abs:
      if (real) emitLine("\tfabs");
      else absOfInteger();
      break;
    case Op::push:
      // Pushes of every register-sized kind, also of a one-byte value and
      // of the 8087 top, are the push forms of the two-operand emitter.
      genCode2(Op::push, type, nullptr);
      break;
    default:
      emitPieces({lineHead(op), accumulator(type)});
  }
}

void emitConvert(Structure* from, Structure* to) {
  if (from != nullptr && to != nullptr && from->size == 2 && to == realType) {
    emitCall(intToRealRoutine, realType);
    regLive[rAX] = false;
  } else if (from != nullptr && to != nullptr && from->size == 2 && to->size == 1) {
    // the value is used in al
  } else if (from != nullptr && to != nullptr && from->size == 1 && to->size == 2) {
    emitLine("\txor\tah, ah");
  } else {
    errorWithTypes(44, from, to, fatal);
  }
}

void emitBooleanValue(std::int16_t falseLabel) {
  emitLine("\tmov\tal, 1");
  emitPieces({"\tjmp     ", labelText(static_cast<std::int16_t>(falseLabel + 1))});
  defineLabel(falseLabel);
  emitLine("\tmov\tal, 0");
  defineLabel(static_cast<std::int16_t>(falseLabel + 1));
  regLive[rAX] = true;
}

void emitBooleanTest(int sense, std::int16_t target) {
  emitLine("\tor\tal, al");
  regLive[rAX] = false;
  emitCondJump(Op::ne, integerType, sense, target);
}

void emitRangeCheck(const EvalTree* node) {
  std::size_t size = static_cast<std::size_t>(node->valueType->size);
  emitPieces({"\tmov\t", bName[size], ", ", decimalText(node->low)});
  emitPieces({"\tmov\t", cName[size], ", ", decimalText(node->high)});
  if (size == 1) emitCall(rangeCheck1Routine, byteType);
  else emitCall(rangeCheck2Routine, integerType);
}

}  // namespace tolvane
