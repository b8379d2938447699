// The manual cannot drift from the tools: every Pascal code block of the
// README and of docs/ is a program file that a test builds and runs, every
// output block the expected output of such a program, the
// options that each tool's --help lists (for the compiler, the usage line
// of its banner) are the options of its page's table, and the man page made
// from the page holds each of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "process.h"

namespace {

namespace fs = std::filesystem;
using Options = std::set<std::string>;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> l;
  std::stringstream in(text);
  for (std::string s; std::getline(in, s);) l.push_back(s);
  return l;
}

// The text of every fenced block whose info string is `info`.
std::vector<std::string> fencedBlocks(const std::string& markdown, const std::string& info) {
  std::vector<std::string> blocks;
  std::string block;
  bool inside = false, wanted = false;
  for (const std::string& l : lines(markdown)) {
    if (l.starts_with("```")) {
      if (inside && wanted) blocks.push_back(block);
      wanted = !inside && l == "```" + info;
      inside = !inside;
      block.clear();
    } else if (inside) {
      block += l + "\n";
    }
  }
  return blocks;
}

std::vector<fs::path> manualPages() {
  std::vector<fs::path> pages{testsupport::sourceFile("README.md")};
  for (const auto& e : fs::directory_iterator(testsupport::sourceFile("docs")))
    if (e.path().extension() == ".md") pages.push_back(e.path());
  std::sort(pages.begin(), pages.end());
  return pages;
}

// The texts of the files under `dirs` whose names end in `suffix`, with
// CR LF line ends read as LF (the expected outputs are DOS text).
std::set<std::string> filesEndingIn(std::initializer_list<const char*> dirs, const std::string& suffix) {
  std::set<std::string> texts;
  for (const char* dir : dirs)
    for (const auto& e : fs::recursive_directory_iterator(testsupport::sourceFile(dir)))
      if (e.path().string().ends_with(suffix))
        texts.insert(std::regex_replace(testsupport::readFile(e.path().string()), std::regex("\r\n"), "\n"));
  return texts;
}

// A block of the kind `info` on any page must be one of `files`.
int expectBlocksAmong(const std::string& info, const std::set<std::string>& files) {
  int blocks = 0;
  for (const fs::path& page : manualPages())
    for (const std::string& b : fencedBlocks(testsupport::readFile(page.string()), info)) {
      ++blocks;
      EXPECT_TRUE(files.count(b)) << page.filename().string() << ": a block of " << info
                                  << " that no test runs: " << lines(b).front();
    }
  return blocks;
}

// The programs are the examples of the manual (each directory a corpus
// program) and those of examples/; the outputs are what they must print;
// the debugging sessions are what the debugger writes (below).
TEST(ManualCodeBlocks, AreProgramsAndOutputsThatTestsRun) {
  EXPECT_GT(expectBlocksAmong("pascal", filesEndingIn({"docs/examples", "examples"}, ".pas")), 0);
  EXPECT_GT(expectBlocksAmong("output", filesEndingIn({"docs/examples", "tests/examples"}, ".out")), 0);
  EXPECT_GT(expectBlocksAmong("tdb", filesEndingIn({"docs/examples"}, "session.out")), 0);
}

// A debugging session of the manual: docs/examples/NAME/session.tdb holds
// the debugger's commands, session.out what tolvane-run --debug-script
// writes on the standard error for NAME.pas built beside its copy (where
// the debugger reads the source lines); the commands end with quit.
TEST(ManualSessions, AreWhatTheDebuggerWrites) {
  int sessions = 0;
  for (const auto& e : fs::directory_iterator(testsupport::sourceFile("docs/examples"))) {
    fs::path script = e.path() / "session.tdb";
    if (!fs::exists(script)) continue;
    ++sessions;
    std::string name = e.path().filename().string();
    SCOPED_TRACE(name);
    testsupport::TempDir dir;
    dir.copyIn((e.path() / (name + ".pas")).string(), name + ".pas");
    testsupport::RunResult b = testsupport::runProgram({testsupport::binFile("tolvane-build"), name + ".pas"}, "",
                                                       dir.path());
    ASSERT_EQ(b.exitCode, 0) << b.err;
    testsupport::RunResult r = testsupport::runProgram(
        {testsupport::binFile("tolvane-run"), "--debug-script=" + script.string(), name + ".exe"}, "", dir.path());
    EXPECT_EQ(r.err, testsupport::readFile((e.path() / "session.out").string()));
    EXPECT_EQ(r.exitCode, 121) << "the session's quit kills the program";
  }
  EXPECT_GT(sessions, 0);
}

TEST(ManualCodeBlocks, FindsEveryBlockOfAPage) {
  std::string page = "text\n```pascal\nbegin\nend.\n```\n```sh\nls\n```\n```pascal\nprogram p;\n```\n";
  EXPECT_EQ(fencedBlocks(page, "pascal"), (std::vector<std::string>{"begin\nend.\n", "program p;\n"}));
  EXPECT_EQ(fencedBlocks(page, "sh"), (std::vector<std::string>{"ls\n"}));
}

