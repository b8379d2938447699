#include "records/held_texts.h"

#include <sanitizer/asan_interface.h>

#include <array>
#include <memory>
#include <vector>

namespace tolvane {

namespace {

// Blocks are whole granules, so that every block is aligned for the spare
// list's link and a spare block of one size serves every text of that size.
constexpr std::size_t granule = 8;
constexpr std::size_t chunkBytes = 32 * 1024;

std::size_t granulesOf(std::size_t n) { return (n + granule - 1) / granule; }

struct SpareBlock {
  SpareBlock* next;
};
static_assert(sizeof(SpareBlock) <= granule, "a spare block holds its link");

// Spare blocks by their number of granules.
std::array<SpareBlock*, largestTextBlock / granule + 1> spares{};

std::byte* chunkNext = nullptr;
std::size_t chunkLeft = 0;

// Never destroyed, so that no text dies with the static objects.
std::vector<std::unique_ptr<std::byte[]>>& chunks() {
  static auto* all = new std::vector<std::unique_ptr<std::byte[]>>;
  return *all;
}

// A fresh chunk, poisoned until its blocks are carved.
[[gnu::noinline]] void takeChunk() {
  chunks().push_back(std::make_unique<std::byte[]>(chunkBytes));
  chunkNext = chunks().back().get();
  chunkLeft = chunkBytes;
  ASAN_POISON_MEMORY_REGION(chunkNext, chunkBytes);
}

void* carveFromChunk(std::size_t bytes) {
  if (chunkLeft < bytes) takeChunk();
  std::byte* block = chunkNext;
  chunkNext += bytes;
  chunkLeft -= bytes;
  return block;
}

}  // namespace

void* carveTextBlock(std::size_t n) {
  std::size_t g = granulesOf(n);
  void* block = spares[g];
  if (block != nullptr) {
    ASAN_UNPOISON_MEMORY_REGION(block, sizeof(SpareBlock));
    spares[g] = spares[g]->next;
    ASAN_POISON_MEMORY_REGION(block, sizeof(SpareBlock));
  } else {
    block = carveFromChunk(g * granule);
  }
  ASAN_UNPOISON_MEMORY_REGION(block, n);
  return block;
}

void returnTextBlock(void* block, std::size_t n) {
  std::size_t g = granulesOf(n);
  ASAN_UNPOISON_MEMORY_REGION(block, sizeof(SpareBlock));
  spares[g] = new (block) SpareBlock{spares[g]};
  ASAN_POISON_MEMORY_REGION(block, g * granule);
}

void releaseHeldTexts() {
  for (const auto& chunk : chunks()) ASAN_UNPOISON_MEMORY_REGION(chunk.get(), chunkBytes);
  chunks().clear();
  chunks().shrink_to_fit();
  spares.fill(nullptr);
  chunkNext = nullptr;
  chunkLeft = 0;
}

}  // namespace tolvane
