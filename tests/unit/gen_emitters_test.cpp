// The instruction emitters of operators, constants, stores and conversions,
// byte for byte: every template of the two-operand operators by operand
// type and right-operand kind, constant loads, stores of every size and
// in-place forms, string stores with the literal cut, block copies, the
// one-operand operators, conversions, boolean values and tests, range
// checks; what an impossible combination does before and after a reported
// error; and a module of such code accepted by the project's assembler.
#include "codegen/gen_code2.h"
#include "codegen/gen_const.h"
#include "codegen/gen_save.h"
#include "codegen/operand.h"
#include "codegen/unary.h"
#include "codegen_fixture.h"
#include "session/session.h"
#include "stop_code.h"
#include "symbols/predefined.h"

#include <vector>

namespace cgtest {
namespace {

class Emitters : public Codegen {
 protected:
  void SetUp() override {
    Codegen::SetUp();
    w = local("W", integerType, -2);
    c = local("C", charType, -3);
    b = local("B", booleanType, -4);
    r = local("R", realType, -12);
    p = local("P", pointerTo(integerType), -16);
  }
  std::string next() { return std::string(labelText(labelCounter)); }
  std::string after(int n) { return std::string(labelText(static_cast<std::int16_t>(labelCounter + n))); }

  Identifier *w = nullptr, *c = nullptr, *b = nullptr, *r = nullptr, *p = nullptr;
};

struct Case {
  const char* what;
  std::function<void()> run;
  std::string expected;
};

TEST_F(Emitters, IntegerOperatorsByRightOperand) {
  const std::vector<Case> cases = {
      {"* 8", [] { genCode2(Op::times, integerType, integer(8)); }, lines({"\tshl\tax, 1", "\tshl\tax, 1", "\tshl\tax, 1"})},
      {"* 1", [] { genCode2(Op::times, integerType, integer(1)); }, ""},
      {"* 3", [] { genCode2(Op::times, integerType, integer(3)); }, lines({"\tmov\tbx, 3", "\timul\tbx"})},
      {"* 0", [] { genCode2(Op::times, integerType, integer(0)); }, lines({"\tmov\tbx, 0", "\timul\tbx"})},
      {"* -4", [] { genCode2(Op::times, integerType, integer(-4)); }, lines({"\tmov\tbx, -4", "\timul\tbx"})},
      {"* stack", [] { genCode2(Op::times, integerType, nullptr); }, lines({"\tpop\tbx", "\timul\tbx"})},
      {"* var", [this] { genCode2(Op::times, integerType, var(w)); }, lines({"\timul\tword ptr [bp-2]"})},
      {"mod 7", [] { genCode2(Op::mod, integerType, integer(7)); },
       lines({"\tcwd", "\tmov\tbx, 7", "\tidiv\tbx", "\tmov\tax, dx"})},
      {"div var", [this] { genCode2(Op::div, integerType, var(w)); }, lines({"\tcwd", "\tidiv\tword ptr [bp-2]"})},
      {"div stack", [] { genCode2(Op::div, integerType, nullptr); }, lines({"\tpop\tbx", "\tcwd", "\tidiv\tbx"})},
      {"mod stack", [] { genCode2(Op::mod, integerType, nullptr); },
       lines({"\tpop\tbx", "\tcwd", "\tidiv\tbx", "\tmov\tax, dx"})},
      {"mod var", [this] { genCode2(Op::mod, integerType, var(w)); },
       lines({"\tcwd", "\tidiv\tword ptr [bp-2]", "\tmov\tax, dx"})},
      {"+ 1", [] { genCode2(Op::plus, integerType, integer(1)); }, lines({"\tinc\tax"})},
      {"+ -1", [] { genCode2(Op::plus, integerType, integer(-1)); }, lines({"\tadd\tax, -1"})},
      {"- 1", [] { genCode2(Op::minus, integerType, integer(1)); }, lines({"\tdec\tax"})},
      {"- 5", [] { genCode2(Op::minus, integerType, integer(5)); }, lines({"\tsub\tax, 5"})},
      {"+ stack", [] { genCode2(Op::plus, integerType, nullptr); }, lines({"\tpop\tbx", "\tadd\tax, bx"})},
      {"- var", [this] { genCode2(Op::minus, integerType, var(w)); }, lines({"\tsub\tax, word ptr [bp-2]"})},
      {"and 255", [] { genCode2(Op::opAnd, integerType, integer(255)); }, lines({"\tand\tax, 255"})},
      {"or var", [this] { genCode2(Op::opOr, integerType, var(w)); }, lines({"\tor\tax, word ptr [bp-2]"})},
      {"xor stack", [] { genCode2(Op::opXor, integerType, nullptr); }, lines({"\tpop\tbx", "\txor\tax, bx"})},
      {"cmp 10", [] { genCode2(Op::cmp, integerType, integer(10)); }, lines({"\tcmp\tax, 10"})},
      {"cmp stack", [] { genCode2(Op::cmp, integerType, nullptr); }, lines({"\tpop\tbx", "\tcmp\tax, bx"})},
      {"push", [] { genCode2(Op::push, integerType, nullptr); }, lines({"\tPusH\tax"})},
      {"push 7", [] { genCode2(Op::push, integerType, integer(7)); }, lines({"\tmov\tax, 7", "\tpush\tax"})},
      {"byte cmp var", [this] { genCode2(Op::cmp, byteType, var(c)); }, lines({"\tcmp\tal, byte ptr [bp-3]"})},
      {"byte cmp stack", [] { genCode2(Op::cmp, byteType, nullptr); }, lines({"\tpop\tbx", "\tcmp\tal, bl"})},
      {"boolean xor 1", [] { genCode2(Op::opXor, booleanType, constant(booleanType, 1)); }, lines({"\txor\tal, 1"})},
  };
  int constants = poolStats(PoolKind::constant).n;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    regLive[rAX] = true;
    EXPECT_EQ(emitted(k.run), k.expected);
  }
  EXPECT_EQ(poolStats(PoolKind::constant).n, constants) << "every constant operand's Constant goes back";
  altSyntax = true;
  EXPECT_EQ(emitted([this] { genCode2(Op::times, integerType, var(w)); }), lines({"\timul\t[-2+bp].W"}));
}

TEST_F(Emitters, ComparisonsAndPushesClearTheAccumulator) {
  for (Op op : {Op::cmp, Op::push}) {
    regLive[rAX] = true;
    emitted([op] { genCode2(op, integerType, nullptr); });
    EXPECT_FALSE(regLive[rAX]);
  }
  regLive[rAX] = true;
  emitted([] { genCode2(Op::plus, integerType, integer(2)); });
  EXPECT_TRUE(regLive[rAX]);
}

TEST_F(Emitters, RealOperatorsOnThe8087) {
  const std::string status = lines({"\tfcompp", "\tfstsw\tword ptr _@8087WORK_1", "\twait",
                                    "\tmov\tah, _@8087WORK_1[1]", "\tsahf"});
  for (bool alt : {false, true}) {
    altSyntax = alt;
    EXPECT_EQ(emitted([] { genCode2(Op::plus, realType, nullptr); }), lines({"\tfadd"}));
    EXPECT_EQ(emitted([] { genCode2(Op::minus, realType, nullptr); }), lines({"\tfsubr"}));
    EXPECT_EQ(emitted([] { genCode2(Op::times, realType, nullptr); }), lines({"\tfmul"}));
    EXPECT_EQ(emitted([] { genCode2(Op::div, realType, nullptr); }), lines({"\tfdivr"}));
    EXPECT_EQ(emitted([] { genCode2(Op::cmp, realType, nullptr); }), status);
    EXPECT_EQ(emitted([] { genCode2(Op::push, realType, nullptr); }),
              lines({"\tsub\tsp, 8", "\tmov\tbx, sp", "\tfstp\tqword ptr ss:[bx]"}));
  }
  EXPECT_TRUE(work8087Ident->used) << "its import line comes at the end";
}

TEST_F(Emitters, PointerComparisonsAndPushes) {
  Structure* rec = record(8);
  Identifier* g = global("RP", rec);
  EvalTree* field = var(g, 4);
  field->valueType = pointerTo(integerType);
  std::string m = next();
  EXPECT_EQ(emitted([] { genCode2(Op::cmp, untypedPointerType, nullptr); }),
            lines({"\tpop\tbx", "\tpop\tcx", "\tcmp\tax, bx", "\tjnz\t" + m, "\tcmp\tdx, cx", m + ":"}));
  m = next();
  EXPECT_EQ(emitted([field] { genCode2(Op::cmp, untypedPointerType, field); }),
            lines({"\tcmp\tax, word ptr _RP[+4]", "\tjnz\t" + m, "\tcmp\tdx, word ptr _RP[+6]", m + ":"}));
  m = after(1);
  regLive[rAX] = regLive[rDX] = true;
  EXPECT_EQ(emitted([] { genCode2(Op::cmp, untypedPointerType, nil()); }), lines({"\tor\tax, dx"}));
  EXPECT_EQ(next(), m) << "the skip label is taken also when NIL needs none";
  EXPECT_FALSE(regLive[rAX] || regLive[rDX]);
  EXPECT_EQ(emitted([] { genCode2(Op::push, untypedPointerType, nil()); }),
            lines({"\txor\tax, ax", "\tpush    ax", "\tpush    ax"}));
  regLive[rAX] = regLive[rDX] = true;
  EXPECT_EQ(emitted([] { genCode2(Op::push, untypedPointerType, nullptr); }), lines({"\tpush\tdx", "\tpush\tax"}));
}

TEST_F(Emitters, StringComparisonCallsTheRuntime) {
  EXPECT_EQ(emitted([] { genCode2(Op::cmp, stringType, nullptr); }),
            lines({"\tcall\tfar ptr __STRCMP", "\tor\tax, ax"}));
  altSyntax = true;
  EXPECT_EQ(emitted([] { genCode2(Op::cmp, stringType, nullptr); }), lines({"\tcallf\t__STRCMP", "\tor\tax, ax"}));
}

// Operators without code: an internal error in a correct program; after a
// reported error (the type rules build the node all the same) no code.
TEST_F(Emitters, OperatorsWithoutCode) {
  struct Bad {
    std::function<void()> run;
    const char* name;
  };
  const std::vector<Bad> bad = {
      {[] { genCode2(Op::mod, realType, nullptr); }, "System error(genCode2-1)"},
      {[] { genCode2(Op::plus, untypedPointerType, nullptr); }, "System error(genCode2-2)"},
      {[] { genCode2(Op::push, untypedPointerType, nullptr); }, "System error(genCode2-2)"},
      {[] { genCode2(Op::minus, stringType, nullptr); }, "System error(genCode2-3)"},
      {[] { genCode2(Op::times, record(6), nullptr); }, "System error(genCode2-3)"},
      {[] { genConst2(newEvalTree(record(6))); }, "System error(genConst2)"},
  };
  for (const Bad& k : bad) {
    SCOPED_TRACE(k.name);
    errorCount = 1;
    EXPECT_EQ(emitted(k.run), "");
    errorCount = 0;
    EXPECT_EQ(stopCode(k.run), 1);
    std::string messages = dir.read("output.txt");
    EXPECT_NE(messages.find(k.name), std::string::npos) << messages;
    reopenFiles();
  }
}

TEST_F(Emitters, ConstantLoads) {
  int constants = poolStats(PoolKind::constant).n;
  EXPECT_EQ(emitted([] { genConst2(integer(-5)); }), lines({"\tmov\tax, -5"}));
  EXPECT_TRUE(regLive[rAX]);
  EXPECT_EQ(emitted([] { genConst2(constant(charType, 65)); }), lines({"\tpush\tax", "\tmov\tal, 65"}));
  clearLive();
  EXPECT_EQ(emitted([] { genConst2(constant(booleanType, 1)); }), lines({"\tmov\tal, 1"}));
  EXPECT_EQ(emitted([] { genConst2(nil()); }), lines({"\tpush\tax", "\txor\tax, ax", "\tmov\tdx, ax"}));
  EXPECT_TRUE(regLive[rAX] && regLive[rDX]);
  clearLive();
  EXPECT_EQ(poolStats(PoolKind::constant).n, constants);

  std::string first = next();
  EXPECT_EQ(emitted([] { genConst2(realLiteral(" 1.5")); }), lines({"\tfld\tqword ptr " + first}));
  std::string second = next();
  EXPECT_EQ(emitted([] { genConst2(realLiteral("-2.5")); }), lines({"\tfld\tqword ptr " + second}));
  ConstantText* declaredText = holdText<ConstantText>(" 3.0");  // the declaration's own text
  EvalTree* declared = constant(realType, 0, declaredText);
  declared->constValue->dataLabel = 7;  // a declared real constant keeps its data label
  EXPECT_EQ(emitted([declared] { genConst2(declared); }), lines({"\tfld\tqword ptr _7"}));
  std::string text = next();
  EXPECT_EQ(emitted([] { genConst2(stringLiteral("Hi")); }),
            lines({"\tmov\tdi, offset " + text, "\tpush\tcs", "\tpush\tdi"}));
  EXPECT_EQ(operand.segReg, rCS);
  EXPECT_EQ(poolStats(PoolKind::constant).n, constants + 3) << "the literals wait for their data";
  EXPECT_EQ(emitted(flushPendingConstants),
            lines({"_DATA\tsegment\tword public 'DATA'", second + "\tdq\t-2.5", first + "\tdq\t 1.5", "_DATA\tends", "",
                   "DEMO_TEXT\tsegment\tbyte public 'CODE'", text + "\tdw\t2", "\tdb\t72, 105"}));
  altSyntax = true;
  std::string alt = next();
  EXPECT_EQ(emitted([] { genConst2(realLiteral(" 1.0")); }), lines({"\tfld\t[" + alt + "].Q"}));
  alt = next();
  EXPECT_EQ(emitted([] { loadStringAddress("si", stringLiteral("")); }), lines({"\tmov\tsi, " + alt}));
  EXPECT_EQ(emitted(pushZero), lines({"\txor\tax, ax", "\tpush    ax"}));
  EXPECT_EQ(emitted(pushNil), lines({"\txor\tax, ax", "\tpush    ax", "\tpush    ax"}));
}

TEST_F(Emitters, StoresOfOneAndTwoBytes) {
  const std::vector<Case> cases = {
      {"w := ax", [this] { regLive[rAX] = true; genSave(Op::assign, var(w), nullptr, false); },
       lines({"\tmov\tword ptr [bp-2], ax"})},
      {"w := pushed ax", [this] { genSave(Op::assign, var(w), nullptr, false); },
       lines({"\tpop\tax", "\tmov\tword ptr [bp-2], ax"})},
      {"w := 5", [this] { genSave(Op::assign, var(w), integer(5), false); }, lines({"\tmov\tword ptr [bp-2], 5"})},
      {"w + 1", [this] { genSave(Op::plus, var(w), integer(1), false); }, lines({"\tinc\tword ptr [bp-2]"})},
      {"w + -1", [this] { genSave(Op::plus, var(w), integer(-1), false); }, lines({"\tdec\tword ptr [bp-2]"})},
      {"w - 1", [this] { genSave(Op::minus, var(w), integer(1), false); }, lines({"\tdec\tword ptr [bp-2]"})},
      {"w - -1", [this] { genSave(Op::minus, var(w), integer(-1), false); }, lines({"\tinc\tword ptr [bp-2]"})},
      {"w + 3", [this] { genSave(Op::plus, var(w), integer(3), false); }, lines({"\tadd\tword ptr [bp-2], 3"})},
      {"w - ax", [this] { regLive[rAX] = true; genSave(Op::minus, var(w), nullptr, false); },
       lines({"\tsub\tword ptr [bp-2], ax"})},
      {"w xor 12", [this] { genSave(Op::opXor, var(w), integer(12), false); }, lines({"\txor\tword ptr [bp-2], 12"})},
      {"not b", [this] { genSave(Op::opNot, var(b), nullptr, false); }, lines({"\txor\tbyte ptr [bp-4], 1"})},
      {"not w", [this] { genSave(Op::opNot, var(w), nullptr, false); }, lines({"\tnot\tword ptr [bp-2]"})},
      {"neg w", [this] { genSave(Op::neg, var(w), nullptr, false); }, lines({"\tneg\tword ptr [bp-2]"})},
      {"push c", [this] { genSave(Op::push, var(c), nullptr, false); }, lines({"\tpush\tword ptr [bp-3]"})},
      {"cmp c", [this] { genSave(Op::cmp, var(c), constant(charType, 97), false); },
       lines({"\tcmp\tbyte ptr [bp-3], 97"})},
      {"c := al", [this] { regLive[rAX] = true; genSave(Op::assign, var(c), nullptr, false); },
       lines({"\tmov\tbyte ptr [bp-3], al"})},
      {"es:[di+2] := ax", [] { regLive[rAX] = true; EvalTree* field = newEvalTree(integerType);
         field->nodeType = NodeType::indirect; field->offset = 2; genSave(Op::assign, field, nullptr, true); },
       lines({"\tmov\tword ptr es:[di+2], ax"})},
  };
  int constants = poolStats(PoolKind::constant).n;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(emitted(k.run), k.expected);
    EXPECT_FALSE(regLive[rAX]);
  }
  EXPECT_EQ(poolStats(PoolKind::constant).n, constants);
  altSyntax = true;
  EXPECT_EQ(emitted([this] { genSave(Op::plus, var(w), integer(1), false); }), lines({"\tinc\t[-2+bp].W"}));
}

