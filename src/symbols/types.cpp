#include "symbols/types.h"

#include "diagnostics/report.h"
#include "pools/pools.h"
#include "records/identifier.h"

namespace tolvane {

Structure* integerType = nullptr;
Structure* byteType = nullptr;
Structure* realType = nullptr;
Structure* charType = nullptr;
Structure* controlType = nullptr;
Structure* booleanType = nullptr;
Structure* untypedPointerType = nullptr;
Structure* textType = nullptr;
Structure* stringType = nullptr;

namespace {

bool isStringLike(const Structure* t) {
  return t->form == Form::string || t->form == Form::stringConstant;
}

bool isNilAndPointer(const Structure* a, const Structure* b) {
  return a == untypedPointerType && b->form == Form::pointer;
}

Bounds scalarBounds(const Structure* t) {
  if (t == integerType) return {-32768, 32767, 0};
  if (t == charType) return {0, 255, 0};
  if (t->enumerated) return {0, t->lastConst->value.ordinal, 0};
  printTypeNotation(t);
  systemError("boundOfType #1");
}

}  // namespace

Structure* newStructure(Form form, int size, int align) {
  Structure* s = allocStructure();
  s->form = form;
  s->size = static_cast<std::int16_t>(size);
  s->align = static_cast<std::int16_t>(align);
  s->enumerated = false;
  s->pointed = nullptr;
  s->element = nullptr;
  for (std::uintptr_t& word : s->cleared) word = 0;  // every form's own part
  return s;
}

bool compatible(Structure* a, Structure* b) {
  if (a == b) return true;
  a = baseType(a);
  b = baseType(b);
  if (a->form == Form::stringConstant && b == charType) return a->length == 1;
  if (b->form == Form::stringConstant && a == charType) return b->length == 1;
  if (isStringLike(a) && isStringLike(b)) return compatible(a->element, b->element);
  if (isNilAndPointer(a, b) || isNilAndPointer(b, a)) return true;
  if ((a == byteType && b == integerType) || (a == integerType && b == byteType)) return true;
  return a == b;
}

// A type without bounds is printed before the internal error.
Bounds boundOfType(Structure* t) {
  Bounds b{};
  if (t->form == Form::scalar) {
    b = scalarBounds(t);
  } else if (t->form == Form::subrange) {
    b = {t->low, t->high, 0};
  } else {
    printTypeNotation(t);
    systemError("boundOfType #2");
  }
  b.count = static_cast<std::int16_t>(b.high - b.low + 1);
  return b;
}

// An alignment below 2 (including the unset alignment of a type without
// storage) leaves the value as it is.
std::int16_t roundUp(std::int16_t value, std::int16_t alignment) {
  if (alignment <= 1) return value;
  int rest = value % alignment;
  int up = rest == 0 ? 0 : (rest > 0 ? alignment - rest : -rest);
  return static_cast<std::int16_t>(value + up);
}

}  // namespace tolvane
