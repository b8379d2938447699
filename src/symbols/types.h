// The type model: the predefined types and the predicates and size rules
// that the rest of the compiler asks.
#pragma once

#include <cstdint>

#include "records/structure.h"

namespace tolvane {

// The predefined types, made once by the predefined environment.
extern Structure* integerType;
extern Structure* byteType;
extern Structure* realType;
extern Structure* charType;
extern Structure* controlType;
extern Structure* booleanType;
extern Structure* untypedPointerType;  // the type of NIL
extern Structure* textType;
extern Structure* stringType;  // STRING without a length: capacity 255

// A type record taken from its pool with every field the forms read reset.
Structure* newStructure(Form form, int size, int align);

// The predicates that every operand asks are inline.

// A subrange's base type, any other type itself.
inline Structure* baseType(Structure* t) { return t->form == Form::subrange ? t->base : t; }

inline bool isOrdinal(const Structure* t) {
  switch (t->form) {
    case Form::subrange: return true;
    case Form::scalar: return t != realType;
    case Form::stringConstant: return t->length == 1;
    default: return false;
  }
}

inline bool isNonRealSimple(const Structure* t) {
  switch (t->form) {
    case Form::scalar: return t != realType;
    case Form::subrange:
    case Form::pointer: return true;
    default: return false;
  }
}

inline bool fitsInRegisters(const Structure* t) {
  switch (t->form) {
    case Form::scalar:
    case Form::subrange:
    case Form::pointer: return true;
    case Form::array:
      // A huge array's size counts paragraphs: never a register's worth.
      if (t->huge) return false;
      [[fallthrough]];
    case Form::record: return t->size == 1 || t->size == 2 || t->size == 4;
    default: return false;
  }
}

bool compatible(Structure* a, Structure* b);

struct Bounds {
  std::int16_t low, high, count;
};
Bounds boundOfType(Structure* t);

std::int16_t roundUp(std::int16_t value, std::int16_t alignment);

}  // namespace tolvane
