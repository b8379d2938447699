#include "symbols/name_index.h"

#include <cstdint>

#include "hostio/counted_string.h"
#include "records/chunks.h"
#include "symbols/names.h"
#include "symbols/symtab.h"

namespace tolvane {

namespace {

// One slot per name: its newest entry, from which the `shadowed` links lead
// to the older entries of the same name, and the hash of the name, so that
// probing past the slots of other names reads no entry.
struct IndexSlot {
  Identifier* newest = nullptr;
  std::uint32_t hash = 0;
};
constexpr std::size_t firstIndexSize = 1024;  // a power of two

// Open addressing with linear probing, at most half full; the slots are
// taken as zero bytes, which is an empty slot.
IndexSlot* nameIndex = nullptr;
std::size_t indexSize = 0;
std::size_t namesIndexed = 0;

// FNV-1a over the bytes, then mixed so that the low bits, which choose the
// slot, depend on every byte.
std::uint32_t indexHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char ch : name) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  return h ^ (h >> 13);
}

std::size_t slotMask() { return indexSize - 1; }

// The slot of the name, or the empty slot where it would go.
std::size_t slotOf(std::string_view name, std::uint32_t hash) {
  std::size_t i = hash & slotMask();
  while (nameIndex[i].newest != nullptr && (nameIndex[i].hash != hash || !sameText(nameOf(nameIndex[i].newest), name))) {
    i = (i + 1) & slotMask();
  }
  return i;
}

IndexSlot* takeSlots(std::size_t count) {
  return reinterpret_cast<IndexSlot*>(takeTable(count * sizeof(IndexSlot)));
}

void growIndex() {
  IndexSlot* old = nameIndex;
  std::size_t oldSize = indexSize;
  indexSize = oldSize == 0 ? firstIndexSize : oldSize * 2;
  nameIndex = takeSlots(indexSize);
  for (std::size_t k = 0; k < oldSize; ++k) {
    if (old[k].newest == nullptr) continue;
    std::size_t i = old[k].hash & slotMask();
    while (nameIndex[i].newest != nullptr) i = (i + 1) & slotMask();
    nameIndex[i] = old[k];
  }
  giveTable(reinterpret_cast<std::byte*>(old), oldSize * sizeof(IndexSlot));
}

// Empties the slot; a later slot of the same run whose home is not between
// the hole and itself moves into the hole, so that every name stays
// reachable from its home slot.
void eraseSlot(std::size_t hole) {
  for (std::size_t j = (hole + 1) & slotMask(); nameIndex[j].newest != nullptr; j = (j + 1) & slotMask()) {
    std::size_t home = nameIndex[j].hash & slotMask();
    if (((j - home) & slotMask()) >= ((j - hole) & slotMask())) {
      nameIndex[hole] = nameIndex[j];
      hole = j;
    }
  }
  nameIndex[hole] = IndexSlot{};
  --namesIndexed;
}

Identifier* indexIdentifier(Identifier* ident) {
  if ((namesIndexed + 1) * 2 > indexSize) growIndex();
  std::string_view name = nameOf(ident);
  ident->nameHash = indexHash(name);
  IndexSlot& slot = nameIndex[slotOf(name, ident->nameHash)];
  if (slot.newest == nullptr) {
    ++namesIndexed;
    slot.hash = ident->nameHash;
  }
  ident->shadowed = slot.newest;
  slot.newest = ident;
  return ident->shadowed;
}

// The slot of an indexed identifier's name. A closing scope takes the
// newest entries first, so the slot most often holds the identifier itself
// and no name is compared.
std::size_t slotOfEntry(const Identifier* ident) {
  std::size_t i = ident->nameHash & slotMask();
  while (nameIndex[i].newest != ident &&
         (nameIndex[i].hash != ident->nameHash || !sameText(nameOf(nameIndex[i].newest), nameOf(ident)))) {
    i = (i + 1) & slotMask();
  }
  return i;
}

// A name has few entries (shadowed or declared twice), so the walk from the
// newest is short.
void unindexIdentifier(Identifier* ident) {
  std::size_t i = slotOfEntry(ident);
  Identifier** link = &nameIndex[i].newest;
  while (*link != ident) link = &(*link)->shadowed;
  *link = ident->shadowed;
  if (nameIndex[i].newest == nullptr) eraseSlot(i);
}

}  // namespace

void clearHashTable() {
  hashTable.fill(nullptr);
  giveTable(reinterpret_cast<std::byte*>(nameIndex), indexSize * sizeof(IndexSlot));
  nameIndex = nullptr;
  indexSize = 0;
  namesIndexed = 0;
}

Identifier* newestNamed(std::string_view name) {
  if (indexSize == 0) return nullptr;
  return nameIndex[slotOf(name, indexHash(name))].newest;
}

Identifier* linkIdentifier(Identifier* ident) {
  ident->hashNext = hashTable[ident->hash];
  hashTable[ident->hash] = ident;
  return indexIdentifier(ident);
}

// A closing scope takes its newest entries first, so the identifier is near
// the head of its bucket.
void unlinkIdentifier(Identifier* ident) {
  Identifier** link = &hashTable[ident->hash];
  while (*link != nullptr && *link != ident) link = &(*link)->hashNext;
  if (*link != ident) return;
  *link = ident->hashNext;
  unindexIdentifier(ident);
}

}  // namespace tolvane
