// The reader of a constant in declarations and case labels: a string
// literal, NIL, or a signed integer literal, real literal or constant name.
#pragma once

namespace tolvane {

struct Constant;
struct Structure;

// Fills c and answers the constant's type.
Structure* parseConstant(Constant& c);

}  // namespace tolvane