// An option as written in a help text or a table cell: "--drive-c=DIR" and
// "-o OUT.obj" count as --drive-c and -o.
void addOption(Options& o, const std::string& word) {
  static const std::regex option("^(--?[A-Za-z][A-Za-z0-9-]*)");
  std::smatch m;
  if (std::regex_search(word, m, option)) o.insert(m[1]);
}

// The options of a help text: those in brackets on the usage lines, and the
// words that open an indented line of the option list.
Options helpOptions(const std::string& help) {
  Options o;
  static const std::regex bracketed("\\[(--?[A-Za-z][A-Za-z0-9=-]*)");
  for (const std::string& l : lines(help)) {
    for (std::sregex_iterator m(l.begin(), l.end(), bracketed), end; m != end; ++m) addOption(o, (*m)[1]);
    if (!l.starts_with("  -")) continue;
    std::stringstream words(l.substr(0, l.find("  ", 2)));
    for (std::string w; words >> w;) addOption(o, w);
  }
  return o;
}

// The options of a page: the first cell of each row of the table under
// the heading "## Options" (or "## Options of TOOL"), each option in
// backquotes there.
Options pageOptions(const std::string& page, const std::string& heading) {
  Options o;
  bool inSection = false;
  int row = 0;
  for (const std::string& l : lines(page)) {
    if (l.starts_with("#")) {
      inSection = l == heading;
      continue;
    }
    if (!inSection || !l.starts_with("|") || ++row <= 2) continue;  // the header row and its rule
    std::string cell = l.substr(1, l.find('|', 1) - 1);
    static const std::regex quoted("`([^`]*)`");
    for (std::sregex_iterator m(cell.begin(), cell.end(), quoted), end; m != end; ++m) {
      std::stringstream words((*m)[1].str());
      for (std::string w; words >> w;) addOption(o, w);
    }
  }
  return o;
}

TEST(ManualOptions, AreReadFromHelpTextsAndTables) {
  EXPECT_EQ(helpOptions("usage: t [-D] [-Oname] [--run [-- ARGS]] [x]\n  -o OUT  the file\n  --max=N  a budget\n"
                        "  -a -b   letters\n 0-255  a code\n"),
            (Options{"-D", "-Oname", "--run", "-o", "--max", "-a", "-b"}));
  EXPECT_EQ(pageOptions("## Options\n| Option | Effect |\n|---|---|\n| `-o OUT` | x `-q` |\n| `--a=N`, `-b` | y |\n"
                        "## Other\n| `-z` | no |\n",
                        "## Options"),
            (Options{"-o", "--a", "-b"}));
}

struct ToolPage {
  const char* tool;
  const char* page;     // under docs/
  const char* heading;  // of the options table
};
void PrintTo(const ToolPage& t, std::ostream* os) { *os << t.tool; }

const ToolPage toolPages[] = {
    {"tolvane", "tolvane.md", "## Options"},
    {"tolvane-build", "tolvane-build.md", "## Options"},
    {"tolvane-asm", "tolvane-asm.md", "## Options"},
    {"tolvane-link", "tolvane-link.md", "## Options"},
    {"tolvane-lib", "tolvane-link.md", "## Options of tolvane-lib"},
    {"tolvane-run", "tolvane-run.md", "## Options"},
};

// What the tool says of its options: --help, or for the compiler, whose
// banner is its help, the banner of a run without arguments.
std::string helpText(const std::string& tool) {
  if (tool == "tolvane") return testsupport::runProgram({testsupport::binFile(tool)}, "").err;
  testsupport::RunResult r = testsupport::runProgram({testsupport::binFile(tool), "--help"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return r.out;
}

class ToolPages : public testing::TestWithParam<ToolPage> {};

TEST_P(ToolPages, ListTheOptionsOfTheHelpText) {
  const ToolPage& t = GetParam();
  Options help = helpOptions(helpText(t.tool));
  EXPECT_FALSE(help.empty());
  EXPECT_EQ(pageOptions(testsupport::readFile(testsupport::sourceFile(std::string("docs/") + t.page)), t.heading),
            help);
}

TEST_P(ToolPages, HaveAManPageWithEveryOption) {
  const ToolPage& t = GetParam();
  fs::path man = fs::path(TOLVANE_MAN_DIR) / "man1" / (std::string(t.tool) + ".1");
  ASSERT_TRUE(fs::exists(man)) << man;
  std::string roff = std::regex_replace(testsupport::readFile(man.string()), std::regex("\\\\-"), "-");
  EXPECT_NE(roff.find(".TH"), std::string::npos);
  for (const std::string& o : helpOptions(helpText(t.tool))) EXPECT_NE(roff.find(o), std::string::npos) << o;
}

std::string toolName(const testing::TestParamInfo<ToolPage>& i) {
  return std::regex_replace(i.param.tool, std::regex("-"), "_");
}
INSTANTIATE_TEST_SUITE_P(Tools, ToolPages, testing::ValuesIn(toolPages), toolName);

}  // namespace
