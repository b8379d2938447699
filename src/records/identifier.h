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
// them and share their memory, so that an entry takes the room of its own
// class only; newIdentifier clears them all, however the pool's record was
// used, and a constant's value to Constant{}.
struct Identifier {
  // Written out: the class parts' union holds a Constant, whose constructor
  // leaves the implicit one undefined.
  constexpr Identifier() {}

  IdentName* name = nullptr;  // heap copy of the upper-case spelling
  Structure* type = nullptr;
  Identifier* hashNext = nullptr;
  Identifier* shadowed = nullptr;  // next older entered identifier of the same name
  Identifier* next = nullptr;
  std::uint32_t nameHash = 0;  // the name index's hash of the name, set when it is entered
  std::int16_t level = 0;
  std::int16_t hash = 0;
  std::int16_t labelNo = 0;
  std::int16_t address = 0;
  std::uint8_t area = areaPrivate;
  bool used = false;
  bool formal = false;
  IdClass idClass = IdClass::variable;

  union {
    std::uint64_t cleared[3] = {};  // every class's part, as zero bytes
    // variable: a structured value parameter whose copy has its place in
    // the frame (address), the slot its far address arrives in; 0 before
    std::int16_t argumentSlot;
    // label
    struct {
      std::int16_t depth;
      std::uint8_t state;  // 0 declared, 1 jumped to, 2 placed, 3 placed and left
    };
    // constant
    Constant value;
    // field
    struct {
      std::int16_t offset;
      std::uint8_t treeHeight;  // levels of the subtree this field heads
      Identifier* left;
      Identifier* right;
    };
    // procedure, function, unit, program
    struct {
      Identifier* params;
      std::int16_t paramSize;
      std::uint8_t userRoutine;  // 0 standard, 1 declared in Pascal
      std::uint8_t key;          // standard routines: which one
      bool forward;              // user routines: body not yet compiled
      bool externalDirective;
    };
  };
};
static_assert(sizeof(Constant) <= sizeof(Identifier::cleared), "clearing covers a constant's value");

struct RoutineLink {
  RoutineLink* next = nullptr;
  Identifier* routine = nullptr;
  Identifier* result = nullptr;  // a function's result variable
};

}  // namespace tolvane
