#include "asmout/labels.h"

#include <array>
#include <string_view>

#include "asmout/framework.h"
#include "diagnostics/report.h"
#include "session/session.h"
#include "symbols/types.h"

namespace tolvane {

std::int16_t labelCounter = 0;
Identifier* esHolds = nullptr;

namespace {

// By signedness (signed, unsigned), column (plain, negated) and relation
// (le, lt, eq, ne, ge, gt).
constexpr std::array<std::array<std::array<std::string_view, 6>, 2>, 2> jumpNames = {{
    {{{"jle", "jl", "je", "jne", "jge", "jg"}, {"jg", "jge", "jne", "je", "jl", "jle"}}},
    {{{"jbe", "jb", "je", "jne", "jae", "ja"}, {"ja", "jae", "jne", "je", "jb", "jbe"}}},
}};

}  // namespace

void initLabels() { labelCounter = 0; }

std::int16_t newLabel(int n) {
  std::int16_t first = labelCounter;
  labelCounter = static_cast<std::int16_t>(labelCounter + n);
  return first;
}

LabelText labelText(std::int16_t number) {
  LabelText name;
  name.text[0] = '_';
  unsigned value = static_cast<std::uint16_t>(number);
  int digits = value >= 10000 ? 5 : value >= 1000 ? 4 : value >= 100 ? 3 : value >= 10 ? 2 : 1;
  for (int k = digits; k > 0; --k) {
    name.text[k] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  name.size = static_cast<std::uint8_t>(digits + 1);
  return name;
}

void writeLabel(std::int16_t number) { emitText(labelText(number)); }

void writeLabelLine(std::int16_t number) { emitLine(labelText(number)); }

void defineLabel(std::int16_t number) {
  LabelText name = labelText(number);
  name.text[name.size++] = ':';
  emitLine(name);
  esHolds = nullptr;
}

void emitJump(std::int16_t number) { emitInstr("jmp", labelText(number)); }

void emitCondJump(Op relation, const Structure* type, int sense, std::int16_t target) {
  bool isUnsigned = type != nullptr && (type == byteType || type == realType);
  int row = static_cast<int>(relation) - static_cast<int>(Op::le);
  if (row < 0 || row > 5) systemError("emitCondJump");
  auto& columns = jumpNames[isUnsigned ? 1 : 0];
  if (jumpsMode) {
    emitInstr(columns[sense == 1 ? 0 : 1][row], labelText(target));
    return;
  }
  std::int16_t skip = newLabel(1);
  emitInstr(columns[sense == 1 ? 1 : 0][row], labelText(skip));
  emitJump(target);
  defineLabel(skip);
}

}  // namespace tolvane
