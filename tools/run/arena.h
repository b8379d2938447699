// The DOS memory arena: a chain of memory control blocks (MCBs) in emulated
// memory, one paragraph each, in front of every block. Byte 0 is 'M' (more
// follow) or 'Z' (the last), word 1 the owner's PSP segment (0: free), word 3
// the size in paragraphs, bytes 8-15 the owner's name. Allocation is first fit
// and free neighbours are joined when a search passes them, as DOS does.
#pragma once

#include <cstdint>
#include <string_view>

#include "dos_errors.h"
#include "machine.h"

namespace dosrun {

struct Allocation {
  std::uint16_t error = 0;    // 0, or the DOS error code
  std::uint16_t segment = 0;  // the block's first paragraph (after its MCB)
  std::uint16_t largest = 0;  // with kErrNoMemory: the largest block possible
};

class Arena {
 public:
  // One free block from the MCB at `first` up to the paragraph `top`.
  Arena(Machine& m, std::uint16_t first, std::uint16_t top);

  Allocation allocate(std::uint16_t paragraphs, std::uint16_t owner);
  std::uint16_t release(std::uint16_t segment);
  Allocation resize(std::uint16_t segment, std::uint16_t paragraphs);
  void setName(std::uint16_t segment, std::string_view name);
  void setOwner(std::uint16_t segment, std::uint16_t owner);

  std::uint16_t sizeOf(std::uint16_t segment) const;

 private:
  struct Block {
    std::uint16_t mcb;
    char type;
    std::uint16_t owner;
    std::uint16_t size;
  };
  Block read(std::uint16_t mcb) const;
  void write(const Block& b);
  bool valid(const Block& b) const;
  std::uint16_t next(const Block& b) const { return static_cast<std::uint16_t>(b.mcb + b.size + 1); }
  // Joins the free blocks after b into it; false when the chain is broken.
  bool absorbFree(Block& b);
  void split(Block& b, std::uint16_t paragraphs);
  // The block whose MCB precedes `segment`; error set when there is none.
  std::uint16_t find(std::uint16_t segment, Block& found) const;

  Machine& m_;
  std::uint16_t first_;
  std::uint16_t top_;
};

}  // namespace dosrun
