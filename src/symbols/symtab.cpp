#include "symbols/symtab.h"

#include "diagnostics/report.h"
#include "pools/pools.h"
#include "records/evaltree.h"
#include "records/held_texts.h"
#include "symbols/name_index.h"
#include "symbols/names.h"

namespace tolvane {

std::array<Identifier*, hashSize> hashTable;
std::int16_t currentLevel = 0;
Identifier* currentRoutine = nullptr;
std::uint8_t currentArea = areaPrivate;
Identifier* scopeIdents = nullptr;
Identifier* scopeLabels = nullptr;
RoutineLink* routineStack = nullptr;
WithLink* withStack = nullptr;
WithLink* lastWithHit = nullptr;

namespace {

// The field of that name in the innermost WITH record that has one.
Identifier* findWithField(std::string_view name) {
  for (WithLink* w = withStack; w != nullptr; w = w->next) {
    if (Identifier* field = findField(name, w->fields)) {
      lastWithHit = w;
      return field;
    }
  }
  return nullptr;
}

// Copied over an identifier from the pool, as newEvalTree's cleared node is.
constexpr Identifier clearedIdentifier{};

}  // namespace

void initSymbolTable() {
  clearHashTable();
  scopeIdents = nullptr;
  scopeLabels = nullptr;
  withStack = nullptr;
  lastWithHit = nullptr;
  routineStack = nullptr;
  currentRoutine = nullptr;
}

int hashName(std::string_view name) {
  std::uint16_t h = 0;
  for (char ch : name) h = static_cast<std::uint16_t>((h + static_cast<unsigned char>(ch)) * 29u);
  return (h & 32767) % hashSize;
}

Identifier* newIdentifier(std::string_view name, IdClass idClass, Structure* type) {
  IdentName* copy = onHeap([name] { return holdText<IdentName>(name); });
  Identifier* ident = allocIdentifier();
  *ident = clearedIdentifier;
  ident->name = copy;
  ident->idClass = idClass;
  ident->type = type;
  ident->area = currentArea;
  if (idClass == IdClass::constant) ident->value = Constant{};
  return ident;
}

Identifier* newScopeIdentifier(std::string_view name, IdClass idClass, Structure* type) {
  Identifier* ident = newIdentifier(name, idClass, type);
  ident->next = scopeIdents;
  scopeIdents = ident;
  return ident;
}

Identifier* newRoutineIdentifier(std::string_view name, IdClass idClass, bool onScope) {
  Identifier* ident = onScope ? newScopeIdentifier(name, idClass, nullptr) : newIdentifier(name, idClass, nullptr);
  ident->userRoutine = 1;
  return ident;
}

// Chains are ordered by non-increasing level, so the bucket holds an entry
// of the name at this level or above exactly when the newest one of the name
// is at this level or above.
void enterIdentifier(Identifier* ident) {
  std::string_view name = nameOf(ident);
  ident->hash = static_cast<std::int16_t>(hashName(name));
  ident->level = currentLevel;
  Identifier* earlier = linkIdentifier(ident);
  if (earlier != nullptr && earlier->level >= currentLevel) errorWithText(4, name, syntaxError);
}

Identifier* lookupIdentifier(std::string_view name, int severity) {
  name = identKey(name);
  if (Identifier* field = findWithField(name)) return field;
  if (Identifier* ident = newestNamed(name)) return ident;
  errorWithText(3, name, severity);
  return nullptr;
}

Identifier* lookupLocal(std::string_view name) {
  Identifier* ident = newestNamed(identKey(name));
  return ident != nullptr && ident->level == currentLevel ? ident : nullptr;
}

Structure* lookupTypeName(std::string_view name) {
  Identifier* ident = lookupIdentifier(name, fatal);
  if (ident == nullptr) return nullptr;
  if (ident->idClass != IdClass::type) errorExpected("type name", fatal);
  return ident->type;
}

}  // namespace tolvane
