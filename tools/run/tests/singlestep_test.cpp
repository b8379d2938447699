// The own core against a fixed sample of the 8086 single-step suite (eight
// tests of each of its files and the cases where the core once differed,
// in singlestep/sample.moo, made by run_singlestep --extract); the whole
// suite runs through scripts/singlestep.sh.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "singlestep.h"

namespace dosrun::singlestep {
namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const Metadata& metadata() {
  static const Metadata meta = readMetadata(slurp(SINGLESTEP_DIR "/metadata.json"));
  return meta;
}

std::string le32(std::uint32_t v) {
  std::string s;
  for (unsigned i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i));
  return s;
}
std::string chunk(const std::string& type, const std::string& payload) {
  return type + le32(static_cast<std::uint32_t>(payload.size())) + payload;
}
std::string le16(std::uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }

// One test of INC AX at 1000:0100 in the suite's form, AX 1 before it and
// `after` after it.
std::string incAx(std::uint16_t after) {
  std::string regs = le16(0x3FFF);
  const std::uint16_t init[14] = {1, 0, 0, 0, 0x1000, 0x2000, 0, 0, 0x100, 0, 0, 0, 0x100, 0xF002};
  for (std::uint16_t v : init) regs += le16(v);
  std::string ram = le32(1) + le32(0x10100) + '\x40';
  std::string fina = le16(0x1001) + le16(after) + le16(0x101);
  std::string test = le32(0) + chunk("NAME", le32(6) + "inc ax") + chunk("BYTS", le32(1) + '\x40') +
                     chunk("INIT", chunk("REGS", regs) + chunk("RAM ", ram)) + chunk("FINA", chunk("REGS", fina));
  return chunk("TEST", test);
}

TEST(SingleStep8086, TheSampleRunsAsOnThe8086) {
  Tally t;
  runMoo(slurp(SINGLESTEP_DIR "/sample.moo"), "", metadata(), t);
  std::string report;
  for (const std::string& f : t.failures) report += f + "\n";
  EXPECT_EQ(t.failed, 0u) << report;
  EXPECT_GT(t.passed, 2000u) << "the sample ran";
}

// The masks as the metadata gives them, per opcode or per ModRM form; an
// opcode without one compares every flag.
TEST(SingleStep8086, MetadataMasksTheUndefinedFlags) {
  const Metadata& m = metadata();
  EXPECT_EQ(m.flagsMask.at("27"), 0xF7FF);    // DAA: OF
  EXPECT_EQ(m.flagsMask.at("D2.4"), 0xF7EF);  // SHL by CL: OF, AF
  EXPECT_EQ(m.flagsMask.at("F6.6"), 0xF72A);  // DIV: all six
  EXPECT_EQ(m.flagsMask.at("08.3"), 0xFFEF);  // OR: AF, for every form of the opcode
  EXPECT_EQ(m.flagsMask.count("00"), 0u);
  EXPECT_EQ(m.flagsMask.count("D2.2"), 1u);
  EXPECT_TRUE(m.fpu.count("D8"));
  EXPECT_FALSE(m.fpu.count("D7"));
}

// A test whose state after differs from the core's fails, naming the register.
TEST(SingleStep8086, ADifferenceFails) {
  Tally right, wrong;
  runMoo(incAx(2), "40", metadata(), right);
  runMoo(incAx(3), "40", metadata(), wrong);
  EXPECT_EQ(right.passed, 1u);
  EXPECT_EQ(right.failed, 0u);
  EXPECT_EQ(wrong.failed, 1u);
  ASSERT_EQ(wrong.failures.size(), 1u);
  EXPECT_NE(wrong.failures[0].find("AX=2 against 3"), std::string::npos) << wrong.failures[0];
}

}  // namespace
}  // namespace dosrun::singlestep
