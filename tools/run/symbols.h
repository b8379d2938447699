// The compiler's symbol files (tolvane -Y, NAME.sym): the routines with
// their frames, variables and types of a program, for the debugger's print.
// Each file's type numbers are its own; the reader gives them one range.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "debug_info.h"

namespace dosrun {

enum class Kind { integer, byte, character, boolean, real, other, enumeration, subrange, string, pointer, array, record };

struct Field {
  std::string name;
  int offset = 0;
  int type = 0;
};

struct SymType {
  Kind kind = Kind::other;
  int size = 0;                    // bytes (integer .. other, record)
  std::vector<std::string> names;  // enumeration
  int low = 0, high = 0;           // subrange, array
  int target = 0;                  // subrange: base; pointer: pointed (0 untyped); array: element
  std::vector<Field> fields;       // record, by offset
};

struct Variable {
  std::string name;
  bool byReference = false;  // a VAR parameter: its slot holds a far address
  int offset = 0;            // from BP (parameters and locals)
  std::string label;         // globals
  int type = 0;
};

struct RoutineSymbols {
  int level = 0;
  int link = 0;                     // BP offset of the static link, 0 for none
  std::vector<Variable> variables;  // parameters, then locals
};

struct Symbols {
  std::vector<SymType> types;  // by number; 0 is none
  std::map<std::string, RoutineSymbols> routines;  // by label
  std::vector<Variable> globals;
};

// The symbol files of the line table's sources (NAME.sym, in any case, in
// the first of `dirs` that has one); a missing file gives nothing.
Symbols readSymbols(const DebugInfo& info, const SearchDirs& dirs);
// A type's size in bytes.
int sizeOf(const Symbols& s, int type);

}  // namespace dosrun