TEST_F(Emitters, StoresOfRealsAndPointers) {
  EXPECT_EQ(emitted([this] { genSave(Op::assign, var(r), nullptr, false); }), lines({"\tfstp\tqword ptr [bp-12]"}));
  EXPECT_EQ(emitted([this] { genSave(Op::push, var(r), nullptr, false); }),
            lines({"\tfld\tqword ptr [bp-12]", "\tsub\tsp, 8", "\tmov\tbx, sp", "\tfstp\tqword ptr ss:[bx]"}));
  EXPECT_EQ(emitted([this] { genSave(Op::assign, var(p), nil(), false); }),
            lines({"\txor\tax, ax", "\tmov\tword ptr [bp-16], ax", "\tmov\tword ptr [bp-14], ax"}));
  EXPECT_EQ(emitted([this] { genSave(Op::push, var(p), nullptr, false); }),
            lines({"\tpush\tword ptr [bp-14]", "\tpush\tword ptr [bp-16]"}));
  regLive[rAX] = regLive[rDX] = true;
  EXPECT_EQ(emitted([this] { genSave(Op::assign, var(p), nullptr, false); }),
            lines({"\tmov\tword ptr [bp-14], dx", "\tmov\tword ptr [bp-16], ax"}));
  EXPECT_FALSE(regLive[rAX] || regLive[rDX]);
  EXPECT_EQ(emitted([this] { genSave(Op::assign, var(p), nullptr, false); }),
            lines({"\tpop\tax", "\tpop\tdx", "\tmov\tword ptr [bp-14], dx", "\tmov\tword ptr [bp-16], ax"}));
  altSyntax = true;
  EXPECT_EQ(emitted([this] { genSave(Op::assign, var(r), nullptr, false); }), lines({"\tfstp\t[-12+bp].Q"}));
}

