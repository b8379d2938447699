// Programs compiled by tolvane, assembled, linked with the runtime library
// and run in the emulated DOS machine: the whole toolchain end to end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process.h"

namespace {

using testsupport::binFile;
using testsupport::runProgram;
using testsupport::TempDir;

struct Build {
  testsupport::RunResult step;  // the first step that failed, or the run
  std::string failedAt;         // "" when every step worked
};

// Compiles NAME.pas in dir with the shipped installation, then assembles,
// links with TOLVANE.LIB and runs it.
Build buildAndRun(const TempDir& dir, const std::string& name, std::vector<std::string> options) {
  std::vector<std::string> compile{binFile("tolvane")};
  compile.insert(compile.end(), options.begin(), options.end());
  compile.push_back(name + ".pas");
  const std::vector<std::pair<std::string, std::vector<std::string>>> steps{
      {"tolvane", compile},
      {"tolvane-asm", {binFile("tolvane-asm"), name + ".asm"}},
      {"tolvane-link", {binFile("tolvane-link"), name + ".obj", binFile("TOLVANE.LIB")}},
      {"tolvane-run", {binFile("tolvane-run"), name + ".exe"}},
  };
  Build b;
  for (const auto& [what, argv] : steps) {
    b.step = runProgram(argv, "", dir.path());
    if (what != "tolvane-run" && b.step.exitCode != 0) {
      b.failedAt = what;
      return b;
    }
  }
  return b;
}

const char* const declarations = R"(program decls(input, output, float);
const
  n = 10;
  r = 2.5;
  s = 'Hello';
type
  color = (red, green, blue);
  link = ^node;
  node = record next: link; c: color; v: array [1..3] of integer end;
  big = huge array [0..4999] of array [0..15] of char;
var
  ch: char;
  i: integer;
  p: link;
  x: real;
  b: big;
  t: text;
procedure outer(a: integer; var c: char; st: string);
var loc: integer;
  function inner(q: real): integer;
  begin
  end;
begin
end;
begin
end.
)";

TEST(Pipeline, ProgramsWithEmptyBodiesRunToExitCodeZero) {
  struct Case {
    std::string source;
    std::vector<std::string> options;
  } cases[] = {
      {"program empty;\nbegin\nend.\n", {}},
      {"program empty;\nbegin\nend.\n", {"-R"}},
      {"program empty;\nbegin\nend.\n", {"-G", "-J"}},
      {"program empty;\nbegin\nend.\n", {"-R", "-G"}},
      {declarations, {}},
      {declarations, {"-R"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source.substr(0, 20) + " with " + std::to_string(c.options.size()) + " options");
    TempDir dir;
    dir.write("PROG.pas", c.source);
    Build b = buildAndRun(dir, "PROG", c.options);
    ASSERT_EQ(b.failedAt, "") << b.step.out << b.step.err;
    EXPECT_EQ(b.step.exitCode, 0) << b.step.err;
    EXPECT_EQ(b.step.out, "");
    EXPECT_EQ(b.step.err, "");
  }
}

}  // namespace
