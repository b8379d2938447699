// The corpus: each directory of tests/corpus is one program, built with
// tolvane-build and run with --run in a scratch directory, in four variants
// (no option, -R, -J, -G) that must all give the expected standard output,
// exit code and written files. A program of the subset shared with Free
// Pascal (a file `fpc` in its directory) is also compiled with fpc -Mtp for
// the host and must print the same; the programs marked `dosbox` run once
// more under DOSBox, all in one session, with the same results.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "process.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RunResult;
using testsupport::TempDir;

// One program directory, as its files describe it.
struct Program {
  std::string name;                        // the directory; the program is NAME.pas in it
  fs::path dir;
  std::string input;                       // `stdin`: fed to the program's standard input
  std::vector<std::string> args;           // `args`: its command line, words split at blanks
  std::string expectedOut;                 // `expected.out`
  std::string expectedErr;                 // `expected.err`: the standard error, when given
  std::string expectedLocated;             // `expected.located`: tolvane-run's located report after it
  int expectedCode = 0;                    // `exit-code` (0 when absent)
  std::vector<std::string> expectedFiles;  // the files of `expected-files/`
  std::vector<int> fpcSkipped;             // `skip N` lines of `fpc`: output lines left out
};

std::string readIf(const fs::path& p) { return fs::exists(p) ? testsupport::readFile(p.string()) : ""; }

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> w;
  std::stringstream in(text);
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