TEST_F(Emitters, BlockCopies) {
  Identifier* even = local("E", record(6), -22);
  Identifier* odd = global("O", record(5));
  const std::string copy = "\tpop\tsi\r\n\tpop\tds\r\n\tcld\r\n";
  EXPECT_EQ(emitted([even] { genSave(Op::assign, var(even), nullptr, false); }),
            lines({"\tlea\tdi, word ptr [bp-22]", "\tmov\tbx, ss", "\tmov\tes, bx", "\tmov\tbx, ds"}) + copy +
                lines({"\tmov\tcx, 3", "\trep movsw", "\tmov\tds, bx"}));
  EXPECT_EQ(emitted([odd] { genSave(Op::assign, var(odd, 0), nullptr, false); }),
            lines({"\tlea\tdi, word ptr _O", "\tmov\tbx, ds", "\tmov\tes, bx"}) + copy +
                lines({"\tmov\tcx, 2", "\trep movsw", "\tmovsb", "\tmov\tds, bx"}));
  esHolds = p;
  EXPECT_EQ(emitted([] { EvalTree* target = newEvalTree(record(6)); target->nodeType = NodeType::indirect;
                         genSave(Op::assign, target, nullptr, true); }),
            lines({"\tmov\tbx, ds"}) + copy + lines({"\tmov\tcx, 3", "\trep movsw", "\tmov\tds, bx"}));
  EXPECT_EQ(esHolds, nullptr);
}

