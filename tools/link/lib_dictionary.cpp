#include "lib_dictionary.h"

#include "link_error.h"

namespace tlink {

namespace {

constexpr std::size_t buckets = 37;
constexpr std::size_t freeSpaceByte = buckets;  // word offset of the free space, FFh when full
constexpr std::uint8_t blockFull = 0xFF;

struct Hash {
  std::uint16_t block, blockStep, bucket, bucketStep;
};

std::uint16_t rotl(std::uint16_t x, int n) { return static_cast<std::uint16_t>((x << n) | (x >> (16 - n))); }
std::uint16_t rotr(std::uint16_t x, int n) { return static_cast<std::uint16_t>((x >> n) | (x << (16 - n))); }

// The LIB hash: the name is scanned from both ends at once, every character
// folded to lower case by or-ing in a blank.
Hash hashName(std::string_view name, std::uint16_t blocks) {
  std::size_t len = name.size();
  std::uint16_t blockX = static_cast<std::uint16_t>(len | 0x20), bucketD = blockX;
  std::uint16_t blockD = 0, bucketX = 0;
  std::size_t front = 0, back = len;
  while (len > 0) {
    std::uint16_t c = static_cast<std::uint8_t>(name[--back]) | 0x20;
    bucketX = rotr(bucketX, 2) ^ c;
    blockD = rotl(blockD, 2) ^ c;
    if (--len == 0) break;
    c = static_cast<std::uint8_t>(name[front++]) | 0x20;
    blockX = rotl(blockX, 2) ^ c;
    bucketD = rotr(bucketD, 2) ^ c;
  }
  Hash h;
  h.block = static_cast<std::uint16_t>(blockX % blocks);
  h.blockStep = static_cast<std::uint16_t>(std::max(blockD % blocks, 1));
  h.bucket = static_cast<std::uint16_t>(bucketX % buckets);
  h.bucketStep = static_cast<std::uint16_t>(std::max<int>(bucketD % buckets, 1));
  return h;
}

bool sameName(std::string_view a, std::span<const std::uint8_t> b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if ((static_cast<std::uint8_t>(a[i]) | 0x20) != (b[i] | 0x20)) return false;
  return true;
}

// Places one entry into the block, or returns false when the block has no
// free bucket on the entry's probe sequence or no room for it.
bool placeInBlock(std::uint8_t* block, const Hash& h, const DictionaryEntry& e) {
  if (block[freeSpaceByte] == blockFull) return false;
  std::size_t at = block[freeSpaceByte] * 2u, size = (1 + e.name.size() + 2 + 1) & ~std::size_t{1};
  for (std::size_t i = 0, b = h.bucket; i < buckets; ++i, b = (b + h.bucketStep) % buckets) {
    if (block[b] != 0) continue;
    if (at + size > dictionaryBlockSize) break;
    block[b] = static_cast<std::uint8_t>(at / 2);
    block[at] = static_cast<std::uint8_t>(e.name.size());
    std::copy(e.name.begin(), e.name.end(), block + at + 1);
    block[at + 1 + e.name.size()] = static_cast<std::uint8_t>(e.page);
    block[at + 2 + e.name.size()] = static_cast<std::uint8_t>(e.page >> 8);
    at += size;
    block[freeSpaceByte] = at >= dictionaryBlockSize ? blockFull : static_cast<std::uint8_t>(at / 2);
    return true;
  }
  block[freeSpaceByte] = blockFull;
  return false;
}

bool tryBuild(const std::vector<DictionaryEntry>& entries, std::uint16_t blocks,
              std::vector<std::uint8_t>& dict) {
  dict.assign(blocks * dictionaryBlockSize, 0);
  for (std::uint16_t i = 0; i < blocks; ++i) dict[i * dictionaryBlockSize + freeSpaceByte] = (buckets + 1) / 2;
  for (const DictionaryEntry& e : entries) {
    Hash h = hashName(e.name, blocks);
    bool placed = false;
    for (std::uint16_t i = 0, b = h.block; i < blocks && !placed; ++i, b = static_cast<std::uint16_t>((b + h.blockStep) % blocks))
      placed = placeInBlock(dict.data() + b * dictionaryBlockSize, h, e);
    if (!placed) return false;
  }
  return true;
}

bool isPrime(unsigned n) {
  for (unsigned d = 2; d * d <= n; ++d)
    if (n % d == 0) return false;
  return n >= 2;
}

}  // namespace

std::optional<std::uint16_t> findInDictionary(std::span<const std::uint8_t> dictionary,
                                              std::uint16_t blocks, std::string_view name) {
  if (blocks == 0 || dictionary.size() < blocks * dictionaryBlockSize || name.size() > 255) return {};
  Hash h = hashName(name, blocks);
  for (std::uint16_t i = 0, b = h.block; i < blocks; ++i, b = static_cast<std::uint16_t>((b + h.blockStep) % blocks)) {
    auto block = dictionary.subspan(b * dictionaryBlockSize, dictionaryBlockSize);
    for (std::size_t j = 0, k = h.bucket; j < buckets; ++j, k = (k + h.bucketStep) % buckets) {
      std::size_t at = block[k] * 2u;
      if (at == 0) {
        if (block[freeSpaceByte] != blockFull) return {};
        break;
      }
      if (at + 1 > dictionaryBlockSize || at + 1 + block[at] + 2 > dictionaryBlockSize) continue;
      if (sameName(name, block.subspan(at + 1, block[at])))
        return static_cast<std::uint16_t>(block[at + 1 + block[at]] | (block[at + 2 + block[at]] << 8));
    }
  }
  return {};
}

std::vector<std::uint8_t> buildDictionary(const std::vector<DictionaryEntry>& entries) {
  std::size_t bytes = 0;
  for (const DictionaryEntry& e : entries) bytes += e.name.size() + 4;
  unsigned blocks = static_cast<unsigned>(bytes / (dictionaryBlockSize - buckets - 1) + 2);
  std::vector<std::uint8_t> dict;
  for (; blocks < 0x8000; ++blocks)
    if (isPrime(blocks) && tryBuild(entries, static_cast<std::uint16_t>(blocks), dict)) return dict;
  fail("too many public names for a library dictionary");
}

}  // namespace tlink