std::vector<std::string> filesIn(const fs::path& dir) {
  std::vector<std::string> names;
  if (fs::is_directory(dir))
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The `fpc` marker: comment lines (#) say why; each `skip N` leaves output line N (from 1) out.
std::vector<int> skippedLines(const std::string& marker) {
  std::vector<int> lines;
  std::stringstream in(marker);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> w = words(line);
    if (w.size() == 2 && w[0] == "skip") lines.push_back(std::stoi(w[1]));
  }
  return lines;
}

Program readProgram(const std::string& dir) {
  Program p;
  p.dir = dir;
  p.name = p.dir.filename().string();
  p.input = readIf(p.dir / "stdin");
  p.args = words(readIf(p.dir / "args"));
  p.expectedOut = readIf(p.dir / "expected.out");
  p.expectedErr = readIf(p.dir / "expected.err");
  p.expectedLocated = readIf(p.dir / "expected.located");
  std::string code = readIf(p.dir / "exit-code");
  if (!code.empty()) p.expectedCode = std::stoi(code);
  p.expectedFiles = filesIn(p.dir / "expected-files");
  p.fpcSkipped = skippedLines(readIf(p.dir / "fpc"));
  return p;
}

// The program directories, and those marked `dosbox`: the build lists the
// directories of the corpus and of docs/examples (CORPUS_PROGRAMS) and those
// marked `fpc` (CORPUS_FPC_PROGRAMS), each a list of paths separated by "|".
std::vector<std::string> pathList(const std::string& list) {
  std::vector<std::string> paths;
  std::stringstream in(list);
  for (std::string s; std::getline(in, s, '|');)
    if (!s.empty()) paths.push_back(s);
  return paths;
}
std::vector<std::string> programDirs() { return pathList(CORPUS_PROGRAMS); }
std::vector<std::string> sharedProgramDirs() { return pathList(CORPUS_FPC_PROGRAMS); }
std::vector<std::string> dosboxProgramDirs() {
  std::vector<std::string> dirs;
  for (const std::string& d : programDirs())
    if (fs::exists(fs::path(d) / "dosbox")) dirs.push_back(d);
  return dirs;
}

// A run directory holding the program's `data/` files, which it may read.
void copyData(const Program& p, const TempDir& run) {
  for (const std::string& f : filesIn(p.dir / "data")) run.copyIn((p.dir / "data" / f).string(), f);
}

void expectFiles(const Program& p, const TempDir& run) {
  for (const std::string& f : p.expectedFiles) {
    SCOPED_TRACE("file " + f);
    ASSERT_TRUE(run.exists(f));
    EXPECT_EQ(run.read(f), testsupport::readFile((p.dir / "expected-files" / f).string()));
  }
}

// tolvane-build OPTION --out-dir OBJ -o OBJ/NAME.exe --run -- ARGS, in a run
// directory of its own. tolvane-build gives tolvane-run no budget of its own,
// so a program that hangs is stopped by the runner's default one (exit code 121).
RunResult buildAndRun(const Program& p, const std::string& option, const TempDir& run, const TempDir& obj) {
  std::vector<std::string> argv{testsupport::binFile("tolvane-build")};
  if (!option.empty()) argv.push_back(option);
  argv.insert(argv.end(), {(p.dir / (p.name + ".pas")).string(), "--out-dir", obj.path(), "-o",
                           obj.file(p.name + ".exe"), "--run", "--"});
  argv.insert(argv.end(), p.args.begin(), p.args.end());
  return testsupport::runProgram(argv, p.input, run.path());
}

// The standard error with the address of a run-time error report written
// as XXXX:XXXX: the code moves between the variants.
std::string withoutErrorAddress(const std::string& err) {
  return std::regex_replace(err, std::regex("( at )[0-9A-F]{4}:[0-9A-F]{4}"), "$1XXXX:XXXX");
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> l;
  std::stringstream in(text);
  for (std::string s; std::getline(in, s);) l.push_back(s);
  return l;
}

// The output without the lines the `fpc` marker leaves out; line ends are
// compared as LF (DOS programs end lines with CR LF, host programs with LF).
std::vector<std::string> comparedLines(const std::string& out, const std::vector<int>& skipped) {
  std::vector<std::string> kept;
  std::vector<std::string> all = lines(out);
  for (std::size_t i = 0; i < all.size(); ++i) {
    std::string l = all[i];
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (std::find(skipped.begin(), skipped.end(), static_cast<int>(i + 1)) == skipped.end()) kept.push_back(l);
  }
  return kept;
}

// The standard error of a build with `option` as it is compared: the -R
// syntax has no procedures (and no source record), so there the located
// report is at most the line of the fault and is left out.
std::string comparedErr(const std::string& err, const std::string& option) {
  if (option != "-R") return withoutErrorAddress(err);
  return std::regex_replace(withoutErrorAddress(err), std::regex("  at [^\n]* line [0-9]+\n"), "");
}

std::string expectedErr(const Program& p, const std::string& option) {
  return option == "-R" ? p.expectedErr : p.expectedErr + p.expectedLocated;
}

class Corpus : public testing::TestWithParam<std::string> {};

TEST_P(Corpus, BuildsAndRunsAsExpectedInEveryVariant) {
  Program p = readProgram(GetParam());
  ASSERT_TRUE(fs::exists(p.dir / (p.name + ".pas"))) << p.name << ".pas is missing";
  ASSERT_TRUE(fs::exists(p.dir / "expected.out")) << "expected.out is missing";
  for (const char* option : {"", "-R", "-J", "-G"}) {
    SCOPED_TRACE(std::string("variant '") + option + "'");
    TempDir run, obj;
    copyData(p, run);
    RunResult r = buildAndRun(p, option, run, obj);
    EXPECT_EQ(r.out, p.expectedOut) << r.err;
    EXPECT_EQ(r.exitCode, p.expectedCode) << r.err;
    if (fs::exists(p.dir / "expected.err")) {
      EXPECT_EQ(comparedErr(r.err, option), expectedErr(p, option));
    }
    expectFiles(p, run);
  }
}

// Free Pascal in Turbo Pascal mode compiles the same sources for the host.
class SharedWithFreePascal : public testing::TestWithParam<std::string> {};

TEST_P(SharedWithFreePascal, PrintsTheSame) {
  Program p = readProgram(GetParam());
  if (std::string(CORPUS_FPC).empty()) GTEST_SKIP() << "no fpc: the comparison with Free Pascal is not run";
  TempDir src, run;
  for (const auto& e : fs::directory_iterator(p.dir))  // the sources, units and include files
    if (e.is_regular_file()) src.copyIn(e.path().string(), e.path().filename().string());
  RunResult c = testsupport::runProgram({CORPUS_FPC, "-Mtp", "-v0", p.name + ".pas"}, "", src.path());
  ASSERT_EQ(c.exitCode, 0) << c.out << c.err;
  copyData(p, run);
  std::vector<std::string> argv{src.file(p.name)};
  argv.insert(argv.end(), p.args.begin(), p.args.end());
  RunResult r = testsupport::runProgram(argv, p.input, run.path());
  EXPECT_EQ(comparedLines(r.out, p.fpcSkipped), comparedLines(p.expectedOut, p.fpcSkipped));
  EXPECT_EQ(r.exitCode, p.expectedCode);
  expectFiles(p, run);
}

// A corpus program is named after its directory, an example of the manual
// (docs/examples) after its directory with "docs_" before it.
std::string dirNameOf(const testing::TestParamInfo<std::string>& i) {
  fs::path d(i.param);
  return (d.parent_path() == fs::path(DOCS_EXAMPLES_DIR) ? "docs_" : "") + d.filename().string();
}
INSTANTIATE_TEST_SUITE_P(Programs, Corpus, testing::ValuesIn(programDirs()), dirNameOf);
INSTANTIATE_TEST_SUITE_P(Programs, SharedWithFreePascal, testing::ValuesIn(sharedProgramDirs()), dirNameOf);

std::string nameOf(const testing::TestParamInfo<std::string>& i) { return i.param; }

// The example programs of examples/ that have an expected output in
// tests/examples (NAME.out), each built and run once in a scratch directory.
std::vector<std::string> exampleNames() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(EXAMPLES_EXPECTED_DIR))
    if (e.path().extension() == ".out") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class Examples : public testing::TestWithParam<std::string> {};

