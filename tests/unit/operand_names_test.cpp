// Assembler names of identifiers, the memory operand texts of the worked
// designators in both syntaxes, static-link walks and the address loads.
#include <tuple>

#include "asmout_fixture.h"

namespace tolvane {
namespace {

using OperandNames = AsmOutput;

TEST_F(OperandNames, NamesByLevelAndClass) {
  Identifier* global = ident("X", IdClass::variable, 1);
  Identifier* runtime = ident("_WRITE@INT", IdClass::procedure, 0);
  Identifier* start = ident("@START", IdClass::procedure, 0);
  Identifier* nested = ident("INNER", IdClass::procedure, 2);
  nested->labelNo = 14;
  Identifier* localConst = ident("LIMIT", IdClass::constant, 3);
  localConst->labelNo = 30;
  EXPECT_EQ(asmName(global), "_X");
  EXPECT_EQ(asmName(runtime), "__WRITE@INT");
  EXPECT_EQ(asmName(start), "_@START");
  EXPECT_EQ(asmName(nested), "_14_INNER");
  EXPECT_EQ(asmName(localConst), "_30_LIMIT");
  for (Identifier* id : {global, runtime, start, nested, localConst}) EXPECT_TRUE(id->used);
  EXPECT_EQ(output(), "");
}

TEST_F(OperandNames, NamesAreCutTo31Characters) {
  const std::string name31 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234";
  Identifier* global = ident(name31, IdClass::variable, 1);
  Identifier* nested = ident(name31, IdClass::function, 2);
  nested->labelNo = 1234;
  EXPECT_EQ(asmName(global), "_" + name31.substr(0, 30));
  EXPECT_EQ(asmName(nested), "_1234_" + name31.substr(0, 25));
}

// A cut never parts a double-byte character: after a prefix of even length
// the 31st byte would be a lead byte without its trail byte, so the name
// ends one byte earlier; after an odd one it falls between characters. The
// pairs are counted from the start, so a trail byte in the lead bytes' range
// (0x81) is not taken for the start of a character.
TEST_F(OperandNames, CutKeepsDoubleByteCharactersWhole) {
  for (const char* pair : {"\x88\x9f", "\x81\x81"}) {
    std::string pairs;
    for (int i = 0; i < 16; ++i) pairs += pair;
    SCOPED_TRACE(testing::PrintToString(pairs));
    Identifier* nested = ident(pairs, IdClass::procedure, 2);
    nested->labelNo = 14;
    Identifier* global = ident(pairs, IdClass::variable, 1);
    EXPECT_EQ(asmName(nested), "_14_" + pairs.substr(0, 26));
    EXPECT_EQ(asmName(global), "_" + pairs.substr(0, 30));
  }
}

// Label numbers past 32767 are spelled unsigned (labels.h); the names of
// nested routines and local constants, built from them, follow suit so that
// they stay valid assembler names.
TEST_F(OperandNames, NestedNamesPastTheSignedRangeStayValid) {
  Identifier* nested = ident("INNER", IdClass::procedure, 2);
  nested->labelNo = static_cast<std::int16_t>(40000);
  EXPECT_EQ(asmName(nested), "_40000_INNER");
  EXPECT_EQ(std::string(labelText(static_cast<std::int16_t>(nested->labelNo + 1))), "_40001");
}

TEST_F(OperandNames, LevelOneNameResetsTheOperandBase) {
  operand.segReg = rSS;
  operand.bracketOpen = true;
  asmName(ident("X", IdClass::variable, 1));
  EXPECT_EQ(operand.segReg, rDS);
  EXPECT_FALSE(operand.bracketOpen);
}

// Builds the designators of the worked operand table.
struct Designator {
  const char* what;
  int size;
  std::string standard;
  std::string alternative;
};

class WorkedOperands : public AsmOutput {
 protected:
  // Sets the operand for designator k and answers its extra displacement.
  int prepare(int k) {
    Identifier* outerProc = routine("OUTER", 1);
    Identifier* innerProc = routine("INNER", 2);
    switch (k) {
      case 0: setOperand(variable(ident("X", IdClass::variable, 1)), false); return 0;
      case 1: setOperand(variable(ident("R", IdClass::variable, 1), 4), false); return 4;
      case 2: openBodies({outerProc}); setOperand(variable(ident("L", IdClass::variable, 2, -6)), false); return 0;
      case 3: openBodies({outerProc}); setOperand(variable(ident("P", IdClass::variable, 2, 8)), false); return 0;
      case 4:
        openBodies({outerProc});
        setOperand(indexed(variable(ident("A", IdClass::variable, 2, -10))), false);
        return 0;
      case 5: setOperand(indexed(variable(ident("A", IdClass::variable, 1), 2)), false); return 2;
      case 6:
        openBodies({outerProc, innerProc});
        setOperand(variable(ident("V", IdClass::variable, 2, -4)), false);
        return 0;
      case 7: setOperand(indirect(), true); return 0;
      case 8: setOperand(indirect(2), true); return 2;
      case 9: {
        Structure& hugeArray = types.emplace_back();
        hugeArray.form = Form::array;
        hugeArray.huge = true;
        hugeArray.size = 100;
        Identifier* h = ident("H", IdClass::variable, 1);
        h->type = &hugeArray;
        EvalTree* node = indexed(variable(h));
        node->hugeIndexExpr = &nodes.emplace_back();
        setOperand(node, false);
        return 0;
      }
      default:
        openBodies({outerProc});
        setOperand(variable(ident("D", IdClass::variable, 2, -16)), false);
        return 0;
    }
  }
};

const Designator worked[] = {
    {"level-1 variable X", 2, "word ptr _X", "[_X].W"},
    {"field at 4 of level-1 record R", 2, "word ptr _R[+4]", "[+4+_R].W"},
    {"local at -6", 2, "word ptr [bp-6]", "[-6+bp].W"},
    {"parameter at 8", 2, "word ptr [bp+8]", "[+8+bp].W"},
    {"local array element, bias -10", 2, "word ptr [bp+si-10]", "[-10+bp+si].W"},
    {"level-1 array element, bias 2", 2, "word ptr _A[si+2]", "[+2+_A+si].W"},
    {"variable of the enclosing routine at -4", 2, "word ptr ss:[bx-4]", "ss:[-4+bx].W"},
    {"storage through ES:DI", 2, "word ptr es:[di]", "es:[di].W"},
    {"field at 2 through ES:DI", 2, "word ptr es:[di+2]", "es:[+2+di].W"},
    {"huge array element", 2, "word ptr es:[0+si]", "es:[0+si].W"},
    {"8-byte real at -16", 8, "qword ptr [bp-16]", "[-16+bp].Q"},
};

TEST_F(WorkedOperands, BothSyntaxes) {
  for (bool alt : {false, true}) {
    for (int k = 0; k < static_cast<int>(std::size(worked)); ++k) {
      SetUp();
      altSyntax = alt;
      regLive[rAX] = true;  // an index, where there is one, comes from ax
      int extra = prepare(k);
      EXPECT_EQ(asmDataSpec(worked[k].size, extra), alt ? worked[k].alternative : worked[k].standard)
          << worked[k].what;
    }
  }
}

TEST_F(OperandNames, SizesAndZeroDisplacementOnBrackets) {
  openBodies({routine("OUTER", 1), routine("INNER", 2)});
  setOperand(variable(ident("V", IdClass::variable, 2, 0)), false);
  EXPECT_EQ(asmDataSpec(2, 0), "word ptr ss:[bx]");
  EXPECT_EQ(asmDataSpec(1, 3), "byte ptr ss:[bx+3]");
  EXPECT_EQ(asmDataSpec(4, -2), "dword ptr ss:[bx-2]");
  altSyntax = true;
  EXPECT_EQ(asmDataSpec(1, 0), "ss:[bx].B");
  EXPECT_EQ(asmDataSpec(4, 2), "ss:[+2+bx].D");
}

TEST_F(OperandNames, OverlongBaseIsCutAtTheCapacity) {
  // No base the compiler makes comes near the capacity; one that does is cut
  // as the pieces appended one after the other would be, in both syntaxes.
  setOperand(variable(ident("X", IdClass::variable, 1)), false);
  for (std::size_t length : {76u, 80u, 96u}) {
    SCOPED_TRACE(length);
    std::string base(length, 'b');
    operand.baseText.assign(base);
    operand.bracketOpen = false;
    altSyntax = false;
    EXPECT_EQ(asmDataSpec(2, 4), ("word ptr " + base + "[+4]").substr(0, operandTextCapacity));
    EXPECT_EQ(asmDataSpec(8, 0), ("qword ptr " + base).substr(0, operandTextCapacity));
    operand.bracketOpen = true;
    EXPECT_EQ(asmDataSpec(1, 0), ("byte ptr " + base + "]").substr(0, operandTextCapacity));
    EXPECT_EQ(asmDataSpec(4, -300), ("dword ptr " + base + "-300]").substr(0, operandTextCapacity));
  }
}

TEST_F(OperandNames, OddSizeIsAnInternalError) {
  assignFile(OUTPUT, dir.file("messages"));
  rewriteFile(OUTPUT);
  setOperand(variable(ident("X", IdClass::variable, 1)), false);
  EXPECT_THROW(asmDataSpec(3, 0), ProgramStop);
  closeFile(OUTPUT);
  EXPECT_NE(dir.read("messages").find("System error(asmDataSpec)"), std::string::npos);
}

TEST_F(OperandNames, StaticLinkWalks) {
  Identifier* level1 = routine("A", 1);             // near: link at 4
  Identifier* level2 = routine("B", 2, areaExported);  // far: link at 6
  Identifier* level3 = routine("C", 3);
  openBodies({level1, level2, level3});  // currentLevel 4
  setOperand(variable(ident("TWO", IdClass::variable, 2, -4)), false);
  EXPECT_EQ(output(), lines({"\tmov\tbx, [bp+4]", "\tmov\tbx, ss:[bx+6]"}));
  EXPECT_EQ(asmDataSpec(2, 0), "word ptr ss:[bx-4]");
}

TEST_F(OperandNames, StaticLinkWalkOneAndThreeLevelsOut) {
  Identifier* r1 = routine("A", 1);
  Identifier* r2 = routine("B", 2);
  Identifier* r3 = routine("C", 3, areaExported);
  Identifier* r4 = routine("D", 4);
  openBodies({r1, r2, r3, r4});  // currentLevel 5
  asmName(ident("FOUR", IdClass::variable, 4, -2));
  std::string one = written();
  EXPECT_EQ(one, lines({"\tmov\tbx, [bp+4]"}));
  asmName(ident("TWO", IdClass::variable, 2, -2));
  EXPECT_EQ(output().substr(one.size()),
            lines({"\tmov\tbx, [bp+4]", "\tmov\tbx, ss:[bx+6]", "\tmov\tbx, ss:[bx+4]"}));
}

TEST_F(OperandNames, IndexComesFromAxOrTheStack) {
  regLive[rAX] = true;
  setOperand(indexed(variable(ident("A", IdClass::variable, 1))), false);
  EXPECT_FALSE(regLive[rAX]);
  setOperand(indexed(indirect()), true);
  EXPECT_FALSE(operand.esDiDirect);
  EXPECT_EQ(asmDataSpec(2, 0), "word ptr es:[di+bx]");
  EXPECT_EQ(output(), lines({"\tmov\tsi, ax", "\tpop\tbx"}));
}

TEST_F(OperandNames, HugeBaseLoadsItsSegment) {
  Structure& hugeArray = types.emplace_back();
  hugeArray.form = Form::array;
  hugeArray.huge = true;
  Identifier* h = ident("H", IdClass::variable, 1);
  h->type = &hugeArray;
  hugeSegPushed = true;
  esHolds = h;
  setOperand(variable(h, 6), false);
  EXPECT_EQ(asmDataSpec(2, 6), "word ptr es:[0+6]");
  EXPECT_FALSE(hugeSegPushed);
  EXPECT_EQ(esHolds, nullptr);
  pushHugeSegment(variable(h));
  EXPECT_TRUE(hugeSegPushed);
  pushHugeSegment(indirect());
  EvalTree* adjusted = variable(h);
  adjusted->hugeIndexExpr = &nodes.emplace_back();
  setOperand(adjusted, false);
  EXPECT_FALSE(hugeSegPushed);
  EXPECT_EQ(output(), lines({"\tmov\tax, seg _H", "\tmov\tes, ax", "\tadd\tax, seg _H", "\tpush\tax",
                             "\tpush\tax", "\tpop\tes"}));
}

TEST_F(OperandNames, AddressLoads) {
  openBodies({routine("P", 1)});
  Identifier* local = ident("L", IdClass::variable, 2, -8);
  addressToDi(variable(local, 2), false);  // lea; segment stays ss
  addressToEsDi(0);                        // lea again, then es := ss
  setOperand(indirect(), true);
  addressToEsDi(0);  // exactly ES:DI: nothing
  addressToDi(indirect(0), true);
  addressToDi(indirect(4), true);
  pushAddress();
  pushFrameAddress(-10);
  EXPECT_EQ(operand.segReg, rSS);
  EXPECT_EQ(output(), lines({"\tlea\tdi, word ptr [bp-6]", "\tlea\tdi, word ptr [bp-8]", "\tmov\tbx, ss",
                             "\tmov\tes, bx", "\tlea\tdi, word ptr es:[di+4]", "\tpush\tes", "\tpush\tdi",
                             "\tlea\tdi, [bp+-10]", "\tpush\tss", "\tpush\tdi"}));
}

TEST_F(OperandNames, StoreFarPointerKeepsThePreviousSegment) {
  Identifier* p = ident("WP", IdClass::variable, 1);
  p->type = &longWord;
  setOperand(indirect(), true);
  storeFarPointer(variable(p));
  altSyntax = true;
  operand.segReg = rSS;
  storeFarPointer(variable(p));
  EXPECT_EQ(output(), lines({"\tmov\tword ptr _WP[+2], es", "\tmov\tword ptr _WP, di", "\tmov\t[+2+_WP].W, ss",
                             "\tmov\t[_WP].W, di"}));
}

TEST_F(OperandNames, RegisterBookkeeping) {
  regLive[rAX] = regLive[rDX] = true;
  saveLive();
  EXPECT_FALSE(regLive[rAX] || regLive[rDX]);
  regLive[rAX] = true;
  saveLive();
  saveLive();  // nothing live: nothing written
  restoreLive(rDX);
  EXPECT_TRUE(regLive[rAX] && regLive[rDX]);
  restoreLive(rAX);  // already live
  regLive[rAX] = false;
  restoreLive(rAX);
  clearLive();
  for (bool live : regLive) EXPECT_FALSE(live);
  EXPECT_EQ(output(), lines({"\tpush\tdx", "\tpush\tax", "\tpush\tax", "\tpop\tax", "\tpop\tdx", "\tpop\tax"}));
}

}  // namespace
}  // namespace tolvane
