// Relative include and unit names are found in the directory of the source
// that names them, whatever the working directory of the compiler: each
// case leaves a decoy where the working directory would find the name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "process.h"

namespace {

namespace fs = std::filesystem;
using testsupport::binFile;
using testsupport::RunResult;
using testsupport::runProgram;
using testsupport::TempDir;

struct Tree {
  const char* title;
  std::vector<std::pair<std::string, std::string>> files;  // below the scratch directory
  std::string workDir;                                     // where the compiler runs
  std::string source;                                      // as given to it
  std::string output;                                      // the program's
};

const Tree trees[] = {
    {"an include beside the program's directory, compiled from elsewhere",
     {{"app/p.pas", "program p;\r\n{$I ../common/defs.inc}\r\nbegin\r\n  writeln(k);\r\nend.\r\n"},
      {"common/defs.inc", "const k = 1;\r\n"},
      {"work/common/defs.inc", "const k = 666;\r\n"},
      {"work/deep/.keep", ""}},
     "work/deep",
     "../../app/p.pas",
     "1\r\n"},
    {"a nested include names its sibling",
     {{"app/p.pas", "program p;\r\n{$I sub/a.inc}\r\nbegin\r\n  writeln(k, m);\r\nend.\r\n"},
      {"app/sub/a.inc", "const k = 1;\r\n{$I b.inc}\r\n"},
      {"app/sub/b.inc", "m = 2;\r\n"},
      {"app/b.inc", "m = 666;\r\n"}},
     "app",
     "p.pas",
     "12\r\n"},
    {"a unit beside the program, compiled from elsewhere",
     {{"app/p.pas", "program p;\r\nuses u;\r\nbegin\r\n  writeln(k);\r\nend.\r\n"},
      {"app/U.PAS", "unit u;\r\ninterface\r\nconst k = 1;\r\nimplementation\r\nend.\r\n"},
      {"work/u.pas", "unit u;\r\ninterface\r\nconst k = 666;\r\nimplementation\r\nend.\r\n"}},
     "work",
     "../app/p.pas",
     "1\r\n"},
    {"a unit named in an include file is found beside the include",
     {{"app/p.pas", "program p;\r\n{$I lib/uses.inc}\r\nbegin\r\n  writeln(k);\r\nend.\r\n"},
      {"app/lib/uses.inc", "uses u;\r\n"},
      {"app/lib/u.pas", "unit u;\r\ninterface\r\nconst k = 1;\r\nimplementation\r\nend.\r\n"},
      {"app/u.pas", "unit u;\r\ninterface\r\nconst k = 666;\r\nimplementation\r\nend.\r\n"},
      {"work/.keep", ""}},
     "work",
     "../app/p.pas",
     "1\r\n"},
};

void writeTree(const TempDir& dir, const Tree& t) {
  for (const auto& [name, text] : t.files) {
    fs::create_directories(fs::path(dir.file(name)).parent_path());
    dir.write(name, text);
  }
}

TEST(SourceDirectories, TheCompilerFindsNamesBesideTheirSource) {
  for (const Tree& t : trees) {
    SCOPED_TRACE(t.title);
    TempDir dir;
    writeTree(dir, t);
    std::string work = dir.file(t.workDir);
    const std::vector<std::vector<std::string>> steps = {
        {binFile("tolvane"), "-Op.asm", t.source},
        {binFile("tolvane-asm"), "p.asm"},
        {binFile("tolvane-link"), "p.obj", binFile("TOLVANE.LIB")},
    };
    for (const std::vector<std::string>& argv : steps) {
      RunResult r = runProgram(argv, "", work);
      ASSERT_EQ(r.exitCode, 0) << argv[0] << "\n" << r.out << r.err;
    }
    RunResult run = runProgram({binFile("tolvane-run"), "p.exe"}, "", work);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, t.output);
  }
}

TEST(SourceDirectories, TolvaneBuildFindsNamesBesideTheirSource) {
  for (const Tree& t : trees) {
    SCOPED_TRACE(t.title);
    TempDir dir;
    writeTree(dir, t);
    RunResult r = runProgram({binFile("tolvane-build"), "--run", t.source}, "", dir.file(t.workDir));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, t.output);
  }
}

// The standard input's names are found from the working directory, and the
// includes of its includes beside them (a decoy b.inc does not compile).
TEST(SourceDirectories, StandardInputNamesFromTheWorkingDirectory) {
  TempDir dir;
  fs::create_directories(dir.file("inc"));
  dir.write("inc/a.inc", "{$I b.inc}\r\n");
  dir.write("inc/b.inc", "const k = 1;\r\n");
  dir.write("b.inc", "not pascal\r\n");
  RunResult r = runProgram({binFile("tolvane")}, "program p;\r\n{$I inc/a.inc}\r\nbegin\r\nend.\r\n", dir.path());
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
}

// The messages name an include file as its directive writes it.
TEST(SourceDirectories, MessagesShowTheNameAsWritten) {
  TempDir dir;
  fs::create_directories(dir.file("app/sub"));
  dir.write("app/p.pas", "program p;\r\n{$I sub/a.inc}\r\nbegin\r\nend.\r\n");
  dir.write("app/sub/a.inc", "{$I missing.inc}\r\n");
  RunResult r = runProgram({binFile("tolvane"), "../p.pas"}, "", dir.file("app/sub"));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE((r.out + r.err).find("cannot open input file(missing.inc)"), std::string::npos) << r.out << r.err;
}

}  // namespace