TEST_F(Emitters, StringStores) {
  Identifier* s80 = local("S", stringOf(80), -82);
  Identifier* s2 = local("T", stringOf(2), -86);
  Identifier* wide = global("U", stringOf(20, integerType));
  const std::string address82 = lines({"\tlea\tdi, word ptr [bp-82]", "\tmov\tbx, ss", "\tmov\tes, bx"});
  const std::string move = lines({"\tdb\t2eh\t\t; cs:", "\trep movsb"});
  std::string l = next();
  EXPECT_EQ(emitted([s80] { genSave(Op::assign, var(s80), stringLiteral("abc"), false); }),
            address82 + lines({"\tmov\tsi, offset " + l, "\tcld", "\tmov\tcx, 5"}) + move);
  EXPECT_EQ(warningCount, 0);
  l = next();
  EXPECT_EQ(emitted([s2] { genSave(Op::assign, var(s2), stringLiteral("abc"), false); }),
            lines({"\tlea\tdi, word ptr [bp-86]", "\tmov\tbx, ss", "\tmov\tes, bx", "\tmov\tsi, offset " + l, "\tcld",
                   "\tmov\tcx, 2", "\tmov\tax, cx", "\tstosw", "\tinc\tsi", "\tinc\tsi"}) +
                move);
  EXPECT_EQ(warningCount, 1);
  EXPECT_NE(output().find("(53)"), std::string::npos) << output();
  l = next();
  EXPECT_EQ(emitted([s80] { genSave(Op::assign, var(s80), stringLiteral(""), false); }),
            address82 + lines({"\tmov\tsi, offset " + l, "\tcld", "\tmov\tcx, 2"}) + move);
  EXPECT_EQ(emitted([s80] { genSave(Op::assign, var(s80), nullptr, false); }),
            address82 + lines({"\tmov\tcx, 80", "\tcall\tfar ptr __STRING@COPY1", "\tadd\tsp, 4"}));
  EXPECT_EQ(emitted([wide] { genSave(Op::assign, var(wide), nullptr, false); }),
            lines({"\tlea\tdi, word ptr _U", "\tmov\tbx, ds", "\tmov\tes, bx", "\tmov\tcx, 10", "\tmov\tdx, 2",
                   "\tcall\tfar ptr __STRING@COPY2", "\tadd\tsp, 4"}));
}

