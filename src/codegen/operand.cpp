#include "codegen/operand.h"

#include <charconv>
#include <utility>

#include "asmout/frames.h"
#include "asmout/framework.h"
#include "asmout/labels.h"
#include "asmout/names.h"
#include "diagnostics/report.h"
#include "hostio/textfile.h"
#include "records/evaltree.h"
#include "records/structure.h"
#include "session/session.h"
#include "symbols/symtab.h"
#include "symbols/types.h"

namespace tolvane {

Operand operand;

namespace {

// The routine-stack entry of the routine whose frame bp addresses.
const RoutineLink* currentLink(std::string_view who) {
  const RoutineLink* link = routineStack;
  while (link != nullptr && link->routine != currentRoutine) link = link->next;
  if (link == nullptr) systemError(who);
  return link;
}

// The routine that owns the frame one static-link hop further out.
const RoutineLink* outer(const RoutineLink* link, std::string_view who) {
  link = link->next;
  if (link == nullptr || link->routine == nullptr) systemError(who);
  return link;
}

// The base of a variable of a routine's frame; walks the static links when
// the variable belongs to an enclosing routine.
std::string_view frameBase(const Identifier* ident) {
  int hops = currentLevel - ident->level;
  if (hops <= 0) return "[bp";
  const RoutineLink* link = currentLink("asmName");
  emitPieces({"\tmov\tbx, [bp+", decimalText(staticLinkOffset(currentRoutine)), "]"});
  for (int i = 1; i < hops; ++i) {
    link = outer(link, "asmName");
    emitPieces({"\tmov\tbx, ss:[bx+", decimalText(staticLinkOffset(link->routine)), "]"});
  }
  return "ss:[bx";
}

// Pushes the static link of a routine declared at the given level.
void pushStaticLink(int level) {
  int hops = currentLevel - level;
  if (hops <= 0) {
    emitLine("\tpush\tbp");
    return;
  }
  DecimalText own = decimalText(staticLinkOffset(currentRoutine));
  if (hops == 1) {
    emitPieces({"\tpush\t", own, "[bp]"});
    return;
  }
  const RoutineLink* link = currentLink("emitCall");
  emitPieces({"\tmov\tbx, ", own, "[bp]"});
  for (int i = 1; i < hops - 1; ++i) {
    link = outer(link, "emitCall");
    emitPieces({"\tmov\tbx, ss: ", decimalText(staticLinkOffset(link->routine)), "[bx]"});
  }
  link = outer(link, "emitCall");
  emitPieces({"\tpush\tss: ", decimalText(staticLinkOffset(link->routine)), "[bx]"});
}

void loadIndex(Register index) {
  if (regLive[rAX]) {
    emitPieces({"\tmov\t", regNames[index], ", ax"});
    regLive[rAX] = false;
  } else {
    emitInstr("pop", regNames[index]);
  }
}

void setHugeBase(const EvalTree* node) {
  if (node->hugeIndexExpr == nullptr) {
    emitInstr("mov", "ax, seg " + asmName(node->ident));
    emitLine("\tmov\tes, ax");
  } else {
    emitLine("\tpop\tes");
  }
  operand.baseText.assign("es:[0");
  operand.segReg = rES;
  operand.bracketOpen = true;
  hugeSegPushed = false;
  esHolds = nullptr;
}

void forgetEsDi() { esHolds = nullptr; }

// A variable of a routine's frame: level 2 or more.
bool isFrameVariable(const Identifier* ident) { return ident->level >= 2 && ident->idClass == IdClass::variable; }

// The base of a frame variable, "[bp" or "ss:[bx" after the static-link
// lines; marks it used and sets operand's offset, bracket and segment.
std::string_view frameVariableBase(Identifier* ident) {
  ident->used = true;
  std::string_view base = frameBase(ident);
  operand.baseOffset = ident->address;
  operand.bracketOpen = true;
  operand.segReg = rSS;
  return base;
}

// Stores an offset that is not 0 with its sign at out (room for seven
// characters: the sign and up to six from to_chars) and answers the place
// after it.
char* putOffset(char* out, int off) {
  if (off > 0) *out++ = '+';
  return std::to_chars(out, out + 6, off).ptr;
}

// The alternative syntax's memory operand: the offset goes inside the
// bracket, before the base, and the size follows it.
OperandText alternativeDataSpec(std::string_view size, std::string_view base, int off) {
  OperandText text;
  if (off == 0) {
    text.append(base);
  } else {
    char offDigits[7];
    std::size_t open = base.find('[');
    text.append(open == std::string_view::npos ? std::string_view("[") : base.substr(0, open + 1));
    text.append(std::string_view(offDigits, static_cast<std::size_t>(putOffset(offDigits, off) - offDigits)));
    text.push_back('+');
    text.append(open == std::string_view::npos ? base : base.substr(open + 1));
  }
  text.append(size);
  return text;
}

// The classic syntax's memory operand: the size, the base and the offset in
// brackets, stored straight into the text that is answered. A base too long
// for that room is no base this compiler makes; it would be cut at the
// capacity as appending the pieces one by one cuts.
OperandText classicDataSpec(std::string_view size, std::string_view base, int off) {
  constexpr std::size_t bracketsAndOffset = 8;
  OperandText text;
  if (size.size() + base.size() + bracketsAndOffset > operandTextCapacity) {
    text.append(size);
    text.append(base);
    char offDigits[6];
    if (off != 0 && !operand.bracketOpen) text.push_back('[');
    if (off != 0) text.append(std::string_view(offDigits, static_cast<std::size_t>(putOffset(offDigits, off) - offDigits)));
    if (off != 0 || operand.bracketOpen) text.push_back(']');
    return text;
  }
  char* start = &text[0];
  char* out = start;
  copyPiece(reinterpret_cast<unsigned char*>(out), size);
  out += size.size();
  copyPiece(reinterpret_cast<unsigned char*>(out), base);
  out += base.size();
  if (off != 0) {
    if (!operand.bracketOpen) *out++ = '[';
    out = putOffset(out, off);
    *out++ = ']';
  } else if (operand.bracketOpen) {
    *out++ = ']';
  }
  text.resize(static_cast<std::size_t>(out - start));
  return text;
}

}  // namespace

AsmNameText asmNameText(Identifier* ident) {
  if (isFrameVariable(ident)) return frameVariableBase(ident);
  if (ident->level <= 1) {
    operand.segReg = rDS;
    operand.bracketOpen = false;
  }
  return assemblerNameText(ident);
}

std::string asmName(Identifier* ident) { return std::string(asmNameText(ident)); }

void setOperand(const EvalTree* node, bool viaPointer) {
  operand.baseOffset = 0;
  Register index = viaPointer ? rBX : rSI;
  operand.esDiDirect = false;
  if (node->indexExpr != nullptr) loadIndex(index);
  if (viaPointer) {
    operand.baseText.assign("es:[di");
    operand.segReg = rES;
    operand.bracketOpen = true;
    operand.esDiDirect = true;
  } else if (node->ident == nullptr) {
    systemError("setOperand");
  } else if (!node->ident->formal && node->ident->type != nullptr && node->ident->type->huge) {
    setHugeBase(node);
  } else if (isFrameVariable(node->ident)) {
    operand.baseText.assign(frameVariableBase(node->ident));
  } else {
    AsmNameText name = asmNameText(node->ident);
    operand.baseText.clear();
    if (altSyntax && !operand.bracketOpen) {
      operand.baseText.push_back('[');
      operand.bracketOpen = true;
    }
    operand.baseText.append(name);
  }
  if (node->indexExpr != nullptr) {
    operand.baseText.push_back(operand.bracketOpen ? '+' : '[');
    operand.baseText.append(regNames[index]);
    operand.bracketOpen = true;
    operand.esDiDirect = false;
  }
}

OperandText operator+(OperandText text, std::string_view suffix) {
  text.append(suffix);
  return text;
}

OperandText asmDataSpec(int size, int extra) {
  // The base and the displacement are 16-bit words whose sum wraps like the
  // address the processor computes: written as the word it is, the same
  // address modulo 64 KiB.
  int off = static_cast<std::int16_t>(operand.baseOffset + extra);
  int sc = sizeClass(size);
  if (sc == 0) systemError("asmDataSpec");
  std::string_view base = operand.baseText;
  if (altSyntax) return alternativeDataSpec(sizeSuffix[sc], base, off);
  return classicDataSpec(ptrSpec[sc], base, off);
}

void addressToEsDi(int extra) {
  if (!(operand.esDiDirect && extra == 0)) {
    emitInstr("lea", "di, ", asmDataSpec(2, extra));
    forgetEsDi();
  }
  if (operand.segReg != rES) {
    emitPieces({"\tmov\tbx, ", regNames[operand.segReg]});
    emitLine("\tmov\tes, bx");
  }
}

void addressToDi(const EvalTree* node, bool viaPointer) {
  setOperand(node, viaPointer);
  if (!(operand.esDiDirect && node->offset == 0)) {
    emitInstr("lea", "di, ", asmDataSpec(2, node->offset));
    forgetEsDi();
  }
}

void pushAddress() {
  emitInstr("push", regNames[operand.segReg]);
  emitLine("\tpush\tdi");
}

void pushFrameAddress(int frameOffset) {
  emitPieces({"\tlea\tdi, [bp+", decimalText(frameOffset), "]"});
  operand.segReg = rSS;
  forgetEsDi();
  pushAddress();
}

void storeFarPointer(const EvalTree* node) {
  Register segment = operand.segReg;
  setOperand(node, false);
  emitInstr("mov", asmDataSpec(2, node->offset + 2) + ", " + regNames[segment]);
  emitInstr("mov", asmDataSpec(2, node->offset) + ", di");
}

void pushHugeSegment(const EvalTree* node) {
  if (node->nodeType != NodeType::indirect) emitInstr("add", "ax, seg " + asmName(node->ident));
  emitLine("\tpush\tax");
  hugeSegPushed = true;
  regLive[rAX] = false;
}

void emitCall(Identifier* routine, const Structure* resultType) {
  if (routine->level >= 2) pushStaticLink(routine->level);
  bool far = isFarRoutine(routine);
  if (!routine->used && routine->userRoutine == 1 && routine->externalDirective) {
    std::string line = "\textrn\t" + asmName(routine);
    if (!altSyntax) line += far ? ": far" : ": near";
    emitLine(line);
    routine->forward = false;
    routine->externalDirective = false;
  }
  // The line goes out in its pieces, without building it first.
  std::string_view distance;
  if (!altSyntax && (routine->userRoutine != 1 || routine->forward || routine->area == areaExternal)) {
    distance = far ? "far ptr " : "near ptr ";
  }
  emitInstr(altSyntax && far ? "callf" : "call", distance, asmNameText(routine));
  if (resultType != nullptr && fitsInRegisters(resultType)) {
    if (resultType->size == 1 || resultType->size == 2) regLive[rAX] = true;
    if (resultType->size == 4) regLive[rAX] = regLive[rDX] = true;
  }
  forgetEsDi();
}

}  // namespace tolvane
