// The line table's encoding read back, its lookups, and the damaged tables
// that a reader must refuse rather than trust.
#include <gtest/gtest.h>

#include "line_table.h"

namespace {

lines::LineTable sample() {
  lines::LineTable t;
  t.files = {"PROG.PAS", "UNIT.PAS"};
  t.routines = {{{0, 0x10}, 0x20, false, 0, "_INNER"}, {{0, 0x30}, 0x10, true, 0, "_PROG"}, {{5, 0}, 8, true, 1, "_U"}};
  t.lines = {{{0, 0x16}, 7, 0}, {{0, 0x1C}, 8, 0}, {{0, 0x34}, 12, 0}, {{5, 2}, 3, 1}};
  t.publics = {{{0, 0x30}, "@"}, {{5, 0}, "_U"}};
  return t;
}

std::vector<std::uint8_t> asFile(const lines::LineTable& t) {
  std::vector<std::uint8_t> file = {'M', 'Z', 1, 2, 3};
  std::vector<std::uint8_t> table = lines::encode(t);
  file.insert(file.end(), table.begin(), table.end());
  return file;
}

TEST(LineTable, ReadsBackWhatWasWrittenAndFindsLines) {
  std::vector<std::uint8_t> file = asFile(sample());
  std::optional<lines::LineTable> t = lines::decode(file);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->files, sample().files);
  ASSERT_EQ(t->routines.size(), 3u);
  EXPECT_EQ(t->routines[1].name, "_PROG");
  EXPECT_TRUE(t->routines[1].far);
  EXPECT_EQ(t->publics[1].name, "_U");
  struct Case {
    std::uint32_t at;
    const char* routine;  // nullptr: none
    int line;             // 0: none
  } cases[] = {
      {0x0F, nullptr, 0},  // before every routine and line
      {0x10, "_INNER", 7},  // entry code: the first statement's line
      {0x17, "_INNER", 7}, {0x1C, "_INNER", 8}, {0x2F, "_INNER", 8},
      {0x30, "_PROG", 12},  // a line never reaches back into the routine before
      {0x40, nullptr, 12},  // past the last routine: the line alone
      {0x52, "_U", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    const lines::Routine* r = lines::routineAt(*t, c.at);
    EXPECT_EQ(r ? r->name : "", c.routine ? c.routine : "");
    const lines::Line* l = lines::lineAt(*t, c.at);
    EXPECT_EQ(l ? l->line : 0, c.line);
  }
}

TEST(LineTable, RefusesMissingAndDamagedTables) {
  std::vector<std::uint8_t> good = asFile(sample());
  EXPECT_FALSE(lines::decode(std::vector<std::uint8_t>{'M', 'Z', 0, 0}));
  std::vector<std::uint8_t> cut(good.begin(), good.end() - 1);
  EXPECT_FALSE(lines::decode(cut)) << "no trailer";
  std::vector<std::uint8_t> huge = good;
  huge[huge.size() - 5] = 0x7F;  // a size beyond the file
  EXPECT_FALSE(lines::decode(huge));
  lines::LineTable badFile = sample();
  badFile.lines[0].file = 2;  // no such file
  EXPECT_FALSE(lines::decode(asFile(badFile)));
  std::vector<std::uint8_t> shortName = good;
  shortName[5 + 6 + 4] = 200;  // the first file's name runs into the rest
  EXPECT_FALSE(lines::decode(shortName));
}

}  // namespace
