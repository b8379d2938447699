#include "records/held_texts.h"

#include <sanitizer/asan_interface.h>

#include <array>

#include "records/chunks.h"

namespace tolvane {

namespace {

// Blocks are whole granules, so that every block is aligned for the spare
// list's link and a spare block of one size serves every text of that size.
constexpr std::size_t granule = 8;
constexpr std::size_t firstChunkBytes = 32 * 1024;

std::size_t granulesOf(std::size_t n) { return (n + granule - 1) / granule; }

struct SpareBlock {
  SpareBlock* next;
};
static_assert(sizeof(SpareBlock) <= granule, "a spare block holds its link");

// Spare blocks by their number of granules.
std::array<SpareBlock*, largestTextBlock / granule + 1> spares{};

ChunkStore chunks{firstChunkBytes};
std::byte* chunkNext = nullptr;
std::size_t chunkLeft = 0;

// A fresh chunk, poisoned until its blocks are carved.
[[gnu::noinline]] void takeChunk() {
  chunkNext = chunks.take(largestTextBlock, &chunkLeft);
  ASAN_POISON_MEMORY_REGION(chunkNext, chunkLeft);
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
  chunks.release();
  spares.fill(nullptr);
  chunkNext = nullptr;
  chunkLeft = 0;
}

}  // namespace tolvane
