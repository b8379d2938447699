// The built compiler as a process: its command line, the files it derives and
// creates, what it writes on the standard output and the standard error, and
// its exit code. Each test runs a copy of the compiler in a scratch directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "process.h"

namespace {

using testsupport::RunResult;

// "エラー：不適切なオプションです：" in code page 932.
const std::string invalidOption =
    "\x83\x47\x83\x89\x81\x5b\x81\x46\x95\x73\x93\x4b\x90\xd8\x82\xc8"
    "\x83\x49\x83\x76\x83\x56\x83\x87\x83\x93\x82\xc5\x82\xb7\x81\x46";

const std::string program = "program x;\r\nbegin\r\nend.\r\n";

class DriverProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    bin = dir.file("bin");
    std::filesystem::create_directory(bin);
    for (const char* f : {"tolvane", "tolvane.err", "TOLVANE.INI"})
      dir.copyIn(testsupport::binFile(f), std::string("bin/") + f);
    work = dir.file("work");
    std::filesystem::create_directory(work);
  }

  // Runs the compiler in the work directory.
  RunResult run(const std::vector<std::string>& args, const std::string& input = "") {
    std::vector<std::string> argv{bin + "/tolvane"};
    argv.insert(argv.end(), args.begin(), args.end());
    return testsupport::runProgram(argv, input, work);
  }

  // Writes a file below the work directory, making its directories.
  void put(const std::string& name, const std::string& bytes = program) {
    std::filesystem::path p = std::filesystem::path(work) / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }

  bool has(const std::string& name) { return std::filesystem::exists(std::filesystem::path(work) / name); }

  testsupport::TempDir dir;
  std::string bin, work;
};

TEST_F(DriverProcess, ValidOptionsAreAccepted) {
  put("prog.pas");
  for (const char* option : {"-D", "-d", "/D", "-G", "-g", "/g", "-J", "-j", "/J", "-R", "-r", "/R",
                             "-Dextra", "-Oprog.asm"}) {
    SCOPED_TRACE(option);
    RunResult r = run({option, "prog"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(has("prog.asm"));
    std::filesystem::remove(std::filesystem::path(work) / "prog.asm");
  }
}

TEST_F(DriverProcess, InvalidOptionMessageOnStandardOutput) {
  put("prog.pas");
  for (const char* option : {"-x", "/?", "-", "/", "-X", "/Z", "-?long", "-1"}) {
    SCOPED_TRACE(option);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{option}, {"prog", "-D", option, "-G"}}) {
      RunResult r = run(args);
      EXPECT_EQ(r.exitCode, 1);
      EXPECT_EQ(r.out, invalidOption + option + "\r\n");
      EXPECT_EQ(r.err, "");  // no banner
      EXPECT_FALSE(has("prog.asm"));
    }
  }
}

struct NameCase {
  std::vector<std::string> args;
  std::string source;  // the file that is put in place
  std::string output;  // the file that must be created
  std::string cwd;     // below the work directory
};

TEST_F(DriverProcess, FileNameDerivation) {
  const std::vector<NameCase> cases = {
      {{"prog"}, "prog.pas", "prog.asm", ""},
      {{"prog.p"}, "prog.p", "prog.asm", ""},
      {{"a:prog"}, "a:prog.pas", "prog.asm", ""},
      {{"c:\\dir\\prog.pas"}, "c:\\dir\\prog.pas", "\\dir\\prog.asm", ""},
      {{"./prog"}, "prog.pas", "prog.asm", ""},
      {{"../x/prog"}, "x/prog.pas", "x/prog.asm", "y"},
      {{"../x.d/prog"}, "x.d/prog.pas", "x.d/prog.asm", "y"},
      {{"-Oout.s", "prog"}, "prog.pas", "out.s", ""},
      {{"prog", "-O"}, "prog.pas", "prog.asm", ""},
      {{"-Osub/o", "-oout.s", "prog"}, "prog.pas", "out.s", ""},
      {{"first", "second"}, "second.pas", "second.asm", ""},
  };
  const std::string base = work;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const NameCase& k = cases[i];
    SCOPED_TRACE(k.args.front() + " -> " + k.output);
    work = base + "/" + std::to_string(i);
    std::filesystem::create_directories(std::filesystem::path(work) / "y");
    put(k.source);
    std::vector<std::string> argv{bin + "/tolvane"};
    argv.insert(argv.end(), k.args.begin(), k.args.end());
    RunResult r = testsupport::runProgram(argv, "", work + "/" + k.cwd);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(has(k.output));
    std::size_t files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(work))
      files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2u) << "only the source and the output";
  }
}

TEST_F(DriverProcess, AbsoluteSourcePath) {
  put("d/prog.pas");
  RunResult r = run({work + "/d/prog"});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(has("d/prog.asm"));
}

TEST_F(DriverProcess, BannerOnlyWithoutArguments) {
  RunResult r = run({}, program);
  EXPECT_EQ(r.exitCode, 0);
  std::string first = "tolvane Pascal compiler for 8086/8087, version " TOLVANE_VERSION "\r\n";
  ASSERT_EQ(r.err.substr(0, first.size()), first);
  std::size_t second = r.err.find("\r\n", first.size());
  ASSERT_NE(second, std::string::npos);
  EXPECT_GT(second, first.size()) << "a second banner line";

  put("prog.pas");
  for (const std::vector<std::string>& args : {std::vector<std::string>{"-D"}, {"prog"}}) {
    RunResult quiet = run(args, program);
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.err.find("tolvane Pascal"), std::string::npos);
  }
}

TEST_F(DriverProcess, AssemblerFileThatCannotBeCreated) {
  put("prog.pas");
  std::filesystem::create_directory(std::filesystem::path(work) / "sub");
  RunResult r = run({"-Osub", "prog"});
  EXPECT_EQ(r.err, "Run time error 005 at 0000:0000\r\n");
  EXPECT_EQ(r.exitCode, 5);
  EXPECT_EQ(r.out, "");
}

TEST_F(DriverProcess, ConsoleWriteFailureIsARunTimeError) {
  // The banner goes to the console, the standard error, here a full device.
  RunResult r = testsupport::runProgram(
      {"/bin/sh", "-c", "exec \"$0\" 2>/dev/full", bin + "/tolvane"}, program, work);
  EXPECT_EQ(r.exitCode, 101);
}

}  // namespace