TEST_F(Emitters, UnaryOperators) {
  EXPECT_EQ(emitted([] { emitUnary(Op::neg, integerType); }), lines({"\tneg\tax"}));
  EXPECT_EQ(emitted([] { emitUnary(Op::neg, byteType); }), lines({"\tneg\tal"}));
  EXPECT_EQ(emitted([] { emitUnary(Op::neg, realType); }), lines({"\tfchs"}));
  EXPECT_EQ(emitted([] { emitUnary(Op::opNot, booleanType); }), lines({"\txor\tal, 1"}));
  EXPECT_EQ(emitted([] { emitUnary(Op::opNot, integerType); }), lines({"\tnot \tax"}));
  EXPECT_EQ(emitted([] { emitUnary(Op::abs, realType); }), lines({"\tfabs"}));
  std::string l = next();
  EXPECT_EQ(emitted([] { emitUnary(Op::abs, integerType); }),
            lines({"\tor\tax, ax", "\tjns\t" + l, "\tneg\tax", l + ":"}));
  EXPECT_EQ(next(), std::string(labelText(static_cast<std::int16_t>(std::stoi(l.substr(1)) + 1)))) << "one label";
  regLive[rAX] = true;
  EXPECT_EQ(emitted([] { emitUnary(Op::push, charType); }), lines({"\tPusH\tax"}));
  EXPECT_EQ(emitted([] { emitUnary(Op::push, realType); }),
            lines({"\tsub\tsp, 8", "\tmov\tbx, sp", "\tfstp\tqword ptr ss:[bx]"}));
  regLive[rAX] = regLive[rDX] = true;
  EXPECT_EQ(emitted([] { emitUnary(Op::push, untypedPointerType); }), lines({"\tpush\tdx", "\tpush\tax"}));
}

