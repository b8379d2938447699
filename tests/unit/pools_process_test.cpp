// The pool statistics of a whole run with -D: eight lines on the console in
// their fixed layout, with the predefined environment counted and every
// scope closed at the end.
#include <gtest/gtest.h>

#include <string>

#include "process.h"

namespace {

using testsupport::binFile;
using testsupport::runProgram;
using testsupport::TempDir;

// The labels of the eight lines, spaced as printed.
const char* const labels[8][3] = {
    {"nEvalTree   = ", " maxEvalTree   = ", " totalEvalTree   = "},
    {"nIdentifier = ", " maxIdentifier = ", " totalIdentifier = "},
    {"nStructure  = ", " maxStructure  = ", " totalStructure  = "},
    {"nConstant   = ", " maxConstant   = ", " totalConstant   = "},
    {"nWithLink   = ", " maxWithLink   = ", " totalWithLink   = "},
    {"nArgsLink   = ", " maxArgsLink   = ", " totalArgsLink   = "},
    {"nCaseInformation = ", " maxCaseInformation= ", " totalCaseInformation = "},
    {"nCaseLink = ", " maxCaseLink = ", " totalCaseLink = "},
};

constexpr int identifierLine = 1, structureLine = 2;

// Reads one statistics line at text[at]: the three labels, each followed by
// a signed decimal number, then CR LF. Answers false if the text differs.
bool readLine(const std::string& text, std::size_t& at, int line, int (&values)[3]) {
  for (int k = 0; k < 3; ++k) {
    std::string label = labels[line][k];
    if (text.compare(at, label.size(), label) != 0) return false;
    at += label.size();
    std::size_t digits = at + (at < text.size() && text[at] == '-' ? 1 : 0);
    std::size_t end = text.find_first_not_of("0123456789", digits);
    if (end == std::string::npos || end == digits) return false;
    values[k] = std::stoi(text.substr(at, end - at));
    at = end;
  }
  if (text.compare(at, 2, "\r\n") != 0) return false;
  at += 2;
  return true;
}

TEST(PoolStatistics, MinusDPrintsTheEightLinesAtTheEnd) {
  TempDir dir;
  dir.write("empty.pas", "program empty;\r\nbegin\r\nend.\r\n");
  testsupport::RunResult r = runProgram({binFile("tolvane"), "-D", "empty.pas"}, "", dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  std::size_t at = r.err.find(labels[0][0]);
  ASSERT_NE(at, std::string::npos) << r.err;
  int values[8][3] = {};
  for (int line = 0; line < 8; ++line) {
    ASSERT_TRUE(readLine(r.err, at, line, values[line])) << "line " << line + 1 << ":\n" << r.err;
  }
  EXPECT_EQ(at, r.err.size()) << "the statistics are the last lines";
  EXPECT_EQ(values[identifierLine][0], 0);
  EXPECT_EQ(values[structureLine][0], 0);
  EXPECT_GT(values[identifierLine][1], 0);
  EXPECT_GT(values[identifierLine][2], 0);
  EXPECT_GT(values[structureLine][1], 0);
  EXPECT_GT(values[structureLine][2], 0);
}

TEST(PoolStatistics, WithoutMinusDNothingIsPrinted) {
  TempDir dir;
  dir.write("empty.pas", "program empty;\r\nbegin\r\nend.\r\n");
  testsupport::RunResult r = runProgram({binFile("tolvane"), "empty.pas"}, "", dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(r.err.find("nEvalTree"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("nEvalTree"), std::string::npos) << r.out;
}

}  // namespace
