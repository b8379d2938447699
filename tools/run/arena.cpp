#include "arena.h"

#include <algorithm>

namespace dosrun {

Arena::Arena(Machine& m, std::uint16_t first, std::uint16_t top) : m_(m), first_(first), top_(top) {
  write({first, 'Z', 0, static_cast<std::uint16_t>(top - first - 1)});
}

Arena::Block Arena::read(std::uint16_t mcb) const {
  std::uint32_t at = linear(mcb, 0);
  return {mcb, static_cast<char>(m_.byte(at)), m_.word(at + 1), m_.word(at + 3)};
}

void Arena::write(const Block& b) {
  std::uint32_t at = linear(b.mcb, 0);
  m_.setByte(at, static_cast<std::uint8_t>(b.type));
  m_.setWord(at + 1, b.owner);
  m_.setWord(at + 3, b.size);
}

bool Arena::valid(const Block& b) const {
  if (b.type != 'M' && b.type != 'Z') return false;
  std::uint32_t end = std::uint32_t{b.mcb} + b.size + 1;
  return b.type == 'Z' ? end == top_ : end < top_;
}

bool Arena::absorbFree(Block& b) {
  while (b.type == 'M') {
    Block n = read(next(b));
    if (!valid(n)) return false;
    if (n.owner != 0) break;
    b.size = static_cast<std::uint16_t>(b.size + n.size + 1);
    b.type = n.type;
  }
  write(b);
  return true;
}

void Arena::split(Block& b, std::uint16_t paragraphs) {
  if (b.size > paragraphs) {
    Block rest{static_cast<std::uint16_t>(b.mcb + paragraphs + 1), b.type, 0,
               static_cast<std::uint16_t>(b.size - paragraphs - 1)};
    write(rest);
    b.type = 'M';
    b.size = paragraphs;
  }
  write(b);
}

Allocation Arena::allocate(std::uint16_t paragraphs, std::uint16_t owner) {
  Allocation r;
  for (std::uint16_t mcb = first_;;) {
    Block b = read(mcb);
    if (!valid(b)) return {kErrArenaTrashed, 0, 0};
    if (b.owner == 0) {
      if (!absorbFree(b)) return {kErrArenaTrashed, 0, 0};
      if (b.size >= paragraphs) {
        b.owner = owner;
        split(b, paragraphs);
        return {0, static_cast<std::uint16_t>(b.mcb + 1), 0};
      }
      r.largest = std::max(r.largest, b.size);
    }
    if (b.type == 'Z') break;
    mcb = next(b);
  }
  r.error = kErrNoMemory;
  return r;
}

std::uint16_t Arena::find(std::uint16_t segment, Block& found) const {
  for (std::uint16_t mcb = first_;;) {
    Block b = read(mcb);
    if (!valid(b)) return kErrArenaTrashed;
    if (mcb + 1 == segment) {
      found = b;
      return 0;
    }
    if (b.type == 'Z' || mcb >= segment) return kErrBadBlock;
    mcb = next(b);
  }
}

std::uint16_t Arena::release(std::uint16_t segment) {
  Block b{};
  if (std::uint16_t e = find(segment, b)) return e;
  b.owner = 0;
  write(b);
  return 0;
}

Allocation Arena::resize(std::uint16_t segment, std::uint16_t paragraphs) {
  Block b{};
  if (std::uint16_t e = find(segment, b)) return {e, 0, 0};
  std::uint32_t available = b.size;
  for (Block n = b; n.type == 'M';) {
    n = read(next(n));
    if (!valid(n)) return {kErrArenaTrashed, 0, 0};
    if (n.owner != 0) break;
    available += n.size + 1u;
  }
  // As under MS-DOS, a grow that does not fit still takes the free blocks
  // that follow: the block ends as large as it could be made.
  if (paragraphs > b.size && !absorbFree(b)) return {kErrArenaTrashed, 0, 0};
  if (paragraphs > available) return {kErrNoMemory, 0, static_cast<std::uint16_t>(available)};
  split(b, paragraphs);
  return {0, segment, 0};
}

void Arena::setName(std::uint16_t segment, std::string_view name) {
  std::uint32_t at = linear(static_cast<std::uint16_t>(segment - 1), 8);
  for (std::size_t i = 0; i < 8; ++i)
    m_.setByte(at + static_cast<std::uint32_t>(i),
               i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0);
}

void Arena::setOwner(std::uint16_t segment, std::uint16_t owner) {
  m_.setWord(linear(static_cast<std::uint16_t>(segment - 1), 1), owner);
}

std::uint16_t Arena::sizeOf(std::uint16_t segment) const {
  return read(static_cast<std::uint16_t>(segment - 1)).size;
}

}  // namespace dosrun
