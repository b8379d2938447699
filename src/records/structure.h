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
// them, and those after `element` share their memory, so that a type takes
// the room of its own form's part only; newStructure clears them all,
// however the pool's record was used.
struct Structure {
  std::int16_t size = 0;  // bytes; 16-byte paragraphs for a HUGE array
  std::int16_t align = 1;
  bool packed = false;
  bool huge = false;
  Form form = Form::scalar;
  bool enumerated = false;
  Structure* scopeNext = nullptr;

  Structure* pointed = nullptr;  // pointer: nil for NIL's type or an unresolved forward
  Structure* element = nullptr;  // set, array, string, string constant, file
  union {
    std::uintptr_t cleared[2] = {};  // every form's part, as zero bytes
    // scalar, enumerated
    struct {
      Identifier* firstConst;  // the first constant, linked by next
      Identifier* lastConst;   // the last constant
    };
    // subrange
    struct {
      Structure* base;  // the host type
      std::int16_t low, high;
    };
    // array, string, string constant
    struct {
      Structure* index;     // array
      std::int16_t length;  // string: capacity in bytes; string constant: characters
    };
    // record
    struct {
      Identifier* fields;     // root of the field tree
      VariantPart* variants;  // the CASE part, or nil
    };
  };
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
