// tolvane-build on programs and units in scratch directories: what it
// rebuilds, how a failing step ends, --run and its signals, builds at the
// same time, UTF-8 sources and the display of the compiler's messages.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "process.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using testsupport::RunResult;
using testsupport::TempDir;

// Sets environment variables for the children of one test (the locale
// variables that are not given are unset) and puts the old values back at
// the end.
class Environment {
 public:
  explicit Environment(const std::map<std::string, const char*>& values) {
    std::set<std::string> names = {"LC_ALL", "LC_CTYPE", "LANG"};
    for (const auto& [name, value] : values) names.insert(name);
    for (const std::string& name : names) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
      auto it = values.find(name);
      if (it != values.end() && it->second) setenv(name.c_str(), it->second, 1);
      else unsetenv(name.c_str());
    }
  }
  ~Environment() {
    for (auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

RunResult build(const TempDir& dir, std::vector<std::string> args) {
  args.insert(args.begin(), testsupport::binFile("tolvane-build"));
  return testsupport::runProgram(args, "", dir.path());
}

void writeAll(const TempDir& dir, const std::map<std::string, std::string>& files) {
  for (const auto& [name, text] : files) {
    fs::create_directories(fs::path(dir.file(name)).parent_path());
    dir.write(name, text);
  }
}

// A program that uses two units: the first uses a third in its interface,
// the second has an include file in a subdirectory of its interface, which
// includes its sibling by a bare name (another file of that name waits in
// the program's directory), and uses a fourth in its implementation.
const std::map<std::string, std::string> unitTree = {
    {"p.pas", "program p;\r\nuses a, b;\r\nbegin\r\nend.\r\n"},
    {"a.pas", "unit a;\r\ninterface\r\nuses c;\r\nconst ka = kc;\r\nimplementation\r\nend.\r\n"},
    {"b.pas", "unit b;\r\ninterface\r\n{$I inc/b.inc}\r\nimplementation\r\nuses d;\r\nconst hb = kd;\r\nend.\r\n"},
    {"inc/b.inc", "const kb = 2;\r\n{$I more.inc}\r\n"},
    {"inc/more.inc", "kb2 = 4;\r\n"},
    {"more.inc", "{ not read }\r\n"},
    {"c.pas", "unit c;\r\ninterface\r\nconst kc = 3;\r\nimplementation\r\nend.\r\n"},
    {"d.pas", "unit d;\r\ninterface\r\nconst kd = 4;\r\nimplementation\r\nend.\r\n"},
};

struct RebuildCase {
  std::string touched;               // the file made newer than the objects ("" none)
  std::vector<std::string> options;  // of the second build
  std::set<std::string> rebuilt;     // the modules compiled again
  std::string text = "";             // the touched file's new text ("" the same)
};

void PrintTo(const RebuildCase& c, std::ostream* os) {
  *os << (c.touched.empty() ? "nothing touched" : c.touched + (c.text.empty() ? " touched" : " changed"));
  for (const std::string& o : c.options) *os << " " << o;
}

class Rebuild : public testing::TestWithParam<RebuildCase> {};

// The sources are made older than the objects and the executable, which are
// newer than the tools; then one file is made newer than all of them.
TEST_P(Rebuild, OnlyWhatChanged) {
  const RebuildCase& c = GetParam();
  TempDir dir;
  writeAll(dir, unitTree);
  RunResult first = build(dir, {"p"});
  ASSERT_EQ(first.exitCode, 0) << first.err;

  using Clock = fs::file_time_type::clock;
  fs::file_time_type tools = fs::file_time_type::min();
  for (const char* t : {"tolvane", "TOLVANE.INI", "TOLVANE.LIB"})
    tools = std::max(tools, fs::last_write_time(testsupport::binFile(t)));
  const auto step = std::chrono::milliseconds(10);
  fs::file_time_type base = std::max(Clock::now() - std::chrono::seconds(100), tools + step);
  while (Clock::now() < base + 5 * step) std::this_thread::sleep_for(step);  // only just after a build
  const std::vector<std::string> modules = {"p", "a", "b", "c", "d"};
  if (!c.text.empty()) dir.write(c.touched, c.text);
  for (const auto& [name, text] : unitTree) fs::last_write_time(dir.file(name), base);
  for (const std::string& m : modules) fs::last_write_time(dir.file(m + ".obj"), base + step);
  fs::last_write_time(dir.file("p.exe"), base + 2 * step);
  if (!c.touched.empty()) fs::last_write_time(dir.file(c.touched), base + 3 * step);

  std::vector<std::string> args = c.options;
  args.push_back("p.pas");
  RunResult second = build(dir, args);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  std::map<std::string, fs::file_time_type> after;
  for (const std::string& m : modules) {
    after[m] = fs::last_write_time(dir.file(m + ".obj"));
    EXPECT_EQ(after[m] != base + step, c.rebuilt.count(m) == 1) << m;
  }
  fs::file_time_type exe = fs::last_write_time(dir.file("p.exe"));
  EXPECT_EQ(exe != base + 2 * step, !c.rebuilt.empty()) << "relinked";

  RunResult third = build(dir, args);  // nothing left to do
  ASSERT_EQ(third.exitCode, 0) << third.err;
  for (const std::string& m : modules) EXPECT_EQ(fs::last_write_time(dir.file(m + ".obj")), after[m]) << m;
  EXPECT_EQ(fs::last_write_time(dir.file("p.exe")), exe);
}

INSTANTIATE_TEST_SUITE_P(
    Touch, Rebuild,
    testing::Values(
        RebuildCase{"", {}, {}}, RebuildCase{"c.pas", {}, {"c"}},  // newer, the same text: c only
        RebuildCase{"c.pas", {}, {"c"}, "unit c;\r\ninterface\r\nconst kc = 3;\r\nimplementation\r\nconst h = 1;\r\nend.\r\n"},
        RebuildCase{"c.pas", {}, {"c", "a", "p"}, "unit c;\r\ninterface\r\nconst kc = 5;\r\nimplementation\r\nend.\r\n"},
        // a comment in the interface counts as a change of it
        RebuildCase{"c.pas", {}, {"c", "a", "p"}, "unit c;\r\ninterface\r\n{ k }const kc = 3;\r\nimplementation\r\nend.\r\n"},
        // d is used by b's implementation only: nothing above b reads it
        RebuildCase{"d.pas", {}, {"d", "b"}, "unit d;\r\ninterface\r\nconst kd = 6;\r\nimplementation\r\nend.\r\n"},
        RebuildCase{"b.pas", {}, {"b"}, "unit b;\r\ninterface\r\n{$I inc/b.inc}\r\nimplementation\r\nend.\r\n"},
        RebuildCase{"a.pas", {}, {"a", "p"}, "unit a;\r\ninterface\r\nuses c;\r\nconst ka = kc; ja = 1;\r\nimplementation\r\nend.\r\n"},
        RebuildCase{"inc/b.inc", {}, {"b"}}, RebuildCase{"inc/b.inc", {}, {"b", "p"}, "const kb = 7;\r\n{$I more.inc}\r\n"},
        RebuildCase{"inc/more.inc", {}, {"b"}}, RebuildCase{"inc/more.inc", {}, {"b", "p"}, "kb2 = 5;\r\n"},
        RebuildCase{"more.inc", {}, {}},  // not read by anything
        RebuildCase{"p.pas", {}, {"p"}},
        RebuildCase{"", {"-R"}, {"p", "a", "b", "c", "d"}},  // other options: other objects
        RebuildCase{"", {"--no-lines"}, {"p", "a", "b", "c", "d"}}),
    [](const testing::TestParamInfo<RebuildCase>& info) { return "case" + std::to_string(info.index); });

// A unit named in an include file of a subdirectory is the one beside that
// include, as the compiler reads it, not another of its name in the
// program's directory: that one is built, linked and watched.
TEST(Build, UnitNamedInAnIncludeIsFoundBesideIt) {
  TempDir dir;
  auto unit = [](const std::string& says) {
    return "unit u;\r\ninterface\r\nprocedure show;\r\nimplementation\r\nprocedure show;\r\nbegin\r\n"
           "  writeln('" + says + "');\r\nend;\r\nend.\r\n";
  };
  writeAll(dir, {{"app/p.pas", "program p;\r\n{$I lib/uses.inc}\r\nbegin\r\n  show;\r\nend.\r\n"},
                 {"app/lib/uses.inc", "uses u;\r\n"},
                 {"app/lib/U.pas", unit("lib")},
                 {"app/u.pas", unit("decoy")}});
  RunResult r = build(dir, {"--run", "app/p.pas"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "lib\r\n");
  fs::file_time_type made = fs::last_write_time(dir.file("app/U.obj"));
  fs::last_write_time(dir.file("app/U.obj"), made - std::chrono::seconds(5));
  fs::last_write_time(dir.file("app/p.obj"), made - std::chrono::seconds(5));
  dir.write("app/lib/U.pas", unit("changed"));
  r = build(dir, {"--run", "app/p.pas"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "changed\r\n");
}

// Outputs shared by two programs of the same name in one output directory
// (a/prog.pas and b/prog.pas), or by two programs linked to one executable:
// each build runs its own program, never what the other made.
TEST(Build, OutputsMadeFromAnotherSourceAreRebuilt) {
  struct Case {
    std::vector<std::string> a, b;  // the two command lines, without --run
  };
  const Case cases[] = {
      {{"a/prog.pas", "--out-dir", "out"}, {"b/prog.pas", "--out-dir", "out"}},
      {{"a/prog.pas", "-o", "one.exe"}, {"b/other.pas", "-o", "one.exe"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    for (const std::vector<std::string>* args : {&c.a, &c.b}) {
      std::string source = args->front();
      fs::create_directories(dir.file(source.substr(0, 1)));
      dir.write(source, "program p;\r\nbegin\r\n  writeln('" + source + "');\r\nend.\r\n");
    }
    for (const std::vector<std::string>* args : {&c.a, &c.b, &c.a}) {
      std::vector<std::string> run = *args;
      run.push_back("--run");
      RunResult r = build(dir, run);
      EXPECT_EQ(r.exitCode, 0) << r.err;
      EXPECT_EQ(r.out, args->front() + "\r\n");
    }
  }
}

// Builds of one project at the same time, each after a change of the unit
// that all modules use: every one of them compiles, links and runs the
// program as it now is.
TEST(Build, ConcurrentBuildsOfOneProject) {
  TempDir dir;
  writeAll(dir, unitTree);
  dir.write("p.pas", "program p;\r\nuses a, b;\r\nbegin\r\n  writeln(ka, kb);\r\nend.\r\n");
  for (int round = 0; round < 4; ++round) {
    std::string value = std::to_string(10 + round);
    dir.write("c.pas", "unit c;\r\ninterface\r\nconst kc = " + value + ";\r\nimplementation\r\nend.\r\n");
    std::vector<RunResult> results(6);
    std::vector<std::thread> builds;
    for (RunResult& r : results) builds.emplace_back([&] { r = build(dir, {"p.pas", "--run"}); });
    for (std::thread& t : builds) t.join();
    for (const RunResult& r : results) {
      EXPECT_EQ(r.exitCode, 0) << r.err;
      EXPECT_EQ(r.out, value + "2\r\n") << r.err;
    }
  }
}

const char* const toolFiles[] = {"tolvane-build", "tolvane", "tolvane.err", "tolvane-asm", "tolvane-link",
                                  "tolvane-run", "TOLVANE.LIB", "TOLVANE.INI"};

// A second installation of the tools whose files are older than the
// objects that the first one made: its build compiles and links again, with
// its own compiler and library.
TEST(Build, OutputsOfAnotherInstallationAreRebuilt) {
  TempDir dir, tools;
  writeAll(dir, unitTree);
  for (const char* t : toolFiles) {
    tools.copyIn(testsupport::binFile(t), t);
    fs::last_write_time(tools.file(t), fs::file_time_type::clock::now() - std::chrono::hours(1));
  }
  ASSERT_EQ(build(dir, {"p.pas"}).exitCode, 0);
  RunResult r = testsupport::runProgram({tools.file("tolvane-build"), "-v", "p.pas"}, "", dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const char* step : {"/tolvane -G -Y -O", "/tolvane-link -o"}) {
    EXPECT_NE(r.err.find(tools.path() + step), std::string::npos) << step << "\n" << r.err;
  }
}

TEST(Build, OptionsReachEveryCompilation) {
  TempDir dir;
  writeAll(dir, unitTree);
  RunResult r = build(dir, {"-R", "p.pas"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const char* m : {"p", "a", "b", "c"}) {
    EXPECT_NE(dir.read(std::string(m) + ".asm").find("\tCSEG"), std::string::npos) << m;  // the -R syntax
  }
}

TEST(Build, CompileErrorNamesTheStep) {
  TempDir dir;
  writeAll(dir, unitTree);
  dir.write("c.pas", "unit c;\r\ninterface\r\nconst kc = ;\r\nimplementation\r\nend.\r\n");
  RunResult r = build(dir, {"-j", "1", "p.pas"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("c.pas[3]"), std::string::npos) << r.err;  // the compiler's own message
  EXPECT_NE(r.err.find("tolvane-build: error: compiling c.pas failed (exit code 1)\n"), std::string::npos) << r.err;
  EXPECT_FALSE(dir.exists("p.asm"));  // one at a time: nothing after the failing step
  EXPECT_FALSE(dir.exists("p.exe"));
}

TEST(Build, MissingUnitIsTheCompilersMessage) {
  TempDir dir;
  dir.write("p.pas", "program p;\r\nuses nowhere;\r\nbegin\r\nend.\r\n");
  RunResult r = build(dir, {"p.pas"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("NOWHERE.pas"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("tolvane-build: error: compiling p.pas failed (exit code 1)\n"), std::string::npos) << r.err;
}

// Two units both export a variable V; neither the program nor any unit sees
// both, so only the linker meets the two.
TEST(Build, LinkErrorNamesTheStep) {
  TempDir dir;
  writeAll(dir, {
                    {"p.pas", "program p;\r\nuses a;\r\nbegin\r\nend.\r\n"},
                    {"a.pas", "unit a;\r\ninterface\r\nvar v: integer;\r\nimplementation\r\nuses m;\r\nend.\r\n"},
                    {"m.pas", "unit m;\r\ninterface\r\nimplementation\r\nuses b;\r\nend.\r\n"},
                    {"b.pas", "unit b;\r\ninterface\r\nvar v: integer;\r\nimplementation\r\nend.\r\n"},
                });
  RunResult r = build(dir, {"p.pas"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("duplicate public _V"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("tolvane-build: error: linking p.exe failed (exit code 1)\n"), std::string::npos) << r.err;
  EXPECT_TRUE(dir.exists("b.obj"));  // units of implementation parts are built and linked too
}

// A unit given in place of a program is compiled with the units it uses;
// there is nothing to link, and nothing to run.
TEST(Build, UnitIsCompiledAndNotLinked) {
  for (bool run : {false, true}) {
    TempDir dir;
    writeAll(dir, unitTree);
    std::vector<std::string> args{"a.pas"};
    if (run) args.push_back("--run");
    RunResult r = build(dir, args);
    EXPECT_EQ(r.exitCode, run ? 1 : 0);
    EXPECT_EQ(r.err, run ? "tolvane-build: error: a.pas is a unit: it has no program to link or run\n"
                         : "tolvane-build: a.pas is a unit: compiled with the units it uses, nothing to link\n");
    EXPECT_TRUE(dir.exists("a.obj") && dir.exists("c.obj"));
    EXPECT_FALSE(dir.exists("p.obj") || dir.exists("b.obj") || dir.exists("a.exe"));
  }
}

// Past the include openings of one scan the build stops, and says so: the
// units of what it did not read would be missing.
TEST(Build, IncludeOpeningsPastTheLimitStopTheBuild) {
  TempDir dir;
  std::string program = "program p;\r\n";
  for (int i = 0; i <= 4096; ++i) program += "{$I x.inc}";
  dir.write("p.pas", program + "\r\nbegin\r\nend.\r\n");
  dir.write("x.inc", " ");
  RunResult r = build(dir, {"p.pas"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("tolvane-build: error: p.pas: more than 4096 include files opened in one source"),
            std::string::npos) << r.err;
  EXPECT_FALSE(dir.exists("p.asm"));
}

// 3,000 statements of about 22 bytes of code each in one block: the code
// of the module passes 64 KiB there, and the build names the routine.
std::string longBlock() {
  std::string text = "begin\r\n";
  for (int i = 0; i < 3000; ++i) text += "  i := i + " + std::to_string(i) + "; writeln(i);\r\n";
  return text;
}

TEST(Build, CodeSegmentOverflowNamesTheRoutine) {
  struct Case {
    std::string source, option, where;
  };
  const std::string head = "program big;\r\nvar i: integer;\r\n";
  const std::string small = "procedure s;\r\nbegin\r\n  i := 1;\r\nend;\r\n";
  const std::string routine = head + small + "procedure long;\r\n" + longBlock() + "end;\r\nprocedure t;\r\n" +
                              "begin\r\nend;\r\n";
  const Case cases[] = {
      {routine + "begin\r\nend.\r\n", "", "in the routine LONG; split the program"},
      {routine + "begin\r\nend.\r\n", "-R", "in the routine LONG; split the program"},
      {head + "procedure outer;\r\n" + small + "procedure inner;\r\n" + longBlock() +
           "end;\r\nbegin\r\nend;\r\nbegin\r\nend.\r\n",
       "", "in the routine INNER; split the program"},
      {head + small + longBlock() + "end.\r\n", "", "in the statements of the main program; split the program"},
      {head + small + longBlock() + "end.\r\n", "-R", "in the statements of the main program; split the program"},
      {"unit big;\r\ninterface\r\nprocedure long;\r\nimplementation\r\nvar i: integer;\r\nprocedure long;\r\n" +
           longBlock() + "end;\r\nend.\r\n",
       "", "in the routine LONG; split the unit"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("big.pas", c.source);
    std::vector<std::string> args{"big.pas"};
    if (!c.option.empty()) args.insert(args.begin(), c.option);
    RunResult r = build(dir, args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("error: segment BIG_TEXT is larger than 64 KiB"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("tolvane-build: error: big.pas: the code passes 64 KiB, the size of one code segment, " +
                         c.where + " into units (each unit has a code segment of its own)\n"),
              std::string::npos)
        << r.err;
  }
}

TEST(Build, UnreadableProgram) {
  TempDir dir;
  RunResult r = build(dir, {"absent"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "tolvane-build: error: cannot read absent.pas\n");
}

// The runner takes a command tail of at most 126 bytes: the arguments reach
// it joined by blanks, and its exit code is tolvane-build's.
TEST(Build, RunPassesArgumentsAndExitCode) {
  TempDir dir;
  writeAll(dir, unitTree);
  std::string a(61, 'a'), b(63, 'b');  // with the blank before them, 126 bytes
  RunResult fits = build(dir, {"p.pas", "--out-dir", "out", "-o", "prog.exe", "--run", "--", a, b});
  EXPECT_EQ(fits.exitCode, 0) << fits.err;
  EXPECT_EQ(fits.out, "");
  EXPECT_EQ(fits.err, "");
  EXPECT_TRUE(dir.exists("prog.exe"));
  EXPECT_TRUE(dir.exists("out/p.asm") && dir.exists("out/c.obj"));
  EXPECT_FALSE(dir.exists("p.asm") || dir.exists("c.obj"));

  RunResult apart = build(dir, {"p.pas", "--out-dir", "out", "-o", "bin/new/prog.exe"});  // made if missing
  EXPECT_EQ(apart.exitCode, 0) << apart.err;
  EXPECT_TRUE(dir.exists("bin/new/prog.exe"));

  RunResult over = build(dir, {"p.pas", "--out-dir", "out", "-o", "prog.exe", "--run", "--", a, b + "b"});
  EXPECT_EQ(over.exitCode, 120);
  EXPECT_NE(over.err.find("tolvane-run:"), std::string::npos) << over.err;
  EXPECT_EQ(over.err.find("tolvane-build"), std::string::npos) << over.err;  // the program's own outcome
}

// Names that begin with "-" reach every tool as names, never as options: a
// program "-J.pas" (alone it would leave the compiler reading standard
// input), an executable "-e.exe" given to the linker and to tolvane-run.
TEST(Build, NamesBeginningWithADashAreNoOptions) {
  TempDir dir;
  dir.write("-J.pas", "program j;\r\nbegin\r\n  writeln('ran');\r\nend.\r\n");
  RunResult r = build(dir, {"./-J.pas", "-o", "-e.exe", "--run"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "ran\r\n");
  EXPECT_TRUE(dir.exists("-J.obj") && dir.exists("-e.exe"));
}

// The child processes of `parent` whose command is `name`.
std::vector<pid_t> childrenNamed(pid_t parent, const std::string& name) {
  std::vector<pid_t> found;
  for (const fs::directory_entry& e : fs::directory_iterator("/proc")) {
    std::string id = e.path().filename().string();
    if (id.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(e.path() / "stat");
    std::string stat;
    std::getline(in, stat);
    std::size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::string command = stat.substr(stat.find('(') + 1, close - stat.find('(') - 1);
    int ppid = 0;
    char state = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &ppid) != 2) continue;
    if (ppid == parent && command == name) found.push_back(std::stoi(id));
  }
  return found;
}

// Starts tolvane-build (`self`) in `dir` with the default action for
// `sig`, its standard error into the file `err` ("" ours).
pid_t startBuild(const std::string& self, const std::vector<std::string>& args, const std::string& dir, int sig,
                 const std::string& err = "") {
  std::vector<char*> argv{const_cast<char*>(self.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, sig);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  if (!err.empty()) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  int failed = posix_spawn(&pid, self.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  return failed == 0 ? pid : 0;
}

// The children of `parent` named `name`, once there are `count` of them
// (or after 5 seconds, as many as there are).
std::vector<pid_t> awaitChildren(pid_t parent, const std::string& name, std::size_t count) {
  std::vector<pid_t> found;
  auto start = std::chrono::steady_clock::now();
  while (found.size() < count && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    found = childrenNamed(parent, name);
  }
  return found;
}

// Stops the build `pid` with `sig`: it ends at once, killed by that signal,
// and has reaped each of its `children`.
void expectStoppedWith(pid_t pid, int sig, const std::vector<pid_t>& children) {
  auto stopped = std::chrono::steady_clock::now();
  kill(pid, sig);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(2));
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
  for (pid_t child : children) EXPECT_NE(kill(child, 0), 0) << "child " << child << " still runs";
}

// A program that runs until its budget, stopped by a signal to
// tolvane-build: tolvane-run is stopped with it, at once, and tolvane-build
// ends as that signal ends a process.
TEST(Build, StopSignalReachesTheProgram) {
  TempDir dir;
  dir.write("loop.pas", "program loop;\r\nbegin\r\n  while true do ;\r\nend.\r\n");
  ASSERT_EQ(build(dir, {"loop.pas"}).exitCode, 0);
  for (int sig : {SIGTERM, SIGINT}) {
    pid_t pid = startBuild(testsupport::binFile("tolvane-build"), {"loop.pas", "--run"}, dir.path(), sig);
    ASSERT_NE(pid, 0);
    std::vector<pid_t> runner = awaitChildren(pid, "tolvane-run", 1);
    ASSERT_EQ(runner.size(), 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the program runs
    expectStoppedWith(pid, sig, runner);
  }
}

TEST(Build, UsageErrors) {
  TempDir dir;
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {}, {"-X", "p"}, {"p", "q"}, {"p", "--", "arg"}, {"p", "-o"}}) {
    RunResult r = build(dir, args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.rfind("tolvane-build: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("usage: tolvane-build"), std::string::npos);
  }
}

// The same program and unit in UTF-8 and in Shift-JIS: Japanese names of a
// constant and of types, one of them declared by the unit and used by the
// program, so that the unit's interface must be read converted as well.
const std::map<std::string, std::string> utf8Twin = {
    {"p.pas",
     "program p;\r\nuses u;\r\n{ \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E }\r\nconst \xE5\x90\x8D = 3;\r\n"
     "type \xE5\x9E\x8B = integer;\r\nvar x: \xE5\x9E\x8B; y: \xE5\x8D\x98;\r\nbegin\r\nend.\r\n"},
    {"u.pas", "unit u;\r\ninterface\r\ntype \xE5\x8D\x98 = char;\r\nimplementation\r\nend.\r\n"},
};
const std::map<std::string, std::string> shiftJisTwin = {
    {"p.pas",
     "program p;\r\nuses u;\r\n{ \x93\xfa\x96\x7b\x8c\xea }\r\nconst \x96\xbc = 3;\r\n"
     "type \x8c\x5e = integer;\r\nvar x: \x8c\x5e; y: \x92\x50;\r\nbegin\r\nend.\r\n"},
    {"u.pas", "unit u;\r\ninterface\r\ntype \x92\x50 = char;\r\nimplementation\r\nend.\r\n"},
};

TEST(Build, Utf8SourceCompilesAsItsShiftJisTwin) {
  TempDir utf8, sjis, temporary;
  writeAll(utf8, utf8Twin);
  writeAll(sjis, shiftJisTwin);
  Environment tmp(std::map<std::string, const char*>{{"TMPDIR", temporary.path().c_str()}});
  RunResult a = build(utf8, {"--run", "p.pas"});
  ASSERT_EQ(a.exitCode, 0) << a.err;
  EXPECT_TRUE(fs::is_empty(temporary.path()));  // the converted copies are gone
  RunResult b = build(sjis, {"--run", "p.pas"});
  ASSERT_EQ(b.exitCode, 0) << b.err;
  EXPECT_EQ(utf8.read("p.asm"), sjis.read("p.asm"));
  EXPECT_EQ(utf8.read("u.asm"), sjis.read("u.asm"));
  EXPECT_NE(sjis.read("p.asm").find("\x93\xfa\x96\x7b\x8c\xea"), std::string::npos);  // the comment's line
  EXPECT_EQ(utf8.read("p.pas"), utf8Twin.at("p.pas"));  // the source is left as it was
  EXPECT_EQ(utf8.read("u.pas"), utf8Twin.at("u.pas"));
}

// Include files converted in a directory below the program's, beside one
// that is not converted; the original directory is left alone.
TEST(Build, Utf8IncludeFilesInASubdirectory) {
  TempDir utf8, sjis;
  for (const TempDir* d : {&utf8, &sjis}) {
    fs::create_directory(d->file("sub"));
    d->write("p.pas", "program p;\r\n{$I sub/a.inc}\r\nvar x: t;\r\nbegin\r\nend.\r\n");
    d->write("sub/b.inc", "t = char;\r\n");
  }
  utf8.write("sub/a.inc", "type \xE5\x9E\x8B = integer;\r\n{$I b.inc}\r\n{ \xE6\x97\xA5 }\r\n");
  sjis.write("sub/a.inc", "type \x8c\x5e = integer;\r\n{$I b.inc}\r\n{ \x93\xfa }\r\n");
  RunResult a = build(utf8, {"--run", "p.pas"});
  ASSERT_EQ(a.exitCode, 0) << a.err;
  RunResult b = build(sjis, {"--run", "p.pas"});
  ASSERT_EQ(b.exitCode, 0) << b.err;
  EXPECT_EQ(utf8.read("p.asm"), sjis.read("p.asm"));
  EXPECT_EQ(utf8.read("sub/a.inc").substr(0, 8), "type \xE5\x9E\x8B");
  EXPECT_EQ(std::distance(fs::directory_iterator(utf8.file("sub")), fs::directory_iterator()), 2);
}

// A converted program app/p.pas whose include names climb to a directory
// beside it: a Shift-JIS file, and in the second case also a UTF-8 one
// (converted there too). They are read from beside app/, never from the
// temporary directory's parent, where another common/defs.inc waits; a
// change of them is a rebuild.
TEST(Build, Utf8SourceIncludesClimbFromTheProgramsDirectory) {
  for (bool convertedInclude : {false, true}) {
    TempDir dir, temporary;
    fs::create_directories(dir.file("app"));
    fs::create_directories(dir.file("common"));
    fs::create_directories(temporary.file("common"));
    std::string second = convertedInclude ? "{$I ./../common/conv.inc}" : "\xE5\x90\x8D = 2;";
    dir.write("app/p.pas", "program p;\r\n{ \xE6\x97\xA5 }\r\n{$I ../common/defs.inc}\r\n" + second +
                               "\r\nbegin\r\n  writeln(k, \xE5\x90\x8D);\r\nend.\r\n");
    dir.write("common/defs.inc", "const k = 1;\r\n");
    dir.write("common/conv.inc", "\xE5\x90\x8D = 2;\r\n");
    temporary.write("common/defs.inc", "const k = 666;\r\n");
    Environment tmp(std::map<std::string, const char*>{{"TMPDIR", temporary.path().c_str()}});
    RunResult r = build(dir, {"app/p.pas", "--run"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "12\r\n");
    EXPECT_EQ(dir.read("common/conv.inc"), "\xE5\x90\x8D = 2;\r\n");  // converted in the copy only

    fs::file_time_type made = fs::last_write_time(dir.file("app/p.obj"));
    fs::last_write_time(dir.file("app/p.obj"), made - std::chrono::seconds(5));
    dir.write("common/defs.inc", "const k = 3;\r\n");
    r = build(dir, {"app/p.pas", "--run"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "32\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(temporary.path()), fs::directory_iterator()), 1);
  }
}

// A name that climbs above "/" would leave the temporary directory: an
// include file that exists (from "/" on) and one that does not, but may
// in the temporary directory's parent.
TEST(Build, Utf8SourceIncludeAboveTheRootIsRefused) {
  TempDir dir, temporary;
  std::string up;
  for (const fs::path& part : fs::canonical(temporary.path()).relative_path()) up += part.empty() ? "" : "../";
  fs::path here = fs::canonical(dir.path()).relative_path();
  const std::pair<std::string, std::string> cases[] = {
      {up + "../" + here.string() + "/x.inc", "x.inc: the name climbs above \"/\""},
      {up + "../y.inc", "../y.inc: the compilation in the temporary directory would read a file by this name that"
                        " the build could not read"},
  };
  temporary.write("y.inc", "\r\n");
  dir.write("x.inc", "\r\n");
  Environment tmp(std::map<std::string, const char*>{{"TMPDIR", temporary.path().c_str()}});
  for (const auto& [name, message] : cases) {
    dir.write("p.pas", "program p;\r\n{ \xE6\x97\xA5 }\r\n{$I " + name + "}\r\nbegin\r\nend.\r\n");
    RunResult r = build(dir, {"p.pas"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
  }
}

TEST(Build, Utf8SourceMessagesNameTheFile) {
  TempDir dir;
  writeAll(dir, utf8Twin);
  dir.write("u.pas", "unit u;\r\ninterface\r\ntype \xE5\x8D\x98 = ;\r\nimplementation\r\nend.\r\n");
  Environment locale(std::map<std::string, const char*>{{"LC_ALL", "C"}});
  RunResult r = build(dir, {"p.pas"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("type \x92\x50 = ; \r\n"), std::string::npos) << r.err;  // the converted line
  EXPECT_NE(r.err.find("\r\nu.pas[3]"), std::string::npos) << r.err;
}

TEST(Build, CharacterWithoutShiftJisFormStopsBeforeCompiling) {
  TempDir dir;
  writeAll(dir, utf8Twin);
  dir.write("u.pas", "unit u;\r\ninterface\r\n{ \xE5\x8D\x98 \xE2\x98\x83 }\r\ntype \xE5\x8D\x98 = char;\r\n"
                     "implementation\r\nend.\r\n");
  RunResult r = build(dir, {"--run", "p.pas"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "tolvane-build: error: u.pas(3,5): the character U+2603 has no Shift-JIS form\n");
  EXPECT_FALSE(dir.exists("p.asm") || dir.exists("u.asm"));
}

// The compiler's messages: its echoed line holds a Shift-JIS name, the
// marker is the Shift-JIS arrow and the summary line is Japanese.
TEST(Build, MessagesShownInTheLocalesCharacterSet) {
  struct Case {
    std::map<std::string, const char*> locale;
    bool utf8;
  };
  const Case cases[] = {
      {{{"LC_ALL", "C.UTF-8"}}, true},
      {{{"LANG", "ja_JP.UTF-8"}}, true},
      {{{"LC_CTYPE", "ja_JP.utf8"}, {"LANG", "C"}}, true},
      {{{"LC_ALL", "C"}, {"LANG", "ja_JP.UTF-8"}}, false},
      {{}, false},
  };
  TempDir dir;
  dir.write("p.pas", "program p;\r\ntype \x8c\x5e = integer;\r\nvar x: \x8c\x5e begin\r\nend.\r\n");
  RunResult compiler = testsupport::runProgram({testsupport::binFile("tolvane"), "-Oq.asm", "p.pas"}, "", dir.path());
  ASSERT_EQ(compiler.exitCode, 1);
  for (const Case& c : cases) {
    Environment locale(c.locale);
    RunResult r = build(dir, {"p.pas"});
    EXPECT_EQ(r.exitCode, 1);
    std::string failed = "tolvane-build: error: compiling p.pas failed (exit code 1)\n";
    ASSERT_TRUE(r.err.ends_with(failed)) << r.err;
    std::string shown = r.err.substr(0, r.err.size() - failed.size());
    if (c.utf8) {
      EXPECT_NE(shown.find("var x: \xE5\x9E\x8B begin \r\n"), std::string::npos) << shown;
      EXPECT_NE(shown.find("\xE2\x86\x91\r\np.pas[3]"), std::string::npos) << shown;  // the arrow
      EXPECT_NE(shown.find("\xE8\xAD\xA6\xE5\x91\x8A"), std::string::npos) << shown;   // "警告"
    } else {
      EXPECT_EQ(shown, compiler.err);  // byte for byte
    }
  }
}


// Builds with several steps at once. The compiler of these tools is a
// script in front of the real one that does what the first line of the
// source asks: "{ delay S }" compiles S seconds late (so that the modules
// after it end first), "{ exit N }" ends with exit code N after a
// compilation that succeeded, "{ hang }" sleeps instead of compiling.
class SlowCompiler {
 public:
  SlowCompiler() {
    for (const char* t : toolFiles) tools_.copyIn(testsupport::binFile(t), t);
    fs::rename(tools_.file("tolvane"), tools_.file("tolvane.real"));
    tools_.write("tolvane",
                 "#!/bin/sh\n"
                 "for source; do :; done\n"
                 "first=$(head -n 1 \"$source\")\n"
                 "case $first in *'{ hang }'*) exec sleep 10 ;; esac\n"
                 "delay=$(expr \"$first\" : '.*delay \\([0-9.]*\\)') && sleep \"$delay\"\n"
                 "\"$0.real\" \"$@\" || exit\n"
                 "code=$(expr \"$first\" : '.*exit \\([0-9]*\\)') && exit \"$code\"\n"
                 "exit 0\n");
    fs::permissions(tools_.file("tolvane"), fs::perms::owner_all);
  }
  std::string build() const { return tools_.file("tolvane-build"); }

 private:
  TempDir tools_;
};

// A program that uses the units a to e (b uses a in its interface): each
// compilation warns (a literal cut to its variable) with the unit's name.
std::map<std::string, std::string> unitsToBuild(const std::map<std::string, std::string>& firstLines) {
  std::map<std::string, std::string> files = {
      {"p.pas", "program p;\r\nuses a, b, c, d, e;\r\nbegin\r\n  showa; showb; showc; showd; showe;\r\nend.\r\n"}};
  for (std::string u : {"a", "b", "c", "d", "e"}) {
    auto line = firstLines.find(u);
    files[u + ".pas"] = (line == firstLines.end() ? "" : line->second + "\r\n") + "unit " + u +
                        ";\r\ninterface\r\n" + (u == "b" ? "uses a;\r\n" : "") + "procedure show" + u +
                        ";\r\nimplementation\r\nprocedure show" + u + ";\r\nvar s: string[3];\r\nbegin\r\n  s := '" +
                        u + u + u + u + "';\r\n  writeln(s);\r\nend;\r\nend.\r\n";
  }
  return files;
}

// What a build showed and left: its messages, exit code, executable and
// records.
struct Built {
  RunResult run;
  std::string executable;
  std::map<std::string, std::string> records;
};

// Builds in `dir` with -v and the -j given, after the outputs of any build
// before are removed.
Built buildAfresh(const SlowCompiler& tools, const TempDir& dir, const std::string& jobs) {
  for (const char* ext : {".asm", ".obj", ".rec", ".sym", ".exe"}) {
    for (const fs::directory_entry& e : fs::directory_iterator(dir.path()))
      if (e.path().extension() == ext) fs::remove(e.path());
  }
  Built b;
  b.run = testsupport::runProgram({tools.build(), "-v", "-j", jobs, "p.pas"}, "", dir.path());
  for (const fs::directory_entry& e : fs::directory_iterator(dir.path())) {
    std::string name = e.path().filename().string();
    if (e.path().extension() == ".rec") b.records[name] = dir.read(name);
  }
  if (dir.exists("p.exe")) b.executable = dir.read("p.exe");
  return b;
}

// The first unit is slow: the others end before it, and yet the messages
// come in the order of one step at a time.
TEST(Jobs, BuildAsOneStepAtATime) {
  SlowCompiler tools;
  TempDir dir;
  writeAll(dir, unitsToBuild({{"a", "{ delay 0.3 }"}}));
  Built one = buildAfresh(tools, dir, "1");
  ASSERT_EQ(one.run.exitCode, 0) << one.run.err;
  Built four = buildAfresh(tools, dir, "4");
  EXPECT_EQ(four.run.exitCode, 0);
  EXPECT_EQ(four.run.err, one.run.err);
  EXPECT_EQ(four.records, one.records);
  EXPECT_EQ(four.records.size(), 7u);  // six objects and the executable
  EXPECT_FALSE(one.executable.empty());
  EXPECT_EQ(four.executable, one.executable);
  std::size_t at = 0;
  for (const char* u : {"'aaaa'", "'bbbb'", "'cccc'", "'dddd'", "'eeee'", "tolvane-link"}) {
    at = one.run.err.find(u, at);
    EXPECT_NE(at, std::string::npos) << u << "\n" << one.run.err;
  }
}

// A module fails: the report, the exit code and what stands of the modules
// before it are those of one step at a time, with the modules after it
// running at the same time.
TEST(Jobs, FailureReportedAsOneStepAtATime) {
  struct Case {
    std::map<std::string, std::string> firstLines;
    std::map<std::string, std::string> replaced;  // sources
    int exitCode;
    std::string failed;  // the module that failed
    std::string report;
  };
  auto badUnit = [](const std::string& name) {
    return "unit " + name + ";\r\ninterface\r\nconst k = ;\r\nimplementation\r\nend.\r\n";
  };
  const std::string bigUnit = "unit c;\r\ninterface\r\nprocedure showc;\r\nimplementation\r\nvar i: integer;\r\n"
                              "procedure showc;\r\n" + longBlock() + "end;\r\nend.\r\n";
  const Case cases[] = {
      {{{"a", "{ delay 0.3 }"}}, {{"c.pas", badUnit("c")}}, 1, "c",
       "c.pas[3]"},  // the compiler's message
      {{{"a", "{ delay 0.3 }"}}, {{"c.pas", bigUnit}}, 1, "c",
       "tolvane-build: error: assembling c.asm failed (exit code 1)\n"
       "tolvane-build: error: c.pas: the code passes 64 KiB, the size of one code segment, in the routine SHOWC;"
       " split the unit into units (each unit has a code segment of its own)\n"},
      // two modules fail, the second one first
      {{{"b", "{ delay 0.3 exit 5 }"}}, {{"d.pas", badUnit("d")}}, 5, "b",
       "tolvane-build: error: compiling b.pas failed (exit code 5)\n"},
  };
  SlowCompiler tools;
  for (const Case& c : cases) {
    TempDir dir;
    writeAll(dir, unitsToBuild(c.firstLines));
    writeAll(dir, c.replaced);
    Built one = buildAfresh(tools, dir, "1");
    EXPECT_EQ(one.run.exitCode, c.exitCode);
    EXPECT_NE(one.run.err.find(c.report), std::string::npos) << one.run.err;
    Built four = buildAfresh(tools, dir, "4");
    EXPECT_EQ(four.run.exitCode, c.exitCode);
    EXPECT_EQ(four.run.err, one.run.err);
    EXPECT_TRUE(four.executable.empty() && one.executable.empty());
    // the modules after the failing one may have been built at the same time
    for (std::string u : {"a", "b", "c", "d", "e", "p"}) {
      std::size_t built = u < c.failed ? 1 : 0;
      EXPECT_EQ(one.records.count(u + ".obj.rec"), built) << u;
      if (u <= c.failed) {
        EXPECT_EQ(four.records.count(u + ".obj.rec"), built) << u;
      }
    }
  }
}

// A stop signal while three compilations run: each of them is stopped,
// nothing further starts, the first module's step is the one reported, and
// tolvane-build ends killed by that signal.
TEST(Jobs, StopSignalReachesEveryStep) {
  SlowCompiler tools;
  TempDir dir;
  std::map<std::string, std::string> hang;
  for (const char* u : {"a", "b", "c", "d", "e"}) hang[u] = "{ hang }";
  writeAll(dir, unitsToBuild(hang));
  for (int sig : {SIGTERM, SIGHUP}) {
    pid_t pid = startBuild(tools.build(), {"-j", "3", "p.pas"}, dir.path(), sig, dir.file("err"));
    ASSERT_NE(pid, 0);
    std::vector<pid_t> steps = awaitChildren(pid, "sleep", 3);
    ASSERT_EQ(steps.size(), 3u);
    expectStoppedWith(pid, sig, steps);
    EXPECT_EQ(dir.read("err"), "tolvane-build: error: compiling a.pas failed (killed by signal " +
                                   std::to_string(sig) + ")\n");
    EXPECT_FALSE(dir.exists("a.obj.rec"));
  }
}

// -j and --jobs take a number from 1 to 256; anything else is a bad
// command line that names the value.
TEST(Jobs, NumberOfSteps) {
  TempDir dir;
  dir.write("p.pas", "program p;\r\nbegin\r\nend.\r\n");
  for (const char* jobs : {"0", "257", "-1", "4x", " 4", "", "99999999999999999999"}) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"-j", jobs, "p.pas"}, {std::string("--jobs=") + jobs, "p.pas"}, {std::string("-j") + jobs, "p.pas"}}) {
      if (args[0] == "-j" && args.size() == 2) continue;  // "-j" alone takes the next argument
      RunResult r = build(dir, args);
      EXPECT_EQ(r.exitCode, 1) << jobs;
      EXPECT_EQ(r.err.rfind("tolvane-build: -j takes a number of steps from 1 to 256, not \"" + std::string(jobs) +
                                "\"\nusage: tolvane-build",
                            0),
                0u)
          << r.err;
    }
  }
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"-j", "1", "p.pas"}, {"--jobs=256", "p.pas"}, {"-j4", "p.pas"}}) {
    RunResult r = build(dir, args);
    EXPECT_EQ(r.exitCode, 0) << args[0] << r.err;
  }
}

}  // namespace
