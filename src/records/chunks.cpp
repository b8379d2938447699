#include "records/chunks.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace tolvane {

namespace {

// `bytes` is a multiple of hugeChunk.
std::byte* hugeBlock(std::size_t bytes) {
  void* start = std::aligned_alloc(hugeChunk, bytes);
  if (start == nullptr) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  madvise(start, bytes, MADV_HUGEPAGE);  // a hint: without huge pages the block works the same
#endif
  return static_cast<std::byte*>(start);
}

// A table block of hugeChunk bytes given back, kept for the next table of
// up to that size: a table that doubles from hugeFrom to hugeChunk bytes
// then fills two huge pages instead of four.
std::byte* spareTable = nullptr;

bool inOneHugeChunk(std::size_t bytes) { return bytes >= hugeFrom && bytes <= hugeChunk; }

}  // namespace

std::byte* takeTable(std::size_t bytes) {
  if (bytes < hugeFrom) {
    void* start = std::calloc(bytes, 1);
    if (start == nullptr) throw std::bad_alloc();
    return static_cast<std::byte*>(start);
  }
  std::byte* start = nullptr;
  if (inOneHugeChunk(bytes) && spareTable != nullptr) std::swap(start, spareTable);
  else start = hugeBlock((bytes + hugeChunk - 1) / hugeChunk * hugeChunk);
  std::memset(start, 0, bytes);
  return start;
}

void giveTable(std::byte* table, std::size_t bytes) {
  if (inOneHugeChunk(bytes) && spareTable == nullptr) spareTable = table;
  else std::free(table);
}

std::byte* ChunkStore::take(std::size_t bytes, std::size_t* size) {
  if (nextBytes_ == 0) nextBytes_ = firstBytes_;
  std::size_t n = nextBytes_ < bytes ? bytes : nextBytes_;
  bool huge = n >= hugeFrom && bytes <= hugeChunk;
  if (huge) n = hugeChunk;
  chunks_.reserve(chunks_.size() + 1);
  std::byte* start = huge ? hugeBlock(hugeChunk) : static_cast<std::byte*>(::operator new(n));
  chunks_.push_back({start, n, huge});
  if (nextBytes_ < hugeChunk) nextBytes_ *= 2;
  *size = n;
  return start;
}

void ChunkStore::release() {
  for (const Chunk& chunk : chunks_) {
    ASAN_UNPOISON_MEMORY_REGION(chunk.start, chunk.size);
    if (chunk.huge) std::free(chunk.start);
    else ::operator delete(chunk.start);
  }
  chunks_.clear();
  chunks_.shrink_to_fit();
  nextBytes_ = 0;
}

}  // namespace tolvane
