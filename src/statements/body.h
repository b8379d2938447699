// The statement sequence of a routine body.
#pragma once

#include <cstdint>

namespace tolvane {

// Nesting depth of structured statements; 0 at the start of a body.
extern std::int16_t statementDepth;

// The statements up to the END of a body, one nesting depth deeper. Only
// empty statements are read so far.
void parseNestedSequence();

}  // namespace tolvane
