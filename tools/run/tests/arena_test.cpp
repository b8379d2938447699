// The memory arena: first fit, joining free neighbours, failed requests that
// leave the chain as it was, and a broken chain noticed.
#include "arena.h"

#include <gtest/gtest.h>

namespace dosrun {
namespace {

constexpr std::uint16_t kFirst = 0x1000, kTop = 0x2000, kOwner = 0x0800;

class ArenaTest : public ::testing::Test {
 protected:
  Machine m;
  Arena arena{m, kFirst, kTop};
  std::uint16_t take(std::uint16_t paras) {
    Allocation a = arena.allocate(paras, kOwner);
    EXPECT_EQ(a.error, 0);
    return a.segment;
  }
};

TEST_F(ArenaTest, FirstFitSplitsAndReusesFreedBlocks) {
  std::uint16_t a = take(0x100), b = take(0x100);
  EXPECT_EQ(a, kFirst + 1);
  EXPECT_EQ(b, a + 0x101);
  EXPECT_EQ(m.byte(linear(a - 1, 0)), 'M');
  EXPECT_EQ(m.word(linear(a - 1, 1)), kOwner);
  EXPECT_EQ(arena.release(a), 0);
  EXPECT_EQ(take(0x80), a);      // the hole is found first
  EXPECT_EQ(take(0x7F), a + 0x81);  // the rest of the hole, to the paragraph
  EXPECT_EQ(take(0x10), b + 0x101);
}

TEST_F(ArenaTest, FreeNeighboursAreJoinedForALargerRequest) {
  std::uint16_t a = take(0x100), b = take(0x100), c = take(0x100);
  ASSERT_EQ(arena.release(a), 0);
  ASSERT_EQ(arena.release(b), 0);
  EXPECT_EQ(take(0x201), a);  // a, b and b's MCB make 201h paragraphs
  EXPECT_EQ(arena.sizeOf(c), 0x100);
}

TEST_F(ArenaTest, TooLargeRequestsReportTheLargest) {
  std::uint16_t a = take(0x100);
  take(0x100);
  Allocation big = arena.allocate(0xFFFF, kOwner);
  EXPECT_EQ(big.error, kErrNoMemory);
  EXPECT_EQ(big.largest, kTop - kFirst - 1 - 2 * 0x101);
  ASSERT_EQ(arena.release(a), 0);
  Allocation grow = arena.resize(take(0x10), 0x101);  // 10h, its MCB and the EFh after it
  EXPECT_EQ(grow.error, kErrNoMemory);
  EXPECT_EQ(grow.largest, 0x100);
  // A failed allocation changes nothing; a failed resize, as under MS-DOS,
  // leaves the block as large as it could grow, so the hole is gone.
  EXPECT_EQ(arena.sizeOf(a), 0x100);
  EXPECT_EQ(m.byte(linear(a - 1, 0)), 'M');
  EXPECT_EQ(take(0x10), a + 0x101 + 0x101);  // the first fit lies after the other block
}

TEST_F(ArenaTest, ResizeGrowsIntoFreeSpaceAndShrinks) {
  std::uint16_t a = take(0x100);
  EXPECT_EQ(arena.resize(a, 0x400).error, 0);
  EXPECT_EQ(arena.sizeOf(a), 0x400);
  EXPECT_EQ(arena.resize(a, 0x10).error, 0);
  EXPECT_EQ(take(0x20), a + 0x11);
}

TEST_F(ArenaTest, BadBlocksAndABrokenChain) {
  std::uint16_t a = take(0x100);
  EXPECT_EQ(arena.release(a + 1), kErrBadBlock);
  EXPECT_EQ(arena.resize(a + 0x200, 1).error, kErrBadBlock);
  m.setByte(linear(a - 1, 0), 'X');
  EXPECT_EQ(arena.allocate(1, kOwner).error, kErrArenaTrashed);
  EXPECT_EQ(arena.release(a), kErrArenaTrashed);
}

}  // namespace
}  // namespace dosrun
