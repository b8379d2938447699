// The built compiler as a process: its command line, the files it derives and
// creates, what it writes on the standard output and the standard error, and
// its exit code. Each test runs a copy of the compiler in a scratch directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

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
      {{"../a:b/prog"}, "a:b/prog.pas", "a:b/prog.asm", "y"},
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
  RunResult optionOnly = run({"-D"}, program);  // reads the standard input
  RunResult nameOnly = run({"prog"});
  for (const RunResult& quiet : {optionOnly, nameOnly}) {
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.err.find("tolvane Pascal"), std::string::npos);
  }
}

TEST_F(DriverProcess, NoArgumentsReadsStandardInputAndWritesStandardOutput) {
  RunResult r = run({}, program);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out.substr(0, 13), ";program x;\r\n") << "the first line echoed into the assembler text";
  EXPECT_EQ(r.out.substr(r.out.size() - 6), "\tend\r\n");

  RunResult bad = run({}, "program x;\r\n  $G\r\n");
  EXPECT_EQ(bad.exitCode, 1);
  const std::string report = "  $G \r\n  \x81\xaa\r\nstandard input[2]Fatal error(27): "
                             "hexadecimal digit expected after \"$\"\r\n";
  ASSERT_GE(bad.err.size(), report.size()) << bad.err;
  EXPECT_EQ(bad.err.substr(bad.err.size() - report.size()), report) << "after the banner";
  EXPECT_EQ(bad.out, ";program x;\r\n;  $G\r\n");
}

TEST_F(DriverProcess, DebugOutputPrintsStatisticsAtTheEnd) {
  put("prog.pas");
  RunResult plain = run({"prog"});
  RunResult debug = run({"-d", "prog"});
  EXPECT_EQ(plain.err, "");
  EXPECT_NE(debug.err.find("EvalTree"), std::string::npos) << debug.err;
  EXPECT_EQ(plain.exitCode, 0);
  EXPECT_EQ(debug.exitCode, 0);
}

TEST_F(DriverProcess, MissingSourceIsFatalMessage55) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"nosuch"}, {"-Oout.s", "nosuch.pas"}, {"sub/nosuch"}}) {
    SCOPED_TRACE(args.back());
    RunResult r = run(args);
    std::string name = args.back().find('.') == std::string::npos ? args.back() + ".pas" : args.back();
    EXPECT_EQ(r.err, "Fatal error(55): cannot open input file(" + name + ")\r\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(std::filesystem::is_empty(work)) << "no assembler file is created";
  }
}

