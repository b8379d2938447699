// The pool statistics of a whole run with -D: eight lines on the console in
// their fixed layout, with the predefined environment counted and every
// scope closed at the end.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "process.h"

namespace {

using testsupport::binFile;
using testsupport::runProgram;
using testsupport::TempDir;

const char* const statisticsLines =
    "nEvalTree   = (-?\\d+) maxEvalTree   = (-?\\d+) totalEvalTree   = (-?\\d+)\r\n"
    "nIdentifier = (-?\\d+) maxIdentifier = (-?\\d+) totalIdentifier = (-?\\d+)\r\n"
    "nStructure  = (-?\\d+) maxStructure  = (-?\\d+) totalStructure  = (-?\\d+)\r\n"
    "nConstant   = (-?\\d+) maxConstant   = (-?\\d+) totalConstant   = (-?\\d+)\r\n"
    "nWithLink   = (-?\\d+) maxWithLink   = (-?\\d+) totalWithLink   = (-?\\d+)\r\n"
    "nArgsLink   = (-?\\d+) maxArgsLink   = (-?\\d+) totalArgsLink   = (-?\\d+)\r\n"
    "nCaseInformation = (-?\\d+) maxCaseInformation= (-?\\d+) totalCaseInformation = (-?\\d+)\r\n"
    "nCaseLink = (-?\\d+) maxCaseLink = (-?\\d+) totalCaseLink = (-?\\d+)\r\n";

constexpr int identifierLine = 1, structureLine = 2;

int number(const std::smatch& m, int line, int column) {
  return std::stoi(m[1 + 3 * line + column].str());
}

TEST(PoolStatistics, MinusDPrintsTheEightLinesAtTheEnd) {
  TempDir dir;
  dir.write("empty.pas", "program empty;\r\nbegin\r\nend.\r\n");
  testsupport::RunResult r = runProgram({binFile("tolvane"), "-D", "empty.pas"}, "", dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.err, m, std::regex(statisticsLines))) << r.err;
  EXPECT_EQ(m.suffix().str(), "") << "the statistics are the last lines";
  EXPECT_EQ(number(m, identifierLine, 0), 0);
  EXPECT_EQ(number(m, structureLine, 0), 0);
  EXPECT_GT(number(m, identifierLine, 1), 0);
  EXPECT_GT(number(m, identifierLine, 2), 0);
  EXPECT_GT(number(m, structureLine, 1), 0);
  EXPECT_GT(number(m, structureLine, 2), 0);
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
