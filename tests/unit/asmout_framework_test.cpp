// The file header and end in both syntaxes and with -G and -J, and the
// moves between segments.
#include <string_view>
#include <utility>
#include <vector>

#include "asmout_fixture.h"
#include "scanner/source.h"

namespace tolvane {
namespace {

using Framework = AsmOutput;

struct HeaderCase {
  bool alt, debug, jumps;
  std::string expected;
};

TEST_F(Framework, HeaderInEverySyntaxAndOption) {
  const std::string debugBlock =
      lines({"\tifndef\t??version", "?debug\tmacro", "\tendm", "\tendif", "\t?debug\tS \"demo.pas\""});
  const std::string segments = lines({"DEMO_TEXT\tsegment\tbyte public 'CODE'"});
  const std::string rest = lines({"DEMO_TEXT\tends", "", "_DATA\tsegment\tword public 'DATA'", "_DATA\tends", "",
                                  "DGROUP\tgroup\t_DATA, _BSS", "\tassume\tcs: DEMO_TEXT, ds: DGROUP"});
  const std::string jumps = lines({"\tJUMPS"});
  const std::string alt = lines({"DEMO_TEXT\tCSEG", "_DATA\tDSEG", "DGROUP\tgroup\t_DATA, _BSS"});
  const std::vector<HeaderCase> cases = {
      {false, false, false, segments + rest},
      {false, true, false, debugBlock + segments + rest},
      {false, false, true, segments + jumps + rest},
      {false, true, true, debugBlock + segments + jumps + rest},
      {true, false, true, alt},
      {true, true, true, alt},
  };
  for (const HeaderCase& c : cases) {
    SetUp();
    displayName = "demo.pas";
    altSyntax = c.alt;
    debugRecords = c.debug;
    jumpsMode = c.jumps;
    writeFileHeader();
    EXPECT_EQ(output(), c.expected) << "alt " << c.alt << " debug " << c.debug << " jumps " << c.jumps;
    EXPECT_EQ(currentSegment, c.alt ? dataSegment : noSegment);
  }
}

TEST_F(Framework, EndAfterProgramStorageWritesNoExtraBss) {
  writeFileHeader();
  openSegment(bssSegment);
  emitLine("_@mainStackFrame\tdb\t2 dup (?)");
  openSegment(codeSegment);
  std::string before = written();
  writeFileEnd();
  std::string all = output();
  EXPECT_EQ(all.substr(before.size()), lines({"DEMO_TEXT\tends", "", "\tend"}));
}

TEST_F(Framework, EndOfUnitWithoutVariablesOpensBss) {
  writeFileHeader();
  openSegment(codeSegment);
  std::string before = written();
  writeFileEnd();
  EXPECT_EQ(output().substr(before.size()),
            lines({"DEMO_TEXT\tends", "", "_BSS\tsegment\tword public 'DATA'", "_BSS\tends", "", "\tend"}));
}

TEST_F(Framework, AlternativeEndAndNoEndsLines) {
  altSyntax = jumpsMode = true;
  writeFileHeader();
  openSegment(codeSegment);
  writeFileEnd();
  std::string all = output();
  EXPECT_EQ(all, lines({"DEMO_TEXT\tCSEG", "_DATA\tDSEG", "DGROUP\tgroup\t_DATA, _BSS", "DEMO_TEXT\tCSEG",
                        "_BSS\tDSEG", "\tend"}));
  EXPECT_EQ(all.find("ends"), std::string::npos);
}

TEST_F(Framework, AlternativeEndAfterBssWritesOnlyEnd) {
  altSyntax = true;
  writeFileHeader();
  openSegment(bssSegment);
  openSegment(codeSegment);
  std::string before = written();
  writeFileEnd();
  EXPECT_EQ(output().substr(before.size()), lines({"\tend"}));
}

TEST_F(Framework, SwitchingSegments) {
  jumpsMode = true;
  openSegment(dataSegment);
  openSegment(dataSegment);
  openSegment(codeSegment);
  openSegment(codeSegment);
  closeSegment();
  closeSegment();
  EXPECT_EQ(output(), lines({"_DATA\tsegment\tword public 'DATA'", "_DATA\tends", "",
                             "DEMO_TEXT\tsegment\tbyte public 'CODE'", "\tJUMPS", "DEMO_TEXT\tends", ""}));
  EXPECT_EQ(currentSegment, noSegment);
}

TEST_F(Framework, EnsureSegmentOpensOnlyOnce) {
  ensureSegment(bssSegment);
  ensureSegment(bssSegment);
  EXPECT_EQ(output(), lines({"_BSS\tsegment\tword public 'DATA'", "_BSS\tends", ""}));
  EXPECT_TRUE(segmentOpened[bssSegment]);
  EXPECT_FALSE(segmentOpened[dataSegment]);
}

TEST_F(Framework, InstructionLineLayout) {
  emitInstr("mov", "ax, bx");
  emitText("_12");
  emitLine(":");
  EXPECT_EQ(output(), "\tmov\tax, bx\r\n_12:\r\n");
  EXPECT_EQ(decimal(-6), "-6");
}

TEST_F(Framework, NumbersAreSpelledWithTheFewestDigits) {
  const std::vector<std::pair<int, std::string_view>> cases = {
      {0, "0"},         {7, "7"},         {-7, "-7"},   {10, "10"}, {-32768, "-32768"}, {65535, "65535"},
      {2147483647, "2147483647"}, {-2147483647 - 1, "-2147483648"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(std::string_view(decimalText(value)), text);
    EXPECT_EQ(decimal(value), text);
  }
}

TEST_F(Framework, FailedWriteEndsTheRun) {
  closeFile(assemblerFile);
  EXPECT_THROW(emitLine("\tend"), ProgramStop);
  ioResult = 0;
}

}  // namespace
}  // namespace tolvane
