// Symbol-table entries and the routine stack's links.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/constant.h"
#include "records/held_texts.h"

namespace tolvane {

struct Structure;

using IdentName = HeldText<31>;

enum class IdClass : std::uint8_t {
  label, type, constant, variable, field, procedure, function, unit, program,
};
constexpr std::size_t idClassCount = 9;
static_assert(static_cast<std::size_t>(IdClass::program) + 1 == idClassCount, "idClassCount must follow the last class");

enum Area : std::uint8_t { areaPrivate = 0, areaExported = 1, areaExternal = 2 };

// One entry. The fields after idClass belong to the classes named beside
// them; newIdentifier clears them all, however the pool's record was used.
struct Identifier {
  IdentName* name = nullptr;  // heap copy of the upper-case spelling
  Structure* type = nullptr;
  std::int16_t level = 0;
  Identifier* hashNext = nullptr;
  Identifier* shadowed = nullptr;  // next older entered identifier of the same name
  Identifier* next = nullptr;
  std::int16_t hash = 0;
  std::int16_t labelNo = 0;
  std::int16_t address = 0;
  std::uint8_t area = areaPrivate;
  bool used = false;
  bool formal = false;
  IdClass idClass = IdClass::variable;

  // variable: a structured value parameter whose copy has its place in the
  // frame (address), the slot its far address arrives in; 0 before
  std::int16_t argumentSlot = 0;
  // label
  std::int16_t depth = 0;
  std::uint8_t state = 0;  // 0 declared, 1 jumped to, 2 placed, 3 placed and left
  // constant
  Constant value;
  // field
  std::int16_t offset = 0;
  std::uint8_t treeHeight = 0;  // levels of the subtree this field heads
  Identifier* left = nullptr;
  Identifier* right = nullptr;
  // procedure, function, unit, program
  Identifier* params = nullptr;
  std::int16_t paramSize = 0;
  std::uint8_t userRoutine = 0;  // 0 standard, 1 declared in Pascal
  std::uint8_t key = 0;          // standard routines: which one
  bool forward = false;          // user routines: body not yet compiled
  bool externalDirective = false;
};

struct RoutineLink {
  RoutineLink* next = nullptr;
  Identifier* routine = nullptr;
  Identifier* result = nullptr;  // a function's result variable
};

}  // namespace tolvane
