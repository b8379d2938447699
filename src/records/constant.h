// A constant value: the record kept for literals, constant identifiers and
// the data of real and string constants still to be written.
#pragma once

#include <cstdint>

#include "records/held_texts.h"

namespace tolvane {

using ConstantText = HeldText<255>;

struct Constant {
  Constant* next = nullptr;      // link in a pending-data list
  ConstantText* text = nullptr;  // string characters, real spelling (sign position first), "nil"
  std::int16_t ordinal = 0;      // ordinal value; first character's code for a string
  std::int16_t dataLabel = -1;   // label of the constant's data, -1 while it has none
};

}  // namespace tolvane
