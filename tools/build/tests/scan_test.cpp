// The units and include files that a source names, found as the compiler's
// scanner finds them.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "scan.h"
#include "text_hash.h"

namespace {

using tolvane::build::scanSource;
using Names = std::vector<std::string>;

Names unitNames(const tolvane::build::SourceScan& scan) {
  Names names;
  for (const tolvane::build::SourceScan::Unit& u : scan.units) names.push_back(u.name);
  return names;
}

struct ScanCase {
  const char* title;
  std::string source;
  Names units;
  Names includes;
};

// Include files of the cases, by name.
const std::map<std::string, std::string> includeFiles = {
    {"uses.inc", "uses fromInclude;"},
    {"outer.inc", "{$I inner.inc}"},
    {"inner.inc", "{ nothing }"},
    {"self.inc", "{$I self.inc}"},
    {"open.inc", "{$Iopen.inc"},
    {"open2.inc", "(*$Iopen2.inc"},
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.title; }

class ScanTable : public testing::TestWithParam<ScanCase> {};

TEST_P(ScanTable, UnitsAndIncludes) {
  const ScanCase& c = GetParam();
  auto reader = [](const std::string& name, const std::string&) -> tolvane::build::IncludedText {
    auto it = includeFiles.find(name);
    if (it == includeFiles.end()) return {};
    return {&it->second, name, ""};
  };
  tolvane::build::SourceScan scan = scanSource(c.source, reader);
  EXPECT_EQ(unitNames(scan), c.units);
  EXPECT_EQ(scan.includes, c.includes);
}

// The kind and the name of the heading.
TEST(Scan, Heading) {
  auto none = [](const std::string&, const std::string&) { return tolvane::build::IncludedText{}; };
  struct Case {
    std::string source;
    bool unit;
    std::string name;
  } cases[] = {{"program Big;", false, "BIG"}, {"{ c } unit u1;", true, "U1"}, {"uses a; begin end.", false, ""},
               {"program ;", false, ""}};
  for (const Case& c : cases) {
    tolvane::build::SourceScan scan = scanSource(c.source, none);
    EXPECT_EQ(scan.unit, c.unit) << c.source;
    EXPECT_EQ(scan.name, c.name) << c.source;
  }
}

// What a module that uses a unit reads of it: the text up to IMPLEMENTATION
// with the include files in place, and the units of the interface's USES.
TEST(Scan, InterfaceText) {
  auto reader = [](const std::string& name, const std::string&) -> tolvane::build::IncludedText {
    auto it = includeFiles.find(name);
    if (it == includeFiles.end()) return {};
    return {&it->second, name, ""};
  };
  auto hash = [](const std::string& text) {
    tolvane::build::TextHash h;
    for (char byte : text) h.add(byte);
    return h.value();
  };
  struct Case {
    std::string source, interface;  // "" for a program, which has none
    std::size_t interfaceUnits;
  } cases[] = {
      {"unit u; interface uses a; const k = 1; implementation uses b; const h = 2; end.",
       "unit u; interface uses a; const k = 1; implementation", 1},
      {"unit u; interface {$I uses.inc} implementation end.",
       "unit u; interface {$I uses.inc} uses fromInclude; implementation", 1},
      {"unit u; interface const s = 'implementation'; { implementation } implementation end.",
       "unit u; interface const s = 'implementation'; { implementation } implementation", 0},
      {"program p; uses a; begin end.", "", 1},
  };
  for (const Case& c : cases) {
    tolvane::build::SourceScan scan = scanSource(c.source, reader);
    EXPECT_EQ(scan.interfaceHash, c.interface.empty() ? 0 : hash(c.interface)) << c.source;
    EXPECT_EQ(scan.interfaceUnits, c.interfaceUnits) << c.source;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ScanTable,
    testing::Values(
        ScanCase{"program", "program p(input, output); uses Alpha, beta ,gamma; begin end.",
                 {"ALPHA", "BETA", "GAMMA"}, {}},
        ScanCase{"program without heading", "uses one; begin end.", {"ONE"}, {}},
        ScanCase{"unit, both parts", "unit u; interface uses a; implementation uses b, c; end.",
                 {"A", "B", "C"}, {}},
        ScanCase{"USES later in a block is no clause", "program p; var x: integer; uses q;", {}, {}},
        ScanCase{"comments and strings between",
                 "program p; { uses no } (* uses no *) uses {x} a (*y*), b; const s = 'uses c';", {"A", "B"},
                 {}},
        ScanCase{"a brace comment ends only at its brace", "program p; { (* } uses a; *)", {"A"}, {}},
        ScanCase{"quotes doubled in a string",
                 "unit u; interface const s = 'it''s; implementation uses x'; implementation uses a;", {"A"}, {}},
        ScanCase{"a second byte that is a brace does not end a comment",
                 "program p; {\x83\x7d uses no } uses a;", {"A"}, {}},
        ScanCase{"Shift-JIS unit name kept as bytes, ASCII upper-cased",
                 "program p; uses \x93\xfa\x96\x7b, ab\xe0\x40;", {"\x93\xfa\x96\x7b", "AB"}, {}},
        ScanCase{"31 bytes of a name", "program p; uses abcdefghijklmnopqrstuvwxyz0123456789;",
                 {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"}, {}},
        ScanCase{"the clause from an include file", "program p; {$I uses.inc} var x: integer;",
                 {"FROMINCLUDE"}, {"uses.inc"}},
        ScanCase{"switches are no include; trailing blanks dropped",
                 "program p; {$I+} {$I-$R+} (*$I outer.inc  *) {$i missing.inc}",
                 {}, {"outer.inc", "inner.inc", "missing.inc"}},
        ScanCase{"a directive after another in one comment", "{$R+$Iinner.inc}", {}, {"inner.inc"}},
        ScanCase{"an include that includes itself is read once", "{$Iself.inc}", {}, {"self.inc", "self.inc"}},
        ScanCase{"a comment that the text ends opens nothing", "{$Iopen.inc", {}, {}},
        ScanCase{"nor one that the last include file ends", "{$Iopen.inc}", {}, {"open.inc"}},
        ScanCase{"nor a parenthesis comment", "(*$Iopen2.inc*)", {}, {"open2.inc"}},
        ScanCase{"a directive only at the start of a comment", "{ $I inner.inc}", {}, {}},
        ScanCase{"the text after Ctrl-Z is not read", "program p;\x1a uses a;", {}, {}}),
    [](const testing::TestParamInfo<ScanCase>& info) { return "case" + std::to_string(info.index); });

// The reader is asked for each name with the directory of the text that
// holds the directive, the includer's again after a nested include ends,
// and a file that includes itself by another name (through its directory)
// is entered once; a unit comes with the directory of the text naming it.
TEST(Scan, IncludeNamesComeWithTheirIncludersDirectory) {
  const std::map<std::string, std::string> files = {
      {"sub/a.inc", "{$I b.inc}{$I ../sub/a.inc}"}, {"sub/b.inc", "uses deep;"}, {"c.inc", ""}};
  std::vector<std::pair<std::string, std::string>> asked;
  auto reader = [&](const std::string& name, const std::string& directory) {
    asked.emplace_back(name, directory);
    std::string place = std::filesystem::path(directory + name).lexically_normal().string();
    auto it = files.find(place);
    if (it == files.end()) return tolvane::build::IncludedText{};
    return tolvane::build::IncludedText{&it->second, place, place.substr(0, place.rfind('/') + 1)};
  };
  tolvane::build::SourceScan scan = scanSource("program p; {$I sub/a.inc} {$I c.inc}", reader, "");
  EXPECT_EQ(unitNames(scan), Names{"DEEP"});
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"sub/a.inc", ""}, {"b.inc", "sub/"}, {"../sub/a.inc", "sub/"}, {"c.inc", ""}};
  EXPECT_EQ(asked, expected);
  EXPECT_EQ(scan.units.at(0).directory, "sub/");  // where the compiler looks for the unit
}

// Forty files, each including the next one twice: 2^40 openings without the
// limit.
TEST(Scan, IncludeOpeningsAreLimited) {
  std::map<std::string, std::string> files;
  for (int i = 0; i < 40; ++i) {
    std::string next = "{$I x" + std::to_string(i + 1) + ".inc}";
    files["x" + std::to_string(i) + ".inc"] = next + next;
  }
  files["x40.inc"] = "uses deep;";
  std::size_t opened = 0;
  auto reader = [&](const std::string& name, const std::string&) {
    ++opened;
    return tolvane::build::IncludedText{&files.at(name), name, ""};
  };
  tolvane::build::SourceScan scan = scanSource("program p; {$I x0.inc}", reader);
  EXPECT_EQ(opened, tolvane::build::maxIncludeOpenings);
  EXPECT_EQ(unitNames(scan), Names{"DEEP"});  // met on the first way down
  EXPECT_TRUE(scan.openingsLeftOut);
  // A lower limit (the fuzz harness's) stops sooner, before the unit is met.
  opened = 0;
  scan = scanSource("program p; {$I x0.inc}", reader, "", 16);
  EXPECT_EQ(opened, 16u);
  EXPECT_TRUE(scan.units.empty());
}

// The scan holds what it found, not what it read: an include of 8 KiB of
// identifiers opened 4,096 times is 32 MiB of text and 16 million tokens
// (more than 600 MB if they were kept).
TEST(Scan, MemoryDoesNotGrowWithTheOpenings) {
  // A unit's interface is hashed as it is read, not kept.
  for (std::string program : {"program p; uses a;", "unit u; interface uses a;"}) {
    for (std::size_t i = 0; i < tolvane::build::maxIncludeOpenings; ++i) program += "{$I x.inc}";
    std::string include;
    while (include.size() < 8192) include += "ab ";
    auto reader = [&](const std::string&, const std::string&) {
      return tolvane::build::IncludedText{&include, "x.inc", ""};
    };
    auto peak = [] {
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      return usage.ru_maxrss;  // KiB
    };
    long before = peak();
    tolvane::build::SourceScan scan = scanSource(program, reader);
    EXPECT_EQ(unitNames(scan), Names{"A"});
    EXPECT_EQ(scan.includes.size(), tolvane::build::maxIncludeOpenings);
    EXPECT_FALSE(scan.openingsLeftOut);  // the limit is just reached
    EXPECT_LT(peak() - before, 32 * 1024);
  }
}

}  // namespace
