// The dispatch of a CASE statement: a compare chain bisecting the sorted
// labels, or a jump table indexed by the selector, chosen by their size;
// the tables are written after the routine's code.
#include "asmout/framework.h"
#include "asmout/labels.h"
#include "codegen/registers.h"
#include "diagnostics/report.h"
#include "pools/pools.h"
#include "records/caseinfo.h"
#include "session/session.h"
#include "statements/case.h"
#include "symbols/types.h"

namespace tolvane {

CaseLink* pendingCaseTables = nullptr;

namespace {

constexpr std::uint8_t chainKind = 1;
constexpr std::uint8_t tableKind = 3;
constexpr int linearChain = 4;      // labels compared one by one at most
constexpr int tableWordsPerLine = 8;
constexpr int maxCost = 32767;

std::int16_t after(std::int16_t label, int n) { return static_cast<std::int16_t>(label + n); }

void releaseLabels(CaseInformation* list) {
  while (list != nullptr) {
    CaseInformation* next = list->next;
    disposeCaseInformation(list);
    list = next;
  }
}

void genJumpTable(std::int16_t maxValue, std::int16_t minValue, std::int16_t L) {
  emitLine("\tmov\tdi, ax");
  if (minValue != 0) emitInstr("sub", "di, ", decimalText(minValue));
  emitInstr("cmp", "di, ", decimalText(static_cast<std::int16_t>(maxValue - minValue)));
  emitInstr("ja", labelText(after(L, 1)));
  emitLine("\tshl\tdi, 1");
  emitPieces({"\tjmp\tcs:", labelText(after(L, 3)), "[di]"});
  esHolds = nullptr;
}

// One table: a word per value from minValue to maxValue, the arm's label or
// L+1 for a value without one.
void writeJumpTable(CaseLink* link) {
  openSegment(codeSegment);
  writeLabel(after(link->labelBase, 3));
  if (altSyntax) emitText(":");
  CaseInformation* entry = link->labels;
  int onLine = 0;
  for (int v = link->minValue; v <= link->maxValue; ++v) {
    std::int16_t target = after(link->labelBase, 1);
    if (entry != nullptr && entry->value == v) {
      target = static_cast<std::int16_t>(entry->label);
      CaseInformation* next = entry->next;
      disposeCaseInformation(entry);
      entry = next;
    }
    emitText(onLine == 0 ? "\tdw\t" : ", ");
    emitText(labelText(target));
    if (++onLine == tableWordsPerLine) {
      endLine();
      onLine = 0;
    }
  }
  if (onLine != 0) endLine();
  releaseLabels(entry);
}

}  // namespace

void genCaseDispatch(int count, std::int16_t maxValue, std::int16_t minValue, std::int16_t L,
                     CaseInformation* list) {
  int chainCost = 8 * count;
  int tableCost = 2 * (maxValue - minValue) + 19;
  if (tableCost > maxCost) tableCost = maxCost;
  std::uint8_t kind = chainKind;
  if (chainCost <= tableCost || count <= linearChain) {
    genChain(list, count, -1, L);
  } else {
    kind = tableKind;
    genJumpTable(maxValue, minValue, L);
  }
  regLive[rAX] = false;
  CaseLink* link = allocCaseLink();
  link->kind = kind;
  link->labels = list;
  link->labelBase = static_cast<std::uint16_t>(L);
  link->minValue = minValue;
  link->maxValue = maxValue;
  link->next = pendingCaseTables;
  pendingCaseTables = link;
}

void genChain(CaseInformation* list, int n, std::int16_t label, std::int16_t L) {
  if (label != -1) defineLabel(label);
  if (n <= linearChain) {
    CaseInformation* entry = list;
    for (int i = 0; i < n; ++i, entry = entry->next) {
      emitInstr("cmp", "ax, ", decimalText(entry->value));
      emitCondJump(Op::eq, integerType, 1, static_cast<std::int16_t>(entry->label));
    }
    if (entry != nullptr) emitJump(after(L, 1));
    return;
  }
  int h = (n + 1) / 2;
  CaseInformation* middle = list;
  for (int i = 1; i < h; ++i) middle = middle->next;
  std::int16_t above = newLabel(1);
  emitInstr("cmp", "ax, ", decimalText(middle->value));
  emitCondJump(Op::gt, integerType, 1, above);
  emitCondJump(Op::eq, integerType, 1, static_cast<std::int16_t>(middle->label));
  genChain(list, h - 1, -1, L);
  genChain(middle->next, n - h, above, L);
}

void FlushCaseLabels() {
  while (pendingCaseTables != nullptr) {
    CaseLink* link = pendingCaseTables;
    pendingCaseTables = link->next;
    if (link->kind == chainKind) releaseLabels(link->labels);
    else if (link->kind == tableKind) writeJumpTable(link);
    else systemError("FlushCaseLabels");
    disposeCaseLink(link);
  }
}

void clearPendingCaseTables() { pendingCaseTables = nullptr; }

}  // namespace tolvane
