// The debugger's names and types: the symbol files the compiler writes with
// -Y (NAME.sym, one per source file of the line table), and the values of
// designators (`x`, `rec.field`, `a[i]`, `p^.next^.key`) in a stopped
// program's frame, written in the program's own notation.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "machine.h"

namespace dosrun {

struct SymType {
  std::string kind;  // integer byte char boolean real other enum subrange string pointer array record
  int size = 0, low = 0, high = 0, ref = 0;  // ref: base, target or element type
  std::vector<std::string> names;            // an enumeration's
  struct Field {
    std::string name;
    int offset, type;
  };
  std::vector<Field> fields;
};

struct SymVariable {
  std::string name;
  bool var = false;  // a VAR parameter: its slot holds a far address
  int offset = 0;    // from BP
  int type = 0;
};

struct SymRoutine {
  std::string label;
  int level = 0, link = 0;  // link: BP offset of the static link, 0 for none
  std::string parent;       // the label of the enclosing routine, "" for none
  std::vector<SymVariable> variables;  // parameters and locals
};

// The symbols of one source file; type numbers are the file's own.
struct SymFile {
  std::map<std::string, SymRoutine> routines;  // by label
  std::map<int, SymType> types;
};

// The symbol file of source `file` (as the line table names it) in `dir`,
// in any case of its name; empty when there is none.
SymFile readSymbols(const std::string& dir, const std::string& file);

// The value of `designator` in the frame of `routine` (its BP `bp`), as
// "NAME = VALUE", or a message why not. A name the routine lacks is looked
// for in the enclosing routines, through the static links.
std::string printDesignator(const Machine& m, const SymFile& syms, const SymRoutine& routine, std::uint16_t bp,
                            const std::string& designator);

}  // namespace dosrun
