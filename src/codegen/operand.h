// Operand addressing: the current operand descriptor, assembler names of
// identifiers, memory operand texts in both syntaxes, static-link walks,
// address loads and the call line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "asmout/names.h"
#include "codegen/registers.h"
#include "hostio/counted_string.h"

namespace tolvane {

struct EvalTree;
struct Identifier;
struct Structure;

// A memory operand's text, made without allocating. The room holds the
// longest one (a size, a 31-character name with an index register and an
// offset: 59 characters) with the register and comma or the constant that a
// caller adds before or after it.
inline constexpr std::size_t operandTextCapacity = 96;
using OperandText = CountedString<operandTextCapacity>;
OperandText operator+(OperandText text, std::string_view suffix);

// The current operand, overwritten for every operand.
struct Operand {
  Register segReg = rDS;  // ds, ss, es or cs
  OperandText baseText;   // the text before size and displacement are added
  std::int16_t baseOffset = 0;
  bool bracketOpen = false;  // baseText ends inside an opened "["
  bool esDiDirect = false;   // exactly the storage ES:DI points at
};

extern Operand operand;

// The assembler name, at most 31 characters; sets the identifier's used
// flag. A variable of a routine (level 2 or more) yields its frame base,
// "[bp" or, after the static-link lines, "ss:[bx".
AsmNameText asmNameText(Identifier* ident);
std::string asmName(Identifier* ident);  // asmNameText as a string
// Prepares operand for a variable or indirect node; viaPointer: the storage
// is reached through the pointer in ES:DI.
void setOperand(const EvalTree* node, bool viaPointer);
// The memory operand text of operand for a size of 1, 2, 4 or 8 bytes.
OperandText asmDataSpec(int size, int extra);

void addressToEsDi(int extra);
void addressToDi(const EvalTree* node, bool viaPointer);
void pushAddress();
void pushFrameAddress(int frameOffset);
void storeFarPointer(const EvalTree* node);
void pushHugeSegment(const EvalTree* node);

// The call of a routine: static link, first-use extrn line, call line, and
// the register state of the result (resultType may be nil).
void emitCall(Identifier* routine, const Structure* resultType);

}  // namespace tolvane
