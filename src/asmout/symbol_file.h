// The symbol file (-Y): for a debugger, the names, places and types of the
// routines and variables of one compilation, one record per line:
//
//   routine LABEL LEVEL near|far FRAME LINK   a routine's body (LINK: the BP
//                                             offset of its static link, 0
//                                             for none)
//   param NAME value|var OFFSET TYPE          of the routine above
//   local NAME OFFSET TYPE                    of the routine above
//   global NAME LABEL TYPE                    of the program or unit
//   type N integer|byte|char|boolean|real|other SIZE
//   type N enum COUNT NAME...
//   type N subrange LOW HIGH BASE
//   type N string CAPACITY
//   type N pointer TARGET                     (0: untyped)
//   type N array LOW HIGH ELEMENT
//   type N record SIZE COUNT, then COUNT lines: field NAME OFFSET TYPE
//
// Offsets are decimal, from BP; a VAR parameter's slot holds the far address
// of its variable. Every type is written once, after the first routine or
// unit that names it; a number may be named before its line.
#pragma once

namespace tolvane {

struct Identifier;

// The routine whose body was just compiled, with its parameters and the
// variables of its scope (globals for the program).
void writeRoutineSymbols(Identifier* routine);
// The globals of a unit, interface and implementation.
void writeUnitSymbols();

}  // namespace tolvane
