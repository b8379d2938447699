// The names that identifiers have in the assembler file.
#pragma once

#include <cstddef>
#include <string>

#include "hostio/counted_string.h"

namespace tolvane {

struct Identifier;

inline constexpr std::size_t asmNameLimit = 31;
using AsmNameText = CountedString<asmNameLimit>;

// The name of an identifier that is not a variable of a routine's frame: "_"
// and the name at levels 0 and 1, otherwise the label name, "_" and the name;
// at most 31 characters, one fewer where the 31st would be the first byte of
// a double-byte character. Marks the identifier used.
AsmNameText assemblerNameText(Identifier* ident);
// The same name, leaving the identifier as it is (for the symbol file).
AsmNameText unmarkedAssemblerNameText(const Identifier* ident);
std::string assemblerName(Identifier* ident);
// The public name that the symbol file (-Y) gives a private global, so that
// a debugger finds it in the line table: the module's name, "@" and the
// variable's, cut as assembler names are.
std::string globalAliasName(const Identifier* ident);  // assemblerNameText as a string

}  // namespace tolvane
