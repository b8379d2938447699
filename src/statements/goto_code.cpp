// The code of a GOTO: a plain jump inside the routine, or for a label of an
// enclosing routine the frame of that routine restored before the jump.
#include "asmout/frames.h"
#include "asmout/framework.h"
#include "asmout/labels.h"
#include "codegen/operand.h"
#include "diagnostics/report.h"
#include "records/identifier.h"
#include "session/session.h"
#include "statements/control_flow.h"
#include "symbols/predefined.h"
#include "symbols/symtab.h"

namespace tolvane {

namespace {

const RoutineLink* currentRoutineLink() {
  const RoutineLink* link = routineStack;
  while (link != nullptr && link->routine != currentRoutine) link = link->next;
  if (link == nullptr) systemError("genGoto");
  return link;
}

// Follows the static links (or, for a label of the main program, takes the
// saved frame of the program) out to the routine that declares the label;
// answers that routine.
const Identifier* restoreDeclaringFrame(int hops, bool mainProgram) {
  if (mainProgram) {
    emitInstr("mov", altSyntax ? "bp, " : "bp, word ptr ", asmNameText(mainStackFrameIdent));
  }
  const RoutineLink* link = currentRoutineLink();
  for (int i = 0; i < hops; ++i) {
    if (!mainProgram) emitPieces({"\tmov\tbp, [bp+", decimalText(staticLinkOffset(link->routine)), "]"});
    link = link->next;
    if (link == nullptr || link->routine == nullptr) systemError("genGoto");
  }
  return link->routine;
}

}  // namespace

void genGoto(const Identifier* label) {
  int level = label->level;
  if (level != currentLevel) {
    const Identifier* owner = restoreDeclaringFrame(currentLevel - level, level <= 1);
    emitLine("\tmov\tax, bp");
    emitInstr("sub", "ax, ", labelText(static_cast<std::int16_t>(owner->labelNo + 1)));
    emitLine("\tmov\tsp, ax");
  }
  emitJump(label->labelNo);
}

}  // namespace tolvane
