// Data definitions: real and string constants, public and extrn lines,
// storage of level-1 variables, huge variables in far segments, line records.
#include "asmout/data.h"
#include "asmout_fixture.h"
#include "scanner/source.h"

namespace tolvane {
namespace {

class Data : public AsmOutput {
 protected:
  Constant* constant(std::string_view text, int label) {
    Constant& c = constants.emplace_back();
    c.text = holdText<ConstantText>(text);
    c.dataLabel = static_cast<std::int16_t>(label);
    return &c;
  }

  Structure* hugeArray(int paragraphs) {
    Structure& t = types.emplace_back();
    t.form = Form::array;
    t.huge = true;
    t.size = static_cast<std::int16_t>(paragraphs);
    return &t;
  }

  Structure* bytes(int n) {
    Structure& t = types.emplace_back();
    t.form = Form::array;
    t.size = static_cast<std::int16_t>(n);
    return &t;
  }

  std::deque<Constant> constants;
};

TEST_F(Data, StringConstantsTwelveBytesALine) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::string open = "DEMO_TEXT\tsegment\tbyte public 'CODE'\r\n";
  const std::vector<Case> cases = {
      {"", lines({"_5\tdw\t0"})},
      {"ABCDEFGHIJKL", lines({"_5\tdw\t12", "\tdb\t65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76"})},
      {"ABCDEFGHIJKLM", lines({"_5\tdw\t13", "\tdb\t65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76", "\tdb\t77"})},
      {"\x82\xA0\xFF\x7F", lines({"_5\tdw\t4", "\tdb\t130, 160, 255, 127"})},  // "あ" in CP932, then 255, 127
  };
  for (const Case& c : cases) {
    SetUp();
    emitStringConstant(*constant(c.text, 5));
    EXPECT_EQ(output(), open + c.expected) << c.text.size() << " characters";
  }
  SetUp();
  altSyntax = true;
  emitStringConstant(*constant("AB", 9));
  EXPECT_EQ(output(), lines({"DEMO_TEXT\tCSEG", "_9:\tdw\t2", "\tdb\t65, 66"}));
}

TEST_F(Data, RealConstants) {
  Identifier* pub = ident("PI", IdClass::constant, 1);
  pub->area = areaExported;
  pub->value = *constant(" 3.14159", 4);
  emitRealConstant(*constant(" 1.5", 3));
  emitPublicRealConstant(pub);
  altSyntax = true;
  emitRealConstant(*constant("-2.5", 6));
  emitPublicRealConstant(pub);
  EXPECT_EQ(output(), lines({"_DATA\tsegment\tword public 'DATA'", "_3\tdq\t 1.5", "\tpublic\t_PI",
                             "_PI\tlabel\tqword", "_4\tdq\t 3.14159", "_6\tdq\t-2.5", "\tpublic\t_PI",
                             "_PI\tlabel\tqword", "_4\tdq\t 3.14159"}));
  EXPECT_TRUE(pub->used);
}

TEST_F(Data, ExternalRealConstantAndRoutines) {
  Identifier* e = ident("E", IdClass::constant, 0);
  e->area = areaExternal;
  e->value = *constant(" 2.718", 8);
  emitExternRealConstant(e);
  Identifier* farRoutine = ident("_WRITE@INT", IdClass::procedure, 0);
  farRoutine->area = areaExternal;
  farRoutine->forward = true;
  Identifier* nearRoutine = routine("LOCALEXT", 1);
  emitExternRoutine(farRoutine);
  emitExternRoutine(nearRoutine);
  EXPECT_FALSE(farRoutine->forward);
  altSyntax = true;
  emitExternRoutine(farRoutine);
  EXPECT_EQ(output(), lines({"_DATA\tsegment\tword public 'DATA'", "\textrn\t_E: qword", "_8\tequ\t_E",
                             "_DATA\tends", "", "\textrn\t__WRITE@INT: far", "\textrn\t_LOCALEXT: near",
                             "\textrn\t__WRITE@INT"}));
}

TEST_F(Data, ReservationsAndLabels) {
  emitReserve(0);
  emitReserve(-2);
  Identifier* priv = ident("X", IdClass::variable, 1);
  Identifier* pub = ident("Y", IdClass::variable, 1);
  pub->area = areaExported;
  emitDataLabel(priv);
  emitReserve(2);
  emitDataLabel(pub);
  emitReserve(32767);
  altSyntax = true;
  emitDataLabel(priv);
  emitReserve(2);
  emitDataLabel(pub);
  emitReserve(4);
  EXPECT_EQ(output(), lines({"_X\tdb\t2 dup (?)", "\tpublic\t_Y", "_Y\tdb\t32767 dup (?)", "_X:\tRS\t2",
                             "_Y::\tRS\t4"}));
}

TEST_F(Data, GlobalVariables) {
  Identifier* frame = ident("@mainStackFrame", IdClass::variable, 1);
  Identifier* pub = ident("TABLE", IdClass::variable, 1);
  pub->area = areaExported;
  Identifier* imported = ident("INPUT", IdClass::variable, 0);
  imported->area = areaExternal;
  Identifier* noStorage = ident("F", IdClass::variable, 1);
  emitGlobalVariable(&word, frame);
  emitGlobalVariable(bytes(10), pub);
  emitGlobalVariable(bytes(128), imported);
  emitGlobalVariable(bytes(0), noStorage);
  EXPECT_EQ(output(), lines({"_BSS\tsegment\tword public 'DATA'", "_@mainStackFrame\tdb\t2 dup (?)",
                             "\tpublic\t_TABLE", "_TABLE\tdb\t10 dup (?)", "\textrn\t_INPUT: byte",
                             "_F\tlabel\tbyte"}));
}

TEST_F(Data, GlobalVariablesAlternative) {
  altSyntax = true;
  Identifier* imported = ident("INPUT", IdClass::variable, 0);
  imported->area = areaExternal;
  Identifier* pub = ident("T", IdClass::variable, 1);
  pub->area = areaExported;
  emitGlobalVariable(&word, ident("X", IdClass::variable, 1));
  emitGlobalVariable(&word, pub);
  emitGlobalVariable(&word, imported);
  emitGlobalVariable(bytes(0), ident("F", IdClass::variable, 1));
  EXPECT_EQ(output(), lines({"_BSS\tDSEG", "_X:\tRS\t2", "_T::\tRS\t2", "\textrn\t_INPUT", "_F:"}));
}

TEST_F(Data, HugeVariableOfFiveThousandParagraphs) {
  openSegment(bssSegment);
  Identifier* big = ident("BIG", IdClass::variable, 1);
  big->type = hugeArray(5000);
  emitGlobalVariable(big->type, big);
  EXPECT_EQ(farSegmentCounter, 4);
  EXPECT_EQ(currentSegment, noSegment);
  EXPECT_EQ(output(), lines({"_BSS\tsegment\tword public 'DATA'", "_BSS\tends", "",
                             "DEMO1_FAR\tsegment para public 'EXTRA'", "_BIG\tdb\t16384 dup (?)",
                             "\tdb\t16384 dup (?)", "DEMO1_FAR\tends",
                             "DEMO2_FAR\tsegment para public 'EXTRA'", "\tdb\t16384 dup (?)",
                             "\tdb\t16384 dup (?)", "DEMO2_FAR\tends",
                             "DEMO3_FAR\tsegment para public 'EXTRA'", "\tdb\t7232 dup (?)",
                             "\tdb\t7232 dup (?)", "DEMO3_FAR\tends"}));
}

TEST_F(Data, HugeVariablesAlternativeAndImported) {
  altSyntax = true;
  openSegment(bssSegment);
  Identifier* pub = ident("H", IdClass::variable, 1);
  pub->area = areaExported;
  emitGlobalVariable(hugeArray(10), pub);
  Identifier* imported = ident("FARDATA", IdClass::variable, 0);
  imported->area = areaExternal;
  emitGlobalVariable(hugeArray(3000), imported);
  emitGlobalVariable(&word, ident("X", IdClass::variable, 1));  // back in the BSS segment
  EXPECT_EQ(farSegmentCounter, 2);
  EXPECT_EQ(output(), lines({"_BSS\tDSEG", "DEMO1_FAR\teseg\tpara", "_H::\tRS\t80", "\tRS\t80",
                             "\textrn\t_FARDATA", "_BSS\tDSEG", "_X:\tRS\t2"}));
}

TEST_F(Data, ImportedHugeVariableStandsOutsideSegments) {
  openSegment(bssSegment);
  Identifier* imported = ident("FARDATA", IdClass::variable, 0);
  imported->area = areaExternal;
  emitGlobalVariable(hugeArray(3000), imported);
  EXPECT_EQ(output(), lines({"_BSS\tsegment\tword public 'DATA'", "_BSS\tends", "", "\textrn\t_FARDATA: byte"}));
}

TEST_F(Data, LineRecordsOnlyInTheCodeSegment) {
  lineNumber = 17;
  emitLineRecord();
  openSegment(codeSegment);
  emitLineRecord();
  altSyntax = true;
  lineNumber = 18;
  emitLineRecord();
  EXPECT_EQ(output(), lines({"DEMO_TEXT\tsegment\tbyte public 'CODE'", "\t?debug\tL 17", "\t?debug\tL 18"}));
}

}  // namespace
}  // namespace tolvane
