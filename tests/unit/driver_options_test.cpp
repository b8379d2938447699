// The driver's own logic in the process: options and file names, the
// directory of the executable, the summary line and the exit code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/driver.h"
#include "hostio/paths.h"
#include "process.h"

namespace {

using namespace tolvane;

struct Flags {
  bool d, g, j, r;
  bool y = false;
};

struct CommandCase {
  std::vector<const char*> args;  // without the program name
  Flags flags;
  const char* source;  // after deriveFileNames
  const char* output;
};

void runCommandLine(const std::vector<const char*>& args) {
  std::vector<const char*> argv{"tolvane"};
  argv.insert(argv.end(), args.begin(), args.end());
  processCommandLine(static_cast<int>(argv.size()), argv.data());
  deriveFileNames();
}

TEST(DriverCommandLine, OptionsAndFileNames) {
  const std::vector<CommandCase> cases = {
      {{}, {false, false, false, false}, "", ""},
      {{"prog"}, {false, false, false, false}, "prog.pas", "prog.asm"},
      {{"prog.p"}, {false, false, false, false}, "prog.p", "prog.asm"},
      {{"prog.tar.gz"}, {false, false, false, false}, "prog.tar.gz", "prog.asm"},
      {{"a:prog"}, {false, false, false, false}, "a:prog.pas", "prog.asm"},
      {{"c:\\dir\\prog.pas"}, {false, false, false, false}, "c:\\dir\\prog.pas", "\\dir\\prog.asm"},
      {{"./prog"}, {false, false, false, false}, "./prog.pas", "./prog.asm"},
      {{"../x/prog"}, {false, false, false, false}, "../x/prog.pas", "../x/prog.asm"},
      {{"a.d/b.e/prog.p"}, {false, false, false, false}, "a.d/b.e/prog.p", "a.d/b.e/prog.asm"},
      {{"/tmp/x.d/prog"}, {false, false, false, false}, "/tmp/x.d/prog.pas", "/tmp/x.d/prog.asm"},
      // A ":" is a drive only before the first "/".
      {{"a:/dir/prog"}, {false, false, false, false}, "a:/dir/prog.pas", "/dir/prog.asm"},
      {{"/tmp/a:b/prog"}, {false, false, false, false}, "/tmp/a:b/prog.pas", "/tmp/a:b/prog.asm"},
      {{"d/x:prog.p"}, {false, false, false, false}, "d/x:prog.p", "d/x:prog.asm"},
      {{"-Oout.s", "prog"}, {false, false, false, false}, "prog.pas", "out.s"},
      {{"prog", "-O"}, {false, false, false, false}, "prog.pas", "prog.asm"},
      {{"-Oa", "-ob:c.s", "prog"}, {false, false, false, false}, "prog.pas", "b:c.s"},
      {{"-O/dir/with a blank/x"}, {false, false, false, false}, "", "/dir/with a blank/x"},
      {{"-Ox.s"}, {false, false, false, false}, "", "x.s"},
      {{"first", "second.p"}, {false, false, false, false}, "second.p", "second.asm"},
      {{"-D"}, {true, false, false, false}, "", ""},
      {{"-d", "prog"}, {true, false, false, false}, "prog.pas", "prog.asm"},
      {{"/G", "-g"}, {false, true, false, false}, "", ""},
      {{"-J"}, {false, false, true, false}, "", ""},
      {{"/j"}, {false, false, true, false}, "", ""},
      {{"-R"}, {false, false, true, true}, "", ""},
      {{"/r"}, {false, false, true, true}, "", ""},
      {{"-Dx", "-Gyz", "-J", "-r", "p"}, {true, true, true, true}, "p.pas", "p.asm"},
      {{"-Y", "prog"}, {false, false, false, false, true}, "prog.pas", "prog.asm"},
      {{"/y", "-G"}, {false, true, false, false, true}, "", ""},
  };
  for (const CommandCase& k : cases) {
    std::string shown;
    for (const char* a : k.args) shown += std::string(a) + " ";
    SCOPED_TRACE(shown);
    debugOutput = debugRecords = jumpsMode = altSyntax = symbolRecords = true;
    echoSource = false;
    sourceName = outputName = "stale";
    runCommandLine(k.args);
    EXPECT_EQ(debugOutput, k.flags.d);
    EXPECT_EQ(debugRecords, k.flags.g);
    EXPECT_EQ(jumpsMode, k.flags.j);
    EXPECT_EQ(altSyntax, k.flags.r);
    EXPECT_EQ(symbolRecords, k.flags.y);
    EXPECT_TRUE(echoSource);
    EXPECT_EQ(sourceName, k.source);
    EXPECT_EQ(outputName, k.output);
  }
}

TEST(DriverCommandLine, LongNamesAreKeptWhole) {
  std::string dir(200, 'd');
  std::string source = dir + "/" + std::string(100, 's');
  std::string option = "-O" + std::string(150, 'o');
  runCommandLine({option.c_str(), source.c_str()});
  EXPECT_EQ(sourceName, source + ".pas");
  EXPECT_EQ(outputName, std::string(150, 'o'));
  runCommandLine({source.c_str()});
  EXPECT_EQ(outputName, source + ".asm");
}

TEST(DriverProgramDirectory, DirectoryOfAPath) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/usr/lib/tolvane/bin/tolvane", "/usr/lib/tolvane/bin/"},
      {"/tolvane", "/"},
      {"tolvane", ""},
      {"", ""},
      {"a.b/c/", "a.b/c/"},
  };
  for (const auto& [path, dir] : cases) EXPECT_EQ(directoryOf(path), dir) << path;
}

