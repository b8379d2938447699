// The compiler's own text files: open failures and their MS-DOS codes,
// emptying an existing file for writing, line ends on reading, integer
// widths, and the sticky I/O result.
#include "hostio/textfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "process.h"

namespace tolvane {
namespace {

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ioResult = 0; }
  void TearDown() override { ioResult = 0; }
  // The lines of a file with `text`, each read by takeLine.
  std::vector<std::string> takeLines(const std::string& text) {
    dir.write("lines.txt", text);
    TextFile f;
    assignFile(f, dir.file("lines.txt"));
    resetFile(f);
    std::vector<std::string> lines;
    while (!eofFile(f)) lines.emplace_back(takeLine(f));
    EXPECT_EQ(ioResult, 0);
    closeFile(f);
    return lines;
  }
  testsupport::TempDir dir;
};

TEST_F(TextFileTest, FailedOpensGiveTheNearestDosCode) {
  dir.write("present", "x");
  struct Case {
    std::string name;
    bool forWriting;
    std::uint16_t code;
  } cases[] = {
      {dir.file("missing.pas"), false, 2},
      {dir.file("nodir/missing.pas"), false, 3},
      {dir.file("nodir/out.asm"), true, 3},
      {dir.path(), false, 5},
      {dir.path(), true, 5},
      {dir.file("present/below"), false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ioResult = 0;
    TextFile f;
    assignFile(f, c.name);
    if (c.forWriting) rewriteFile(f); else resetFile(f);
    EXPECT_EQ(ioResult, c.code);
  }
}

// Opening for writing empties the file under every name it has: the old
// content is gone at once (a run that stops there leaves nothing of it), a
// replaced file keeps its permission bits, a second name of the same file and
// the target of a symbolic link see the new content.
TEST_F(TextFileTest, RewritingEmptiesTheFileBehindTheName) {
  const std::string old = "an old and longer content\r\n";
  auto rewrite = [&](const std::string& name) {
    TextFile f;
    assignFile(f, dir.file(name));
    rewriteFile(f);
    EXPECT_EQ(ioResult, 0);
    EXPECT_EQ(dir.read(name), "") << name << " still holds its old content";
    writeBytes(f, "new");
    closeFile(f);
    EXPECT_EQ(ioResult, 0);
  };
  struct stat st;

  dir.write("plain.asm", old);
  ASSERT_EQ(chmod(dir.file("plain.asm").c_str(), 0640), 0);
  rewrite("plain.asm");
  EXPECT_EQ(dir.read("plain.asm"), "new");
  ASSERT_EQ(stat(dir.file("plain.asm").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  dir.write("linked.asm", old);
  ASSERT_EQ(link(dir.file("linked.asm").c_str(), dir.file("second.asm").c_str()), 0);
  rewrite("linked.asm");
  EXPECT_EQ(dir.read("second.asm"), "new");

  dir.write("target.asm", old);
  ASSERT_EQ(symlink("target.asm", dir.file("symbolic.asm").c_str()), 0);
  rewrite("symbolic.asm");
  EXPECT_EQ(dir.read("target.asm"), "new");
  ASSERT_EQ(lstat(dir.file("symbolic.asm").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(TextFileTest, LinesEndAtCrLfCrLfCtrlZAndTheEnd) {
  dir.write("in.txt", std::string("a\r\nb\nc\rd\r\n\r\ne\x1Aignored"));
  TextFile f;
  assignFile(f, dir.file("in.txt"));
  resetFile(f);
  std::vector<std::string> lines;
  while (!eofFile(f)) {
    std::string line;
    readLine(f, line);
    skipLineEnd(f);
    lines.push_back(line);
  }
  EXPECT_EQ(ioResult, 0);
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
  closeFile(f);

  dir.write("last.txt", "x\r\nno end");
  assignFile(f, dir.file("last.txt"));
  resetFile(f);
  lines.clear();
  while (!eofFile(f)) {
    std::string line;
    readLine(f, line);
    skipLineEnd(f);
    lines.push_back(line);
  }
  EXPECT_EQ(ioResult, 0);
  EXPECT_EQ(lines, (std::vector<std::string>{"x", "no end"}));
}

// takeLine answers a view into the buffer where it can and gathers a line
// that a refill cuts; either way it reads what readLine and skipLineEnd read.
// The cases put the end of a long line, and each byte of its line end, on
// either side of the 64 KB the buffer holds.
TEST_F(TextFileTest, TakeLineReadsLinesThatARefillCuts) {
  struct LineEnd {
    const char* name;
    std::string bytes;
  } ends[] = {{"CR LF", "\r\n"}, {"LF", "\n"}, {"CR", "\r"}, {"Ctrl-Z", "\x1A"}};
  for (const LineEnd& end : ends) {
    for (std::size_t n = 65532; n <= 65537; ++n) {
      SCOPED_TRACE(std::string(end.name) + " after a line of " + std::to_string(n) + " bytes");
      std::string first(n, 'x');
      std::vector<std::string> expected = {first, "second", "third"};
      if (end.bytes == "\x1A") expected.resize(1);
      EXPECT_EQ(takeLines(first + end.bytes + "second\r\nthird"), expected);
    }
  }
}

// The line end is found eight bytes at a time; tabs, other control bytes
// and bytes above 0x7F before it, at every offset of a word, are text.
TEST_F(TextFileTest, TakeLineEndsOnlyAtCrLfOrCtrlZ) {
  std::string text;
  std::vector<std::string> expected;
  const char* ends[] = {"\r\n", "\n", "\r"};
  for (std::size_t n = 0; n <= 20; ++n) {
    std::string line(n, 'a');
    for (std::size_t k = 0; k < n; k += 3) line[k] = "\t\x01\x1F\x7F\x80\x9F\xFF"[k % 7];
    text += line + ends[n % 3];
    expected.push_back(line);
  }
  text += "last\x1A\nnot read";
  expected.push_back("last");
  EXPECT_EQ(takeLines(text), expected);
}

TEST_F(TextFileTest, IntegersArePaddedWithBlanksOrZeros) {
  TextFile f;
  assignFile(f, dir.file("out.txt"));
  rewriteFile(f);
  struct Case {
    int value, width;
  } cases[] = {{42, 5}, {42, -5}, {-42, -5}, {0, 0}, {-32768, 0}, {123, 2}, {-7, 3}, {5, -1}};
  for (const Case& c : cases) {
    writeInt(f, c.value, c.width);
    writeChar(f, '|');
  }
  writeLn(f);
  closeFile(f);
  EXPECT_EQ(ioResult, 0);
  EXPECT_EQ(dir.read("out.txt"), "   42|00042|-0042|0|-32768|123| -7|5|\r\n");
}

TEST_F(TextFileTest, AnErrorIsStickyUntilChecked) {
  TextFile never;
  TextFile f;
  assignFile(f, dir.file("out.txt"));
  writeBytes(never, "lost");  // never assigned
  EXPECT_EQ(ioResult, ioNotAssigned);
  rewriteFile(f);  // does nothing while the error is pending
  EXPECT_FALSE(dir.exists("out.txt"));
  try {
    ioCheck();
    FAIL() << "ioCheck returned with an error pending";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.exitCode, ioNotAssigned);
  }
}

TEST_F(TextFileTest, ReadingAFileOpenForWritingIsCode104AndTheReverse105) {
  TextFile f;
  assignFile(f, dir.file("out.txt"));
  rewriteFile(f);
  std::string line;
  readLine(f, line);
  EXPECT_EQ(ioResult, ioNotOpenForReading);
  ioResult = 0;
  closeFile(f);
  resetFile(f);
  writeBytes(f, "x");
  EXPECT_EQ(ioResult, ioNotOpenForWriting);
}

}  // namespace
}  // namespace tolvane
