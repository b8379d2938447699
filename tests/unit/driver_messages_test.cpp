// The error table shipped beside the compiler: it loads, and every message
// number that the compiler reports has a text that fits.
#include <gtest/gtest.h>

#include "diagnostics/errortable.h"
#include "process.h"
#include "scanner/source.h"
#include "scanner/symbols.h"
#include "session/session.h"

namespace {

using namespace tolvane;

TEST(DriverMessages, ShippedTableHasATextForEveryReportedNumber) {
  ioResult = 0;
  assignFile(OUTPUT, "");
  rewriteFile(OUTPUT);
  initKeywords();
  initSym5();
  programDirectory = testsupport::binDir() + "/";
  try {
    loadErrorTable();
  } catch (const ProgramStop& stop) {
    FAIL() << "loading stopped with exit code " << stop.exitCode;
  }
  const int reported[] = {1,  2,  3,  4,  5,  7,  8,  9,  11, 13, 17, 18, 19, 20, 21, 22, 23, 24,
                          25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42,
                          43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 65, 66, 67, 68};
  for (int n : reported) {
    ASSERT_TRUE(messageTable[n]) << "message " << n;
    EXPECT_FALSE(messageTable[n]->empty()) << "message " << n;
    EXPECT_LT(messageTable[n]->size(), MessageText::capacity) << "message " << n << " was cut";
  }
  EXPECT_EQ(messageTable[55]->view(), "cannot open input file");
  EXPECT_EQ(lineNumber, 0) << "the scanner is back in its initial state";
}

}  // namespace
