#include "codegen/gen_const.h"

#include <string_view>

#include "asmout/framework.h"
#include "asmout/labels.h"
#include "asmout/pending.h"
#include "codegen/no_code.h"
#include "codegen/operand.h"
#include "codegen/registers.h"
#include "pools/pools.h"
#include "records/constant.h"
#include "records/held_texts.h"
#include "records/structure.h"
#include "session/session.h"
#include "symbols/types.h"

namespace tolvane {

namespace {

// The data label of a real or string constant: a literal used for the first
// time gets one and joins the pending list; a constant whose data exists
// already goes back to its pool.
LabelText placeData(EvalTree* node, Constant*& pending) {
  Constant* c = node->constValue;
  node->constValue = nullptr;
  if (c->dataLabel == -1) {
    c->dataLabel = newLabel(1);
    c->next = pending;
    pending = c;
    return labelText(c->dataLabel);
  }
  LabelText name = labelText(c->dataLabel);
  disposeConstant(c);
  return name;
}

void loadOrdinal(EvalTree* node, int size) {
  saveLive();
  emitPieces({"\tmov\t", accName[static_cast<std::size_t>(size)], ", ", decimalText(constantValue(node))});
  releaseConstant(node);
  regLive[rAX] = true;
}

void loadNil(EvalTree* node) {
  saveLive();
  emitLine("\txor\tax, ax");
  emitLine("\tmov\tdx, ax");
  releaseConstant(node);
  regLive[rAX] = true;
  regLive[rDX] = true;
}

void loadReal(EvalTree* node) {
  LabelText name = placeData(node, pendingReals);
  if (altSyntax) emitPieces({"\tfld\t[", name, "].Q"});
  else emitPieces({"\tfld\tqword ptr ", name});
}

}  // namespace

void genConst2(EvalTree* node) {
  const Structure* type = node->valueType;
  if (type != nullptr && type->form == Form::stringConstant) {
    loadStringAddress("di", node);
    pushAddress();
  } else if (type == realType && node->constValue != nullptr) {
    loadReal(node);
  } else if (type != nullptr && (type->size == 1 || type->size == 2)) {
    loadOrdinal(node, type->size);
  } else if (type != nullptr && type->form == Form::pointer) {
    loadNil(node);
  } else {
    noCodeFor("genConst2");
  }
}

void loadStringAddress(std::string_view reg, EvalTree* node) {
  if (node->constValue == nullptr) {
    noCodeFor("genConst2");
    return;
  }
  LabelText name = placeData(node, pendingStrings);
  emitPieces({"\tmov\t", reg, altSyntax ? ", " : ", offset ", name});
  operand.segReg = rCS;
}

void pushZero() {
  emitLine("\txor\tax, ax");
  emitLine("\tpush    ax");
}

void pushNil() {
  pushZero();
  emitLine("\tpush    ax");
}

int constantValue(const EvalTree* node) { return node->constValue != nullptr ? node->constValue->ordinal : 0; }

void releaseConstant(EvalTree* node) {
  Constant* c = node->constValue;
  if (c == nullptr) return;
  if (c->dataLabel == -1) releaseText(c->text);  // a literal owns its text
  disposeConstant(c);
  node->constValue = nullptr;
}

}  // namespace tolvane
