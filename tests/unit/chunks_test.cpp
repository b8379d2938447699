// The chunk store behind the record pools and the text store: chunks that
// double from the first size, a request larger than the next size, the
// huge chunks aligned to their size once the next size reaches hugeFrom,
// and the first size again after release; and the zeroed tables.
#include <gtest/gtest.h>

#include <cstdint>

#include "records/chunks.h"

namespace tolvane {
namespace {

TEST(ChunkStore, ChunksDoubleUpToAlignedHugeChunksAndStartAgainAfterRelease) {
  static_assert(hugeFrom == 256 * 1024);
  static ChunkStore store{32 * 1024};
  std::size_t size = 0;
  ASSERT_NE(store.take(16, &size), nullptr);
  EXPECT_EQ(size, 32u * 1024);
  store.take(16, &size);
  EXPECT_EQ(size, 64u * 1024);
  store.take(200 * 1024, &size);
  EXPECT_EQ(size, 200u * 1024) << "a request above the next size is served whole";
  for (int k = 0; k < 3; ++k) {
    std::byte* huge = store.take(16, &size);
    EXPECT_EQ(size, hugeChunk) << k;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(huge) % hugeChunk, 0u) << k;
    huge[0] = huge[hugeChunk - 1] = std::byte{1};  // the whole chunk is usable
  }
  store.release();
  store.take(16, &size);
  EXPECT_EQ(size, 32u * 1024);
  store.release();
}

TEST(ChunkStore, TablesAreZeroedAndLargeOnesAlignedToHugeChunks) {
  for (std::size_t bytes : {std::size_t{4096}, hugeFrom - 8, hugeFrom, hugeChunk + 8}) {
    std::byte* table = takeTable(bytes);
    ASSERT_NE(table, nullptr) << bytes;
    if (bytes >= hugeFrom) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(table) % hugeChunk, 0u) << bytes;
    }
    std::size_t nonZero = 0;
    for (std::size_t i = 0; i < bytes; ++i) nonZero += table[i] != std::byte{0};
    EXPECT_EQ(nonZero, 0u) << bytes;
    table[bytes - 1] = std::byte{1};  // the whole table is usable
    giveTable(table, bytes);
  }
  giveTable(nullptr, 0);
}

TEST(ChunkStore, AHugeTableGivenBackServesTheNextOneZeroed) {
  std::byte* first = takeTable(hugeFrom);
  first[0] = first[hugeFrom - 1] = std::byte{1};
  giveTable(first, hugeFrom);
  std::byte* next = takeTable(hugeChunk);
  EXPECT_EQ(next, first);
  EXPECT_EQ(next[0], std::byte{0});
  EXPECT_EQ(next[hugeFrom - 1], std::byte{0});
  next[hugeChunk - 1] = std::byte{1};
  giveTable(next, hugeChunk);
}

}  // namespace
}  // namespace tolvane
