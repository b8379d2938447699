// The console of tolvane-run: code page 932 shown in UTF-8 on a terminal
// (a pseudo-terminal here) and passed unchanged through a pipe, keys typed
// in UTF-8 given to the program in code page 932.
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "process.h"

namespace {

std::string program(const std::string& name) { return std::string(RUN_PROGRAMS_DIR) + "/" + name; }

// Runs the runner with a pseudo-terminal as its standard streams under
// LANG=`lang`; `input` is typed once the program runs. Everything the
// terminal showed (the echo of the input included) comes back.
testsupport::RunResult runInTerminal(std::vector<std::string> args, const std::string& lang,
                                     const std::string& input) {
  args.insert(args.begin(), testsupport::binFile("tolvane-run"));
  int master = -1;
  pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_CTYPE");
    ::setenv("LANG", lang.c_str(), 1);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  testsupport::RunResult r;
  if (pid < 0) return r;
  if (!input.empty()) (void)!::write(master, input.data(), input.size());
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // EIO once the runner has gone
    r.out.append(buffer, static_cast<std::size_t>(n));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(master);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

const std::string kCp932 = "\x93\xFA\x96\x7B\x8C\xEA \xB6\xC5 \x87\x40 \x81\xA6";
const std::string kUtf8 = "日本語 ｶﾅ ① ※";

struct CodeCase {
  const char* option;  // "" for none
  bool terminal;
  const char* lang;
  std::string shown;   // the text line as the program's output holds it
  const char* read;    // the bytes the program read for "あ" and a newline, in hexadecimal
};

TEST(Console, CodePageConvertedOnUtf8TerminalsOnly) {
  const CodeCase cases[] = {
      {"", true, "C.UTF-8", kUtf8, "82A00A"},
      {"", true, "C", kCp932, "E381820A"},
      {"--console=cp932", true, "C.UTF-8", kCp932, "E381820A"},
      {"", false, "C.UTF-8", kCp932, "E381820A"},
      {"--console=utf8", false, "C", kUtf8, "82A00A"},
      {"--console=auto", false, "C.UTF-8", kCp932, "E381820A"},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(std::string(c.option) + (c.terminal ? " terminal " : " pipe ") + c.lang);
    std::vector<std::string> args;
    if (*c.option) args.push_back(c.option);
    args.push_back(program("KANJI.COM"));
    testsupport::RunResult r;
    if (c.terminal) {
      r = runInTerminal(args, c.lang, "\xE3\x81\x82\n");
    } else {
      std::vector<std::string> argv{"/usr/bin/env", std::string("LANG=") + c.lang, "LC_ALL=",
                                    testsupport::binFile("tolvane-run")};
      argv.insert(argv.end(), args.begin(), args.end());
      r = testsupport::runProgram(argv, "\xE3\x81\x82\n");
    }
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find(c.shown + "\r"), std::string::npos) << r.out;  // a terminal shows "\r\r\n"
    EXPECT_NE(r.out.find(std::string(c.read) + "\r"), std::string::npos) << r.out;
  }
}

TEST(Console, BadConsoleValueIsRefused) {
  testsupport::RunResult r = testsupport::runProgram(
      {testsupport::binFile("tolvane-run"), "--console=latin1", program("KANJI.COM")});
  EXPECT_EQ(r.exitCode, 120);
  EXPECT_NE(r.err.find("bad value for --console"), std::string::npos) << r.err;
}

}  // namespace

namespace {

struct ScreenCase {
  const char* letter;
  const char* input;
  std::vector<std::string> rows;  // the screen's first rows, the rest blank
};

// bios.com LETTER through --screen: each BIOS service as the text screen shows it.
TEST(Console, BiosServicesOnTheScreen) {
  const std::string dots(80, '.');
  const ScreenCase cases[] = {
      {"t", "", {"Hello", "world", dots, "....."}},
      {"a", "", {"", "", "     YYX", "1E59", "1E58"}},
      {"u", "", {"AAAAAAAAAA", "CCCCCCCCCC", "DDDDDDDDDD", "EEEEEEEEEE", "", "FFFFFFFFFF"}},
      {"d", "", {"AAAAAAAAAA", "", "", "BBBBBBBBBB", "CCCCCCCCCC", "FFFFFFFFFF"}},
      {"m", "", {"0050 0018", "", "", "          D"}},
      {"g", "", {"", "", "", "", "", "", "", "", "", "", "                    5003 0A19 2000"}},
      // a, up, F12, F1, Alt-x (Esc, then x), Enter
      {"k", "a\x1b[A\x1b[24~\x1bOP\x1bx\r", {"1E61 4800 8600 3B00 011B 2D78 1C0D"}},
      {"r", "q", {"107110711071-"}},
      {"r", "", {"-"}},
      {"w", "", {"", "", "", "", "", "   dos  bios"}},  // DOS's tab to column 8
      {"c", "", {"o"}},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(std::string(c.letter) + " " + c.input);
    testsupport::TempDir dir;
    testsupport::RunResult r = testsupport::runProgram(
        {testsupport::binFile("tolvane-run"), "--screen=" + dir.file("screen.txt"), program("BIOS.COM"), c.letter},
        c.input);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::string expected;
    for (std::size_t row = 0; row < 25; ++row) expected += (row < c.rows.size() ? c.rows[row] : "") + "\n";
    EXPECT_EQ(dir.read("screen.txt"), expected);
  }
}

TEST(Console, KeyAfterTheEndOfInputEndsTheRun) {
  testsupport::RunResult r =
      testsupport::runProgram({testsupport::binFile("tolvane-run"), program("BIOS.COM"), "k"}, "a");
  EXPECT_EQ(r.exitCode, 121);
  EXPECT_NE(r.err.find("waited for a key after the end of its input"), std::string::npos) << r.err;
}

}  // namespace