TEST_P(Examples, PrintWhatTheyShould) {
  TempDir run, obj;
  RunResult r = testsupport::runProgram({testsupport::binFile("tolvane-build"),
                                         testsupport::sourceFile("examples/" + GetParam() + ".pas"), "--out-dir",
                                         obj.path(), "--run"},
                                        "", run.path());
  EXPECT_EQ(r.out, testsupport::readFile(std::string(EXAMPLES_EXPECTED_DIR) + "/" + GetParam() + ".out")) << r.err;
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Programs, Examples, testing::ValuesIn(exampleNames()), nameOf);

// The programs marked `dosbox`, built once and run in one DOSBox session,
// each in a directory Dn of its own with its data files: RECORD.COM writes
// the exit code into CODEn.TXT and the standard error into CODEn.ERR, the
// output goes to OUTn.TXT. The standard error is also the one tolvane-run
// gives for the same executable, the address of a run-time error included.
// VECTOR0.COM writes the divide vector before the first program (VEC.TXT)
// and after each (VECn.TXT): every way a program ends gives it back.
TEST(CorpusUnderDosbox, AgreesWithTheExpectedResults) {
  std::string dosbox = testsupport::findOnPath("dosbox");
  if (dosbox.empty()) GTEST_SKIP() << "no dosbox executable on PATH: the comparison with DOSBox is not run";
  std::vector<Program> programs;
  for (const std::string& d : dosboxProgramDirs()) programs.push_back(readProgram(d));
  ASSERT_FALSE(programs.empty());
  TempDir dos;
  dos.copyIn(CORPUS_RECORD, "RECORD.COM");
  dos.copyIn(CORPUS_VECTOR0, "VECTOR0.COM");
  std::string commands = "VECTOR0 > VEC.TXT\n";
  for (std::size_t i = 0; i < programs.size(); ++i) {
    const Program& p = programs[i];
    std::string n = std::to_string(i), d = "D" + n;
    fs::create_directory(dos.file(d));
    for (const std::string& f : filesIn(p.dir / "data")) fs::copy_file(p.dir / "data" / f, dos.file(d + "/" + f));
    TempDir obj;
    RunResult b = testsupport::runProgram({testsupport::binFile("tolvane-build"), (p.dir / (p.name + ".pas")).string(),
                                           "--out-dir", obj.path(), "-o", dos.file(d + "/PROG.EXE")});
    ASSERT_EQ(b.exitCode, 0) << p.name << ": " << b.err;
    std::string redirect = p.input.empty() ? "" : " < IN.TXT";
    if (!p.input.empty()) dos.write(d + "/IN.TXT", p.input);
    std::string args;
    for (const std::string& a : p.args) args += " " + a;
    commands += "cd \\" + d + "\n..\\RECORD ..\\CODE" + n + ".TXT PROG.EXE" + args + redirect + " > ..\\OUT" + n +
            ".TXT\n..\\VECTOR0 > ..\\VEC" + n + ".TXT\n";
  }
  RunResult box = testsupport::runDosbox(dosbox, dos, commands);
  ASSERT_EQ(box.exitCode, 0) << box.err;
  for (std::size_t i = 0; i < programs.size(); ++i) {
    const Program& p = programs[i];
    SCOPED_TRACE(p.name);
    std::string n = std::to_string(i);
    ASSERT_TRUE(dos.exists("CODE" + n + ".TXT"));
    EXPECT_EQ(dos.read("OUT" + n + ".TXT"), p.expectedOut);
    EXPECT_EQ(dos.read("CODE" + n + ".TXT"), std::to_string(p.expectedCode) + "\r\n");
    EXPECT_EQ(dos.read("VEC" + n + ".TXT"), dos.read("VEC.TXT")) << "the divide vector was not given back";
    if (fs::exists(p.dir / "expected.err")) {
      std::string err = dos.read("CODE" + n + ".ERR");
      EXPECT_EQ(withoutErrorAddress(err), p.expectedErr);
      TempDir run;
      copyData(p, run);
      RunResult r = testsupport::runProgram({testsupport::binFile("tolvane-run"), dos.file("D" + n + "/PROG.EXE")},
                                            p.input, run.path());
      EXPECT_EQ(r.err, err + p.expectedLocated) << "tolvane-run and DOSBox report another address";
    }
    for (const std::string& f : p.expectedFiles)
      EXPECT_EQ(testsupport::readFile(dos.file("D" + n + "/" + f)),
                testsupport::readFile((p.dir / "expected-files" / f).string()))
          << f;
  }
}

}  // namespace
