// The screen and keyboard routines of the library in programs built by
// tolvane-build and run by tolvane-run: the last text screen (--screen) of
// a program that uses each routine, the example menu with keys from a
// pipe, and the menu on a real terminal (tmux), as a person sees it: the
// screen drawn, the bar following the arrow keys, and the terminal given
// back (its line editing and echo) after the program's end, a time budget
// and Ctrl-C.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "process.h"

namespace {

using testsupport::RunResult;
using testsupport::TempDir;

// Builds a program into `dir`; answers the executable.
std::string build(const std::string& source, const TempDir& dir) {
  RunResult r = testsupport::runProgram(
      {testsupport::binFile("tolvane-build"), source, "--out-dir", dir.path(), "-o", dir.file("prog.exe")});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return dir.file("prog.exe");
}

std::string toUtf8(const std::string& cp932) {
  RunResult r = testsupport::runProgram({"/usr/bin/iconv", "-f", "CP932", "-t", "UTF-8"}, cp932);
  return r.out;
}

TEST(ConsolePrograms, EveryRoutineLeavesItsMarkOnTheScreen) {
  TempDir dir;
  std::string exe = build(testsupport::sourceFile("tests/console/crt.pas"), dir);
  // a, left, PgDn, F5, Esc, Enter
  RunResult r = testsupport::runProgram(
      {testsupport::binFile("tolvane-run"), "--screen=" + dir.file("screen.txt"), exe}, "a\x1b[D\x1b[6~\x1b[15~\x1b\r");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(dir.read("screen.txt"), testsupport::readFile(testsupport::sourceFile("tests/console/crt.screen")));
}

TEST(ConsolePrograms, MenuChoosesWithTheArrowKeys) {
  TempDir dir;
  std::string exe = build(testsupport::sourceFile("examples/menu.pas"), dir);
  const struct {
    const char* keys;
    const char* line;
  } cases[] = {
      {"\r", "選んだもの：おにぎり"},
      {"\x1b[B\x1b[B\x1b[A\x1b[B\x1b[B\r", "選んだもの：カレーライス"},
      {"\x1b[A\x1b[B\x1b[B\x1b[B\x1b[B\x1b[B\x1b[B\r", "選んだもの：お茶"},  // the bar stops at the ends
      {"\x1b[B\x1b", "何も選びませんでした"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    RunResult r = testsupport::runProgram(
        {testsupport::binFile("tolvane-run"), "--screen=" + dir.file("screen.txt"), exe}, c.keys);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::string screen = toUtf8(dir.read("screen.txt"));
    EXPECT_EQ(screen, std::string(c.line) + "\n" + std::string(24, '\n'));
    EXPECT_TRUE(toUtf8(r.out).ends_with(std::string(c.line) + "\r\n")) << toUtf8(r.out);
  }
}

// A tmux server of its own, with one window of 80x25 running a command.
class Tmux {
 public:
  explicit Tmux(const std::string& command)
      : socket_("tolvane-test-" + std::to_string(::getpid()) + "-" + std::to_string(++made_)) {
    tmux({"new-session", "-d", "-x", "80", "-y", "25", "trap : INT; env LANG=C.UTF-8 LC_ALL= " + command +
                                                       "; echo \"END $?\"; stty -a; echo MODES-SHOWN; sleep 30"});
  }
  ~Tmux() { tmux({"kill-server"}); }
  RunResult tmux(std::vector<std::string> args) const {
    args.insert(args.begin(), {TMUX, "-L", socket_, "-f", "/dev/null"});
    return testsupport::runProgram(args);
  }
  std::string screen() const { return tmux({"capture-pane", "-p"}).out; }
  // Waits (5 s at the most) for the text to show; answers the screen then.
  std::string waitFor(const std::string& text) const {
    std::string s;
    for (int i = 0; i < 100 && (s = screen()).find(text) == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return s;
  }
  int cursorRow() const {
    std::string row = tmux({"display-message", "-p", "#{cursor_y}"}).out;
    return row.empty() ? -1 : std::stoi(row);
  }
  // Waits (2 s at the most) for the cursor to reach the row; answers the row then.
  int waitForRow(int row) const {
    int r = cursorRow();
    for (int i = 0; i < 100 && (r = cursorRow()) != row; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return r;
  }

 private:
  static inline int made_ = 0;
  std::string socket_;
};

// After the runner: the terminal's own modes are back. The screen is the
// one that shows the line after stty's whole output (MODES-SHOWN): its first
// line alone may be drawn before the modes are.
void expectTerminalRestored(const std::string& screen) {
  EXPECT_NE(screen.find(" icanon "), std::string::npos) << screen;
  EXPECT_NE(screen.find(" echo "), std::string::npos) << screen;
}

class MenuOnTerminal : public testing::Test {
 protected:
  void SetUp() override {
    if (std::string(TMUX).empty() || TMUX == std::string("TMUX-NOTFOUND")) GTEST_SKIP() << "no tmux";
    exe_ = build(testsupport::sourceFile("examples/menu.pas"), dir_);
  }
  TempDir dir_;
  std::string exe_;
};

TEST_F(MenuOnTerminal, ArrowsMoveTheBarAndTheEndGivesTheTerminalBack) {
  Tmux t(testsupport::binFile("tolvane-run") + " " + exe_);
  // The runner draws the screen from the top: the help line, the last row, comes last.
  std::string s = t.waitFor(": move   Enter: choose   Esc: leave");
  EXPECT_NE(s.find("献立 - the menu of the day"), std::string::npos) << s;
  EXPECT_NE(s.find("5  お茶"), std::string::npos) << s;
  EXPECT_EQ(t.waitForRow(15), 15);  // where the last item was drawn, row 16
  t.tmux({"send-keys", "Down", "Down"});
  EXPECT_EQ(t.waitForRow(11), 11);
  t.tmux({"send-keys", "Up"});
  EXPECT_EQ(t.waitForRow(9), 9);
  t.tmux({"send-keys", "Enter"});
  s = t.waitFor("MODES-SHOWN");
  EXPECT_NE(s.find("選んだもの：みそ汁\nEND 0\n"), std::string::npos) << s;
  expectTerminalRestored(s);
}

TEST_F(MenuOnTerminal, ReadlnEditsTheLineOnTheScreen) {
  std::string exe = build(testsupport::sourceFile("tests/console/ask.pas"), dir_);
  Tmux t(testsupport::binFile("tolvane-run") + " " + exe);
  t.waitFor("Name:");
  t.tmux({"send-keys", "-l", "Ann 太郎x次"});
  t.tmux({"send-keys", "BSpace", "BSpace", "Enter"});  // 次 (two bytes), then x
  std::string s = t.waitFor("MODES-SHOWN");
  EXPECT_NE(s.find("\n    Name: Ann 太郎\n\n    Hello, Ann 太郎!\n"), std::string::npos) << s;
  EXPECT_NE(s.find("END 0"), std::string::npos) << s;
  expectTerminalRestored(s);
}

// tolvane-build --run gives the runner its terminal: the example's Japanese shows in UTF-8.
TEST_F(MenuOnTerminal, BuildAndRunShowsJapaneseInUtf8) {
  Tmux t(testsupport::binFile("tolvane-build") + " --out-dir " + dir_.path() + " --run " +
         testsupport::sourceFile("examples/kaimono.pas"));
  std::string s = t.waitFor("END");
  EXPECT_NE(s.find("合計：1620円"), std::string::npos) << s;
  EXPECT_NE(s.find("END 0"), std::string::npos) << s;
}

TEST_F(MenuOnTerminal, TheBudgetAndCtrlCGiveTheTerminalBack) {
  {
    Tmux t(testsupport::binFile("tolvane-run") + " --max-seconds=1 " + exe_);
    std::string s = t.waitFor("MODES-SHOWN");
    EXPECT_NE(s.find("time budget of 1 s exceeded"), std::string::npos) << s;
    EXPECT_NE(s.find("END 121"), std::string::npos) << s;
    expectTerminalRestored(s);
  }
  {
    Tmux t(testsupport::binFile("tolvane-run") + " " + exe_);
    t.waitFor(": move   Enter: choose   Esc: leave");
    t.waitForRow(15);
    t.tmux({"send-keys", "C-c"});
    std::string s = t.waitFor("MODES-SHOWN");
    EXPECT_NE(s.find("END 130"), std::string::npos) << s;
    expectTerminalRestored(s);
  }
}

}  // namespace
