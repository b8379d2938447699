// Label numbering and spelling, label definitions, and the jump forms with
// and without -J for every relation, signed and unsigned.
#include <string_view>
#include <utility>
#include <vector>

#include "asmout_fixture.h"

namespace tolvane {
namespace {

using Labels = AsmOutput;

TEST_F(Labels, NumbersContinueAndAreNeverReused) {
  EXPECT_EQ(newLabel(3), 0);
  EXPECT_EQ(newLabel(1), 3);
  EXPECT_EQ(newLabel(2), 4);
  EXPECT_EQ(labelCounter, 6);
  EXPECT_EQ(std::string(labelText(12)), "_12");
  EXPECT_EQ(std::string(labelText(0)), "_0");
  writeLabel(7);
  emitText("\tdq\t 1.5");
  endLine();
  writeLabelLine(8);
  emitJump(9);
  EXPECT_EQ(output(), lines({"_7\tdq\t 1.5", "_8", "\tjmp\t_9"}));
}

TEST_F(Labels, DefinitionForgetsThePointerInEsDi) {
  Identifier* pointer = ident("@", IdClass::variable, 2);
  esHolds = pointer;
  regLive[rAX] = true;
  defineLabel(12);
  EXPECT_EQ(esHolds, nullptr);
  EXPECT_TRUE(regLive[rAX]);
  EXPECT_EQ(output(), lines({"_12:"}));
}

struct JumpCase {
  Op relation;
  const char* signedPlain;
  const char* signedNegated;
  const char* unsignedPlain;
  const char* unsignedNegated;
};

const JumpCase jumpTable[] = {
    {Op::le, "jle", "jg", "jbe", "ja"}, {Op::lt, "jl", "jge", "jb", "jae"},
    {Op::eq, "je", "jne", "je", "jne"}, {Op::ne, "jne", "je", "jne", "je"},
    {Op::ge, "jge", "jl", "jae", "jb"}, {Op::gt, "jg", "jle", "ja", "jbe"},
};

TEST_F(Labels, ConditionalJumpWithJumpsMode) {
  Structure charLike;  // any type but byte and real compares signed
  charLike.size = 1;
  std::string expected;
  jumpsMode = true;
  for (const JumpCase& c : jumpTable) {
    emitCondJump(c.relation, &word, 1, 40);
    emitCondJump(c.relation, &word, 0, 40);
    emitCondJump(c.relation, &byteSized, 1, 40);
    emitCondJump(c.relation, &real, 0, 40);
    emitCondJump(c.relation, &charLike, 1, 40);
    for (const char* m : {c.signedPlain, c.signedNegated, c.unsignedPlain, c.unsignedNegated, c.signedPlain}) {
      expected += std::string("\t") + m + "\t_40\r\n";
    }
  }
  EXPECT_EQ(output(), expected);
  EXPECT_EQ(labelCounter, 0);
}

TEST_F(Labels, ConditionalJumpWithoutJumpsModeSkipsAnUnconditionalJump) {
  std::string expected;
  int skip = 0;
  for (const JumpCase& c : jumpTable) {
    esHolds = ident("@", IdClass::variable, 2);
    emitCondJump(c.relation, &word, 0, 40);
    EXPECT_EQ(esHolds, nullptr);
    emitCondJump(c.relation, &byteSized, 1, 41);
    expected += lines({std::string("\t") + c.signedPlain + "\t_" + std::to_string(skip), "\tjmp\t_40",
                       "_" + std::to_string(skip) + ":"});
    expected += lines({std::string("\t") + c.unsignedNegated + "\t_" + std::to_string(skip + 1), "\tjmp\t_41",
                       "_" + std::to_string(skip + 1) + ":"});
    skip += 2;
  }
  EXPECT_EQ(output(), expected);
  EXPECT_EQ(labelCounter, 12);
}

TEST_F(Labels, LessOrEqualJumpingWhenFalse) {
  labelCounter = 20;
  jumpsMode = true;
  emitCondJump(Op::le, &word, 0, 7);
  jumpsMode = false;
  emitCondJump(Op::le, &word, 0, 7);
  EXPECT_EQ(output(), lines({"\tjg\t_7", "\tjle\t_20", "\tjmp\t_7", "_20:"}));
}

TEST_F(Labels, CounterPastSignedRangeStaysDistinct) {
  labelCounter = 32767;
  std::int16_t a = newLabel(1);
  std::int16_t b = newLabel(1);
  EXPECT_EQ(std::string(labelText(a)), "_32767");
  EXPECT_EQ(std::string(labelText(b)), "_32768");
}

TEST_F(Labels, NumbersAreSpelledWithTheirDigitsOnly) {
  // Each count of digits at both of its ends, and the 16-bit words past
  // 32767 that a counter gone round gives.
  const std::vector<std::pair<std::int16_t, std::string_view>> cases = {
      {0, "_0"},         {9, "_9"},         {10, "_10"},       {99, "_99"},
      {100, "_100"},     {999, "_999"},     {1000, "_1000"},   {9999, "_9999"},
      {10000, "_10000"}, {32767, "_32767"}, {-32768, "_32768"}, {-1, "_65535"},
  };
  for (const auto& [number, name] : cases) {
    EXPECT_EQ(std::string_view(labelText(number)), name);
    EXPECT_EQ(std::string(labelText(number)), name);
  }
}

}  // namespace
}  // namespace tolvane
