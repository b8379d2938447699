// Whole runs of the compiler on a program that uses a unit: the names of
// the unit's interface are entered at the program's level, so the program
// cannot declare them again at that level, while a routine may hide them.
#include <gtest/gtest.h>

#include <string>

#include "process.h"

namespace {

using testsupport::binFile;
using testsupport::runProgram;
using testsupport::TempDir;

const char* const unitSource =
    "unit shapes;\r\ninterface\r\n"
    "var origin: integer;\r\n"
    "    abcdefghijabcdefghijabcdefghij1: char;\r\n"
    "implementation\r\nend.\r\n";

TEST(UnitNames, SameLevelAsTheProgram) {
  struct Case {
    const char* what;
    const char* declarations;  // between the USES clause and the body
    const char* duplicate;     // the name error 4 reports, or nullptr
  };
  const Case cases[] = {
      {"a variable of the unit's name", "var origin: char;\r\n", "(ORIGIN)"},
      {"a name equal in its first 31 characters",
       "var ABCDEFGHIJABCDEFGHIJABCDEFGHIJ1XYZ: integer;\r\n", "(ABCDEFGHIJABCDEFGHIJABCDEFGHIJ1)"},
      {"a name 30 characters long", "var ABCDEFGHIJABCDEFGHIJABCDEFGHIJ: integer;\r\n", nullptr},
      {"a local of a routine",
       "procedure p;\r\nvar origin: char;\r\nbegin end;\r\n", nullptr},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("shapes.pas", unitSource);
    dir.write("prog.pas", std::string("program prog;\r\nuses shapes;\r\n") + c.declarations +
                              "begin\r\nend.\r\n");
    testsupport::RunResult r = runProgram({binFile("tolvane"), "prog.pas"}, "", dir.path());
    std::size_t four = r.err.find("Syntax error(4): ");
    if (c.duplicate == nullptr) {
      EXPECT_EQ(r.exitCode, 0) << c.what << "\n" << r.err;
      EXPECT_EQ(four, std::string::npos) << c.what << "\n" << r.err;
      continue;
    }
    EXPECT_EQ(r.exitCode, 1) << c.what << "\n" << r.err;
    ASSERT_NE(four, std::string::npos) << c.what << "\n" << r.err;
    std::string message = r.err.substr(four, r.err.find("\r\n", four) - four);
    std::string name = c.duplicate;
    EXPECT_EQ(message.substr(message.size() - name.size()), name) << c.what << "\n" << r.err;
  }
}

}  // namespace