// Only a regular file is read as a source or a unit: a device would feed
// one line without end and a FIFO would block the open. The standard input
// (no source name) is read whatever it is.
TEST_F(DriverProcess, SourceOrUnitThatIsNoRegularFileIsFatalMessage55) {
  std::filesystem::create_symlink("/dev/zero", std::filesystem::path(work) / "zero.pas");
  ASSERT_EQ(mkfifo((work + "/fifo.pas").c_str(), 0600), 0);
  put("uses.pas", "program p;\r\nuses zero;\r\nbegin\r\nend.\r\n");
  for (const char* name : {"zero", "fifo"}) {
    SCOPED_TRACE(name);
    RunResult r = run({name});
    EXPECT_EQ(r.err, "Fatal error(55): cannot open input file(" + std::string(name) + ".pas)\r\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(has(std::string(name) + ".asm"));
  }
  RunResult r = run({"uses"});
  EXPECT_NE(r.err.find("Fatal error(55): cannot open input file(zero.pas)"), std::string::npos) << r.err;
  EXPECT_EQ(r.exitCode, 1);
  RunResult piped = run({}, program);
  EXPECT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_NE(piped.out.find("end"), std::string::npos);
}

TEST_F(DriverProcess, FatalErrorClosesTheAssemblerFileWithoutSummary) {
  put("bad.pas", "$G;\r\nbegin end.\r\n");  // "$" without a hexadecimal digit
  RunResult r = run({"bad"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  const std::string tail = "bad.pas[1]Fatal error(27): hexadecimal digit expected after \"$\"\r\n";
  ASSERT_GE(r.err.size(), tail.size());
  EXPECT_EQ(r.err.substr(r.err.size() - tail.size()), tail) << "the last line; no summary follows";
  EXPECT_EQ(dir.read("work/bad.asm"), ";$G;\r\n");
}

TEST_F(DriverProcess, AssemblerFileThatCannotBeCreated) {
  put("prog.pas");
  std::filesystem::create_directory(std::filesystem::path(work) / "sub");
  RunResult r = run({"-Osub", "prog"});
  EXPECT_EQ(r.err, "Run time error 005 at 0000:0000\r\n");
  EXPECT_EQ(r.exitCode, 5);
  EXPECT_EQ(r.out, "");
}

TEST_F(DriverProcess, AssemblerFileOverTheSourceIsRefused) {
  // The source prog.asm gives the output prog.asm: creating it would empty
  // the source before it is read. That is refused as access denied.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"prog.asm"}, "prog.asm"},
      {{"-Oprog.pas", "prog"}, "prog.pas"},
      {{"-Olink.pas", "prog"}, "prog.pas"},
  };
  for (const auto& [args, source] : cases) {
    SCOPED_TRACE(args.front());
    put(source);
    std::filesystem::remove(std::filesystem::path(work) / "link.pas");
    std::filesystem::create_symlink(source, std::filesystem::path(work) / "link.pas");
    RunResult r = run(args);
    EXPECT_EQ(r.err, "Run time error 005 at 0000:0000\r\n");
    EXPECT_EQ(r.exitCode, 5);
    EXPECT_EQ(dir.read("work/" + source), program) << "the source is untouched";
  }
}

TEST_F(DriverProcess, ConsoleWriteFailureIsARunTimeError) {
  // The banner goes to the console, the standard error, here a full device.
  // No input: the run stops before it reads any.
  RunResult r = testsupport::runProgram(
      {"/bin/sh", "-c", "exec \"$0\" 2>/dev/full", bin + "/tolvane"}, "", work);
  EXPECT_EQ(r.exitCode, 101);
}

TEST_F(DriverProcess, ClosedPipeOnTheAssemblerTextIsARunTimeError) {
  // The assembler text goes to the standard output, a pipe whose reader is
  // gone; there is more of it than a pipe holds, so writing it must fail. The
  // compiler runs with the default action of SIGPIPE, as from a shell.
  std::string source = "program x;\r\n";
  for (int i = 0; i < 300000; ++i) source += "{c}\r\n";
  put("big.pas", source + "begin\r\nend.\r\n");
  RunResult r = testsupport::runProgram(
      {"/bin/bash", "-c", "set -o pipefail; env --default-signal=PIPE \"$0\" <big.pas | true",
       bin + "/tolvane"},
      "", work);
  EXPECT_EQ(r.exitCode, 101);
  const std::string report = "Run time error 101 at 0000:0000\r\n";
  ASSERT_GE(r.err.size(), report.size()) << r.err;
  EXPECT_EQ(r.err.substr(r.err.size() - report.size()), report);
}

TEST_F(DriverProcess, AssemblerTextBeyondTheFileSizeLimitIsARunTimeError) {
  // The limit (ulimit -f, in KB) lets the first 100 KB of the assembler text
  // through; the write beyond it fails instead of killing the run with
  // SIGXFSZ, whose default action the compiler gets here as from a shell.
  std::string source = "program x;\r\n";
  for (int i = 0; i < 300000; ++i) source += "{c}\r\n";
  put("big.pas", source + "begin\r\nend.\r\n");
  RunResult r = testsupport::runProgram(
      {"/bin/bash", "-c", "ulimit -f 100 && exec env --default-signal=XFSZ \"$0\" big.pas", bin + "/tolvane"}, "",
      work);
  EXPECT_EQ(r.exitCode, 101);
  EXPECT_EQ(r.err, "Run time error 101 at 0000:0000\r\n");
  EXPECT_EQ(std::filesystem::file_size(std::filesystem::path(work) / "big.asm"), 100u * 1024);
}

// The error table of the copied compiler replaced: what a run prints when the
// source is missing shows how the table was read.
struct TableCase {
  std::string table;
  std::string out;  // on the standard output; "@" stands for the table's full name
  std::string err;  // on the standard error
};

std::string expand(const std::string& text, const std::string& name) {
  std::string result;
  for (char ch : text) result += ch == '@' ? name : std::string(1, ch);
  return result;
}

TEST_F(DriverProcess, ErrorTableLoading) {
  const std::string readFailed = "read failed : @\r\n";
  const std::string eof = "unexpected eof in error table\r\n";
  const std::string missing55 = "Fatal error(55): cannot open input file(x.pas)\r\n";
  const std::vector<TableCase> cases = {
      {"/", "", missing55},
      {"{ a comment } 55 (* and another *) 'no file' / nothing after the slash is read",
       "", "Fatal error(55): no file(x.pas)\r\n"},
      {"55 'first' 55\r\n'second'\r\n/", "", "Fatal error(55): second(x.pas)\r\n"},
      {"$37 'in hex' /", "", "Fatal error(55): in hex(x.pas)\r\n"},
      {"55 'it''s " + std::string(100, 'x') + "' /", "",
       "Fatal error(55): it's " + std::string(75, 'x') + "(x.pas)\r\n"},
      {"1 2 /", readFailed, ""},
      {"'text' /", readFailed, ""},
      {"-1 'minus' /", readFailed, ""},
      {"1 'a' ; /", readFailed, ""},
      {"101 'too big' /", readFailed, ""},
      {"", eof, ""},
      {"1 'a'", eof, ""},
      {"1 'a", eof, ""},
      {"1 'a' { /", eof, ""},
  };
  const std::string name = std::filesystem::canonical(bin).string() + "/tolvane.err";
  for (const TableCase& k : cases) {
    SCOPED_TRACE(k.table);
    dir.write("bin/tolvane.err", k.table);
    RunResult r = run({"x"});
    EXPECT_EQ(r.out, expand(k.out, name));
    EXPECT_EQ(r.err, k.err);
    EXPECT_EQ(r.exitCode, 1);
  }
}

TEST_F(DriverProcess, MissingErrorTable) {
  std::filesystem::remove(std::filesystem::path(bin) / "tolvane.err");
  put("prog.pas");
  RunResult r = run({"prog"});
  std::string name = std::filesystem::canonical(bin).string() + "/tolvane.err";
  EXPECT_EQ(r.out, "Fatal error(55): cannot open input file(" + name + ")\r\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_FALSE(has("prog.asm"));
}

}  // namespace
