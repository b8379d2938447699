// Large blocks of memory for the record pools and the text store. A store
// takes chunks of growing size: each one twice the last, so that a small
// program takes little memory and a large one few chunks. Once a chunk
// would reach hugeFrom bytes it is a chunk of hugeChunk bytes instead,
// aligned to its size and offered to the kernel for huge pages, so that
// filling it costs one page fault instead of up to 512 (a first touch of
// each small page costs far more than the kernel's clearing of a huge one);
// a store holds at most hugeChunk bytes beyond twice what it uses.
#pragma once

#include <cstddef>
#include <vector>

namespace tolvane {

constexpr std::size_t hugeChunk = std::size_t{2} << 20;
constexpr std::size_t hugeFrom = hugeChunk / 8;

// A zeroed block of `bytes` bytes for a table that is replaced by a larger
// one as it grows; from hugeFrom bytes on it is aligned to hugeChunk
// and offered for huge pages, as a chunk is. Throws std::bad_alloc when the
// heap is exhausted. giveTable takes a table (or nil) back with its size;
// one block of hugeChunk bytes is kept for the next table it can hold.
std::byte* takeTable(std::size_t bytes);
void giveTable(std::byte* table, std::size_t bytes);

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
