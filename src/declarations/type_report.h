// Messages about the types of declared things. The reports that print the
// types themselves need the type dumps, which the compiler does not have
// yet; until then these report the message, its severity and position alone.
#pragma once

#include "diagnostics/report.h"

namespace tolvane {

struct Structure;

inline void reportType(int n, const Structure*, int severity) { error(n, severity); }
inline void reportTypes(int n, const Structure*, const Structure*, int severity) {
  error(n, severity);
}

}  // namespace tolvane
