// Large blocks of memory for the record pools and the text store. A store
// takes chunks of growing size: each one twice the last, up to hugeChunk
// bytes, so that a small program takes little memory and a large one few
// chunks. A chunk of hugeChunk bytes is aligned to its size and offered to
// the kernel for huge pages, so that filling it costs one page fault instead
// of hundreds; the memory a store holds stays below twice what it uses.
#pragma once

#include <cstddef>
#include <vector>

namespace tolvane {

constexpr std::size_t hugeChunk = std::size_t{2} << 20;

// A zeroed block of `bytes` bytes for a table that is replaced by a larger
// one as it grows; from hugeChunk / 2 bytes on it is aligned to hugeChunk
// and offered for huge pages, as a chunk is. Throws std::bad_alloc when the
// heap is exhausted; giveTable takes it back (or nil).
std::byte* takeTable(std::size_t bytes);
void giveTable(std::byte* table);

// A store for static storage: its list of chunks is never destroyed.
class ChunkStore {
 public:
  explicit ChunkStore(std::size_t firstBytes) : firstBytes_(firstBytes) {}

  // A fresh chunk of at least `bytes` bytes, as large as the growth allows;
  // its size goes to *size. Throws std::bad_alloc when the heap is exhausted.
  std::byte* take(std::size_t bytes, std::size_t* size);
  // Gives every chunk back to the heap, poisoned parts and all; the next one
  // is of the first size.
  void release();

 private:
  struct Chunk {
    std::byte* start;
    std::size_t size;
    bool huge;
  };
  // Never destroyed, so that no chunk dies with the static objects.
  std::vector<Chunk>& chunks_ = *new std::vector<Chunk>;
  std::size_t firstBytes_;
  std::size_t nextBytes_ = 0;
};

}  // namespace tolvane
