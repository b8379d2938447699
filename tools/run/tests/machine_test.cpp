// Strings read out of emulated memory for the DOS services: where they end,
// and how their offset and the megabyte wrap.
#include "machine.h"

#include <gtest/gtest.h>

#include <string>

namespace dosrun {
namespace {

struct StringCase {
  const char* what;
  std::uint16_t seg, off;
  std::size_t limit;
  std::string expected;
};

class ReadString : public ::testing::TestWithParam<StringCase> {};

TEST_P(ReadString, EndsAtTheTerminatorOrTheLimit) {
  Machine m;
  // "abc$" at 1000:0100, "wx" at 1000:FFFE and "yz$" at 1000:0000 (the offset
  // wraps), "pq" at FFFF:000E, the last bytes of the megabyte, and "rs$"
  // after them at 0000:0000.
  auto put = [&m](std::uint16_t seg, std::uint16_t off, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i)
      m.setByte(linear(seg, static_cast<std::uint16_t>(off + i)), static_cast<std::uint8_t>(text[i]));
  };
  put(0x1000, 0x0100, "abc$");
  put(0x1000, 0xFFFE, "wx");
  put(0x1000, 0x0000, "yz$");
  put(0xFFFF, 0x000E, "pq");
  put(0x0000, 0x0000, "rs$");
  const StringCase& c = GetParam();
  EXPECT_EQ(m.readString(c.seg, c.off, '$', c.limit), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadString,
    ::testing::Values(StringCase{"ends at the terminator", 0x1000, 0x0100, 0xFFFF, "abc"},
                      StringCase{"cut at the limit", 0x1000, 0x0100, 2, "ab"},
                      StringCase{"limit on the terminator", 0x1000, 0x0100, 3, "abc"},
                      StringCase{"offset wraps in the segment", 0x1000, 0xFFFE, 0xFFFF, "wxyz"},
                      StringCase{"megabyte wraps", 0xFFFF, 0x000E, 0xFFFF, "pqrs"},
                      StringCase{"terminator first", 0x1000, 0x0103, 10, ""}));

TEST(ReadString, NoTerminatorReadsTheWholeSegmentOnce) {
  Machine m;
  for (std::uint32_t i = 0; i < 0x10000; ++i) m.setByte(linear(0x2000, 0) + i, 'x');
  m.setByte(linear(0x2000, 0x0010), 'y');
  std::string s = m.readString(0x2000, 0x0010, '$', 0x10000);
  ASSERT_EQ(s.size(), 0x10000u);
  EXPECT_EQ(s.front(), 'y');  // starts at the offset given
  EXPECT_EQ(s.find('y', 1), std::string::npos);  // and wraps no further than once
}

}  // namespace
}  // namespace dosrun