TEST(DriverProgramDirectory, IsTheDirectoryOfThisExecutable) {
  findProgramDirectory();
  ASSERT_FALSE(programDirectory.empty());
  EXPECT_EQ(programDirectory.front(), '/');
  EXPECT_EQ(programDirectory.back(), '/');
  EXPECT_TRUE(testsupport::readFile("/proc/self/cmdline").find("driver_options_test") != std::string::npos);
  EXPECT_EQ(programDirectory.find("/tests/"), programDirectory.size() - 7) << programDirectory;
}

struct SummaryCase {
  bool any;
  std::int16_t warnings, errors, fatals;
  std::string text;  // everything written to OUTPUT
  int exitCode;
};

TEST(DriverFinish, SummaryLineAndExitCode) {
  // "警告 : ", "    エラー : ", "    致命的エラー : " in code page 932.
  const std::string w = "\x8c\x78\x8d\x90 : ";
  const std::string e = "    \x83\x47\x83\x89\x81\x5b : ";
  const std::string f = "    \x92\x76\x96\xbd\x93\x49\x83\x47\x83\x89\x81\x5b : ";
  const std::vector<SummaryCase> cases = {
      {false, 0, 0, 0, "", 0},
      {false, 0, 3, 0, "", 0},  // counts without anyMessage print nothing
      {true, 2, 0, 0, "\r\n" + w + "2" + e + "0" + f + "0\r\n", 0},
      {true, 0, 1, 0, "\r\n" + w + "0" + e + "1" + f + "0\r\n", 1},
      {true, 12, 345, 1, "\r\n" + w + "12" + e + "345" + f + "1\r\n", 1},
      {true, -1, 32767, 0, "\r\n" + w + "-1" + e + "32767" + f + "0\r\n", 1},
  };
  testsupport::TempDir dir;
  for (const SummaryCase& k : cases) {
    SCOPED_TRACE(k.text);
    ioResult = 0;
    assignFile(OUTPUT, dir.file("out"));
    rewriteFile(OUTPUT);
    anyMessage = k.any;
    warningCount = k.warnings;
    errorCount = k.errors;
    fatalCount = k.fatals;
    writeSummary();
    closeFile(OUTPUT);
    ASSERT_EQ(ioResult, 0);
    EXPECT_EQ(dir.read("out"), k.text);
    EXPECT_EQ(finalExitCode(), k.exitCode);
  }
}

}  // namespace
