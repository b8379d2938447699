#include "text_hash.h"

namespace tolvane::build {

namespace {

constexpr std::uint64_t k1 = 0x9E3779B97F4A7C15ull, k2 = 0xC2B2AE3D27D4EB4Full;

std::uint64_t rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

std::uint64_t round(std::uint64_t state, std::uint64_t word) { return rotl(state ^ (word * k1), 31) * k2; }

// The final mix of MurmurHash3: every input bit reaches every output bit.
std::uint64_t mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 33);
}

}  // namespace

// Eight bytes make one word; the length goes in last, so that texts that
// differ only in trailing zero bytes differ.
void TextHash::add(char byte) {
  word_ |= std::uint64_t{static_cast<unsigned char>(byte)} << (8 * (length_ % 8));
  if (++length_ % 8 != 0) return;
  state_ = round(state_, word_);
  word_ = 0;
}

void TextHash::addValue(std::uint64_t value) {
  for (int i = 0; i < 8; ++i) add(static_cast<char>(value >> (8 * i)));
}

std::uint64_t TextHash::value() const {
  std::uint64_t h = length_ % 8 != 0 ? round(state_, word_) : state_;
  return mix(h ^ length_);
}

}  // namespace tolvane::build
