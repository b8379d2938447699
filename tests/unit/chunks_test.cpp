// The chunk store behind the record pools and the text store: chunks that
// double from the first size, a request larger than the next size, the
// huge chunks aligned to their size, and the first size again after release.
#include <gtest/gtest.h>

#include <cstdint>

#include "records/chunks.h"

namespace tolvane {
namespace {

TEST(ChunkStore, ChunksDoubleUpToAlignedHugeChunksAndStartAgainAfterRelease) {
  static ChunkStore store{64 * 1024};
  std::size_t size = 0;
  ASSERT_NE(store.take(16, &size), nullptr);
  EXPECT_EQ(size, 64u * 1024);
  store.take(16, &size);
  EXPECT_EQ(size, 128u * 1024);
  store.take(300 * 1024, &size);
  EXPECT_EQ(size, 300u * 1024) << "a request above the next size is served whole";
  store.take(16, &size);
  EXPECT_EQ(size, 512u * 1024);
  for (int k = 0; k < 3; ++k) {
    std::byte* huge = store.take(16, &size);
    EXPECT_EQ(size, hugeChunk) << k;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(huge) % hugeChunk, 0u) << k;
    huge[0] = huge[hugeChunk - 1] = std::byte{1};  // the whole chunk is usable
  }
  store.release();
  store.take(16, &size);
  EXPECT_EQ(size, 64u * 1024);
  store.release();
}

}  // namespace
}  // namespace tolvane