TEST_F(Emitters, ConversionsBooleansAndRangeChecks) {
  regLive[rAX] = true;
  EXPECT_EQ(emitted([] { emitConvert(integerType, realType); }), lines({"\tcall\tfar ptr _@INTTOREAL"}));
  EXPECT_FALSE(regLive[rAX]);
  EXPECT_EQ(emitted([] { emitConvert(byteType, integerType); }), lines({"\txor\tah, ah"}));
  EXPECT_EQ(emitted([] { emitConvert(integerType, charType); }), "");
  EXPECT_EQ(stopCode([] { emitConvert(realType, integerType); }), 1);
  EXPECT_NE(output().find("(44)"), std::string::npos) << output();
}

TEST_F(Emitters, BooleanValuesTestsAndRangeChecks) {
  std::int16_t l = newLabel(2);
  EXPECT_EQ(emitted([l] { emitBooleanValue(l); }),
            lines({"\tmov\tal, 1", "\tjmp     " + std::string(labelText(static_cast<std::int16_t>(l + 1))), std::string(labelText(l)) + ":",
                   "\tmov\tal, 0", std::string(labelText(static_cast<std::int16_t>(l + 1))) + ":"}));
  EXPECT_TRUE(regLive[rAX]);
  std::string skip = next();
  EXPECT_EQ(emitted([l] { emitBooleanTest(0, l); }),
            lines({"\tor\tal, al", "\tjne\t" + skip, "\tjmp\t" + std::string(labelText(l)), skip + ":"}));
  EXPECT_FALSE(regLive[rAX]);
  jumpsMode = true;
  EXPECT_EQ(emitted([l] { emitBooleanTest(0, l); }), lines({"\tor\tal, al", "\tje\t" + std::string(labelText(l))}));
  EXPECT_EQ(emitted([l] { emitBooleanTest(1, l); }), lines({"\tor\tal, al", "\tjne\t" + std::string(labelText(l))}));
  EvalTree* check = newEvalTree(charType);
  check->nodeType = NodeType::rangecheck;
  check->low = 65;
  check->high = 90;
  EXPECT_EQ(emitted([check] { emitRangeCheck(check); }),
            lines({"\tmov\tbl, 65", "\tmov\tcl, 90", "\tcall\tfar ptr __RANGE@CHECK1"}));
  EXPECT_TRUE(regLive[rAX]);
  check->valueType = integerType;
  check->low = -5;
  check->high = 500;
  EXPECT_EQ(emitted([check] { emitRangeCheck(check); }),
            lines({"\tmov\tbx, -5", "\tmov\tcx, 500", "\tcall\tfar ptr __RANGE@CHECK2"}));
}

