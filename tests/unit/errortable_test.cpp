// Loading tolvane.err: the accepted forms of the file and every failure,
// each with its exact text on the standard output (OUTPUT) and exit code 1.
#include <filesystem>
#include <string>

#include "scanner_fixture.h"

namespace tolvane {
namespace {

class ErrorTable : public ScannerTest {
 protected:
  std::string tableName() const { return dir.file("tolvane.err"); }
  void writeTable(const std::string& text) const { dir.write("tolvane.err", text); }
  static std::string entry(int n) {
    return messageTable[static_cast<std::size_t>(n)] ? messageTable[static_cast<std::size_t>(n)]->str()
                                                     : "<none>";
  }
};

TEST_F(ErrorTable, EntriesCommentsAndDirectives) {
  dir.write("more.err", "7 'from the include'\r\n");
  std::string hundred(100, 'h');
  writeTable("{ header } 1 'first'\r\n"
             "2\r\n  'it''s two' (* between *)\r\n"
             "$16 'twenty-two'\r\n"
             "3 'old' 3 'new'\r\n"
             "4 '" + hundred + "'\r\n"
             "5 '\x83\x74\x83\x40\x83\x43\x83\x8b'\r\n"  // ファイル
             "55 'no file'\r\n"
             "{$I" + dir.file("more.err") + "} 8 ''\r\n"
             "/ anything after the end ' is not read");
  echoSource = debugOutput = true;
  errorCount = 3;
  anyMessage = true;
  displayName = "x";
  loadErrorTable();
  EXPECT_EQ(entry(1), "first");
  EXPECT_EQ(entry(2), "it's two");
  EXPECT_EQ(entry(22), "twenty-two");
  EXPECT_EQ(entry(3), "new");
  EXPECT_EQ(entry(4), hundred.substr(0, 80));
  EXPECT_EQ(entry(5), "\x83\x74\x83\x40\x83\x43\x83\x8b");
  EXPECT_EQ(entry(55), "no file");
  EXPECT_EQ(entry(7), "from the include");
  EXPECT_EQ(entry(8), "");
  EXPECT_EQ(entry(6), "<none>");
  EXPECT_EQ(severityLabel[0].view(), "Warning");
  EXPECT_EQ(severityLabel[1].view(), "Syntax error");
  EXPECT_EQ(severityLabel[2].view(), "Fatal error");
  // Counters and flags cleared, and the scanner back in its initial state.
  EXPECT_FALSE(echoSource || debugOutput || anyMessage);
  EXPECT_EQ(errorCount, 0);
  EXPECT_EQ(displayName, "");
  EXPECT_EQ(currentFile, nullptr);
  EXPECT_EQ(line.view(), " ");
  EXPECT_EQ(cp, 1);
  EXPECT_EQ(c, ' ');
  EXPECT_EQ(lineNumber, 0);
  EXPECT_EQ(output(), "");
}

TEST_F(ErrorTable, SlashAloneLeavesOnly55) {
  writeTable("/");
  loadErrorTable();
  for (int n = 0; n < messageCount; ++n) {
    EXPECT_EQ(entry(n), n == 55 ? "cannot open input file" : "<none>") << n;
  }
}

TEST_F(ErrorTable, FileThatCannotBeOpenedIsMessage55) {
  // A missing directory, a directory without the file, a directory in its place.
  std::filesystem::create_directories(dir.file("empty"));
  std::filesystem::create_directories(dir.file("taken/tolvane.err"));
  for (const char* where : {"nowhere", "empty", "taken"}) {
    SCOPED_TRACE(where);
    programDirectory = dir.file(where) + "/";
    EXPECT_EQ(stopCode(loadErrorTable), 1);
    EXPECT_EQ(output(), "Fatal error(55): cannot open input file(" + dir.file(where) +
                            "/tolvane.err)\r\n");
    EXPECT_EQ(fatalCount, 1);
    ioResult = 0;
    resetScanner();
    rewriteFile(OUTPUT);
  }
}

class ReadFailures : public ErrorTable, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReadFailures, NameTheFile) {
  writeTable(GetParam());
  EXPECT_EQ(stopCode(loadErrorTable), 1);
  EXPECT_EQ(output(), "read failed : " + tableName() + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Table, ReadFailures,
                         ::testing::Values("-1 'negative' /", "1 2 /", "'text first' /",
                                           "1 'a' 'b' /", "1 'a' ; /", "101 'too big' /",
                                           "$FFFF 'minus one' /", "1 'a'\r\n2.5 'real' /"));

class EndsOfFile : public ErrorTable, public ::testing::WithParamInterface<const char*> {};

TEST_P(EndsOfFile, BeforeTheSlash) {
  writeTable(GetParam());
  EXPECT_EQ(stopCode(loadErrorTable), 1);
  EXPECT_EQ(output(), "unexpected eof in error table\r\n");
}

INSTANTIATE_TEST_SUITE_P(Table, EndsOfFile,
                         ::testing::Values("", "1 'a'\r\n", "1 'unclosed\r\n", "1 'a' { open",
                                           "1 'a' (* open *", "1 'a' 2", "1 'a'\x1a/"));

TEST_F(ErrorTable, LexicalErrorShowsThePositionAndTheTextKnownSoFar) {
  writeTable("27 'bad hex'\r\n28 $G 'x' /");
  EXPECT_EQ(stopCode(loadErrorTable), 1);
  EXPECT_EQ(output(), "28 $G 'x' / \r\n   \x81\xaa\r\n" + tableName() +
                          "[2]Fatal error(27): bad hex\r\n");
}

TEST_F(ErrorTable, LexicalErrorWithoutTextPrintsItEmpty) {
  writeTable("1 'a' 32768 'x' /");
  EXPECT_EQ(stopCode(loadErrorTable), 1);
  EXPECT_EQ(output(), "1 'a' 32768 'x' / \r\n          \x81\xaa\r\n" + tableName() +
                          "[1]Fatal error(26): \r\n");
}

}  // namespace
}  // namespace tolvane
