// Type descriptors.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolvane {

struct Identifier;
struct VariantPart;

enum class Form : std::uint8_t {
  scalar, subrange, pointer, set, array, string, stringConstant, record, file,
};
constexpr std::size_t formCount = 9;
static_assert(static_cast<std::size_t>(Form::file) + 1 == formCount, "formCount must follow the last form");

// One type. The fields after `enumerated` belong to the forms named beside
// them; newStructure clears them all, however the pool's record was used.
struct Structure {
  std::int16_t size = 0;  // bytes; 16-byte paragraphs for a HUGE array
  std::int16_t align = 1;
  Structure* scopeNext = nullptr;
  bool packed = false;
  bool huge = false;
  Form form = Form::scalar;
  bool enumerated = false;

  Identifier* firstConst = nullptr;  // scalar, enumerated: the first constant, linked by next
  Identifier* lastConst = nullptr;  // scalar, enumerated: the last constant
  Structure* base = nullptr;        // subrange: the host type
  std::int16_t low = 0, high = 0;   // subrange bounds
  Structure* pointed = nullptr;     // pointer: nil for NIL's type or an unresolved forward
  Structure* element = nullptr;     // set, array, string, string constant, file
  Structure* index = nullptr;       // array
  std::int16_t length = 0;          // string: capacity in bytes; string constant: characters
  Identifier* fields = nullptr;     // record: root of the field tree
  VariantPart* variants = nullptr;  // record: the CASE part, or nil
};

struct VariantLabel;

struct VariantPart {
  Structure* tagType = nullptr;
  VariantLabel* labels = nullptr;  // ascending by value
};

struct VariantLabel {
  std::int16_t labelValue = 0;
  std::int16_t endOffset = 0;
  VariantLabel* next = nullptr;
  VariantPart* nested = nullptr;
};

}  // namespace tolvane