// One module holding code of every emitter, in the standard syntax with and
// without -J and in the alternative syntax.
TEST_F(Emitters, GeneratedCodeAssembles) {
  for (const SyntaxVariant& v : syntaxVariants) {
    SCOPED_TRACE(v.name());
    TearDown();
    SetUp();
    altSyntax = v.alt;
    jumpsMode = v.jumps;
    Identifier* s = local("S", stringOf(10), -30);
    Identifier* e = local("E", record(5), -36);
    Identifier* g = global("G", integerType);
    std::string messages = assembleModule([&] {
      regLive[rAX] = true;
      genCode2(Op::times, integerType, integer(8));
      genCode2(Op::times, integerType, integer(3));
      genCode2(Op::mod, integerType, var(w));
      genCode2(Op::div, integerType, nullptr);
      genCode2(Op::cmp, byteType, var(c));
      genCode2(Op::opAnd, booleanType, constant(booleanType, 1));
      genCode2(Op::push, integerType, nullptr);
      genCode2(Op::plus, integerType, var(g));
      genConst2(realLiteral(" 1.5"));
      genConst2(realLiteral("-0.25"));
      genCode2(Op::minus, realType, nullptr);
      genCode2(Op::cmp, realType, nullptr);
      genCode2(Op::push, realType, nullptr);
      genConst2(nil());
      genCode2(Op::cmp, untypedPointerType, var(p));
      genCode2(Op::cmp, untypedPointerType, nullptr);
      genCode2(Op::cmp, stringType, nullptr);
      genConst2(stringLiteral("Hello"));
      genSave(Op::assign, var(s), stringLiteral("a longer text"), false);
      genSave(Op::assign, var(s), nullptr, false);
      genSave(Op::assign, var(e), nullptr, false);
      genSave(Op::plus, var(w), integer(1), false);
      genSave(Op::opNot, var(b), nullptr, false);
      genSave(Op::push, var(r), nullptr, false);
      genSave(Op::assign, var(p), nil(), false);
      genSave(Op::cmp, var(c), constant(charType, 200), false);
      emitUnary(Op::abs, integerType);
      emitUnary(Op::opNot, integerType);
      emitConvert(integerType, realType);
      emitConvert(byteType, integerType);
      std::int16_t l = newLabel(2);
      emitBooleanTest(1, l);
      emitBooleanValue(l);
      EvalTree* check = newEvalTree(charType);
      check->nodeType = NodeType::rangecheck;
      check->high = 127;
      emitRangeCheck(check);
      pushZero();
      pushNil();
    });
    EXPECT_EQ(messages, "");
  }
}

}  // namespace
}  // namespace cgtest
