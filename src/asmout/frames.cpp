#include "asmout/frames.h"

#include "asmout/frame.h"
#include "asmout/framework.h"
#include "asmout/labels.h"
#include "asmout/names.h"
#include "diagnostics/report.h"
#include "records/identifier.h"
#include "session/session.h"
#include "symbols/predefined.h"
#include "symbols/symtab.h"

namespace tolvane {

std::string routineAsmName;
bool floatRequested = false;

namespace {

void openProcedure(const Identifier* routine) {
  bool exported = routine->area == areaExported;
  if (altSyntax) {
    emitLine(routineAsmName + (exported ? "::" : ":"));
    return;
  }
  if (exported) emitInstr("public", routineAsmName);
  emitLine(routineAsmName + (isFarRoutine(routine) ? "\tproc\tfar" : "\tproc\tnear"));
}

// The far entry "@" that the start-up code calls.
void mainEntry() {
  if (altSyntax) {
    emitLine("@::");
  } else {
    emitLine("\tpublic\t@");
    emitLine("@\tlabel\tfar");
  }
  if (startRoutine == nullptr) systemError("emitPrologue");
  startRoutine->used = true;
  if (floatRequested) emitLine("\tfinit");
}

void saveMainFrame() {
  if (mainStackFrameIdent == nullptr) systemError("emitPrologue");
  std::string frame = assemblerName(mainStackFrameIdent);
  if (altSyntax) {
    emitLine("\tmov\t[" + frame + "].W, bp");
  } else {
    emitLine("\tmov\tword ptr " + frame + ", bp");
  }
}

}  // namespace

bool isFarRoutine(const Identifier* routine) {
  return routine->area == areaExported || routine->area == areaExternal;
}

int staticLinkOffset(const Identifier* routine) { return isFarRoutine(routine) ? 6 : 4; }

int firstParamOffset(const Identifier* routine) {
  return 2 + (isFarRoutine(routine) ? 4 : 2) + (routine->level >= 2 ? 2 : 0);
}

void emitPrologue(std::int16_t f, Identifier* routine) {
  openSegment(codeSegment);
  routineAsmName = assemblerName(routine);
  openProcedure(routine);
  bool isMain = routine->idClass == IdClass::program;
  if (isMain) mainEntry();
  emitLine("\tpush\tbp");
  emitLine("\tmov\tbp, sp");
  if (isMain) saveMainFrame();
  emitPieces({"\tsub\tsp, ", labelText(f)});
}

void emitValueParamCopy(int size, int localOffset, int paramOffset) {
  emitLine("\tmov\tdx, ds");
  emitLine("\tmov\tcx, ss");
  emitPieces({"\tlds\tsi, [BP+", decimalText(paramOffset), "]"});
  emitPieces({"\tlea\tdi, [bp+", decimalText(localOffset), "]"});
  emitLine("\tmov\tes, cx");
  emitPieces({"\tmov\tcx, ", decimalText(size / 2)});
  emitLine("\tcld");
  emitLine("\trep movsw");
  if (size % 2 != 0) emitLine("\tmovsb");
  emitLine("\tmov\tds, dx");
  esHolds = nullptr;
}

void emitEpilogue(std::int16_t f, Identifier* routine) {
  int params = (currentRoutine != nullptr ? currentRoutine->paramSize : 0) + (currentLevel >= 3 ? 2 : 0);
  defineLabel(static_cast<std::int16_t>(f + 1));
  emitLine("\tmov\tsp, bp");
  int frameSize = maxLocalSize + (maxLocalSize % 2 != 0 ? 1 : 0);
  emitPieces({labelText(f), "\tequ\t", decimalText(frameSize)});
  emitLine("\tpop\tbp");
  std::string_view ret = altSyntax && isFarRoutine(routine) ? "\tretf\t" : "\tret\t";
  if (params > 0) emitPieces({ret, decimalText(params)});
  else emitLine(ret);
  if (!altSyntax) {
    emitLine(routineAsmName + "\tendp");
    endLine();
  }
}

void emitArgDiscard(int n) {
  for (; n > 0; n -= 2) emitLine("\tpop\tdx");
}

}  // namespace tolvane
