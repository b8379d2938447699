#include "symbols/name_index.h"

#include <cstdint>
#include <vector>

#include "hostio/counted_string.h"
#include "symbols/names.h"
#include "symbols/symtab.h"

namespace tolvane {

namespace {

// One name: its newest entry, from which the `shadowed` links lead to the
// older entries of the same name, and the name's hash.
struct IndexSlot {
  Identifier* newest = nullptr;
  std::uint32_t hash = 0;
};

constexpr std::size_t firstIndexSize = 1024;  // a power of two

// Open addressing with linear probing, at most half full.
std::vector<IndexSlot> nameIndex;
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

std::size_t slotMask() { return nameIndex.size() - 1; }

// The slot of the name, or the empty slot where it would go.
std::size_t slotOf(std::string_view name, std::uint32_t hash) {
  std::size_t i = hash & slotMask();
  while (nameIndex[i].newest != nullptr &&
         (nameIndex[i].hash != hash || !sameText(nameOf(nameIndex[i].newest), name))) {
    i = (i + 1) & slotMask();
  }
  return i;
}

void growIndex() {
  std::vector<IndexSlot> old(nameIndex.empty() ? firstIndexSize : nameIndex.size() * 2);
  old.swap(nameIndex);
  for (const IndexSlot& slot : old) {
    if (slot.newest == nullptr) continue;
    std::size_t i = slot.hash & slotMask();
    while (nameIndex[i].newest != nullptr) i = (i + 1) & slotMask();
    nameIndex[i] = slot;
  }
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

void indexIdentifier(Identifier* ident) {
  if ((namesIndexed + 1) * 2 > nameIndex.size()) growIndex();
  std::string_view name = nameOf(ident);
  std::uint32_t hash = indexHash(name);
  IndexSlot& slot = nameIndex[slotOf(name, hash)];
  ident->shadowed = slot.newest;
  if (slot.newest == nullptr) {
    slot.hash = hash;
    ++namesIndexed;
  }
  slot.newest = ident;
}

// A name has few entries (shadowed or declared twice), so the walk from the
// newest is short.
void unindexIdentifier(Identifier* ident) {
  std::string_view name = nameOf(ident);
  std::size_t i = slotOf(name, indexHash(name));
  Identifier** link = &nameIndex[i].newest;
  while (*link != ident) link = &(*link)->shadowed;
  *link = ident->shadowed;
  if (nameIndex[i].newest == nullptr) eraseSlot(i);
}

}  // namespace

void clearHashTable() {
  hashTable.fill(nullptr);
  std::vector<IndexSlot>().swap(nameIndex);
  namesIndexed = 0;
}

Identifier* newestNamed(std::string_view name) {
  if (nameIndex.empty()) return nullptr;
  return nameIndex[slotOf(name, indexHash(name))].newest;
}

void linkIdentifier(Identifier* ident) {
  ident->hashNext = hashTable[ident->hash];
  hashTable[ident->hash] = ident;
  indexIdentifier(ident);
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
