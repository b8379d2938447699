// Numbered labels and jumps: the label counter, the spelling of a label,
// its definition, and unconditional and conditional jumps.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/evaltree.h"

namespace tolvane {

struct Identifier;
struct Structure;

// The next label number; one sequence serves the whole compilation.
extern std::int16_t labelCounter;
// The internal pointer variable whose value ES:DI holds at this point of the
// code, or nil. A label forgets it: control may reach a label from elsewhere.
extern Identifier* esHolds;

void initLabels();  // labelCounter := 0
// Hands out n consecutive numbers and answers the first.
std::int16_t newLabel(int n);
// A label's name in a buffer of its own, with room for one more character
// (the colon of a definition).
struct LabelText {
  char text[8];
  std::uint8_t size;
  // The bound tells GCC that no copy reads past the buffer (without it,
  // -Wstringop-overread sees a copy of up to 255 bytes out of 9).
  operator std::string_view() const {  // NOLINT: a text
    return {text, std::min<std::size_t>(size, sizeof text)};
  }
};
// "_" and the number. Numbers past 32767 (a counter that went round) are
// spelled as the unsigned 16-bit value, so they stay distinct and valid.
LabelText labelText(std::int16_t number);
void writeLabel(std::int16_t number);      // the name, without a line end
void writeLabelLine(std::int16_t number);  // the name and the line end
void defineLabel(std::int16_t number);     // "name:"; forgets what ES:DI holds
void emitJump(std::int16_t number);
// The jump after a comparison: control reaches target exactly when the
// truth of the relation (le..gt) equals sense (0 or 1). Comparisons of
// byte or real operands use the unsigned mnemonics.
void emitCondJump(Op relation, const Structure* type, int sense, std::int16_t target);

}  // namespace tolvane
