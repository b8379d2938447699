// The operand emitter: loads of every size (a live accumulator pushed
// first), the one-operand multiply and divide forms, structured operands as
// far addresses, pointer loads into ES:DI (skipped when ES:DI already holds
// the internal pointer, adjusted for a huge target), and its internal errors.
#include "asmout_fixture.h"
#include "codegen/gen_operand.h"

#include <vector>

namespace tolvane {
namespace {

class GenOperand : public AsmOutput {
 protected:
  Structure* structure(Form form, int size, int align = 1) {
    Structure& s = types.emplace_back();
    s.form = form;
    s.size = static_cast<std::int16_t>(size);
    s.align = static_cast<std::int16_t>(align);
    return &s;
  }
  // A local of the routine being compiled, at the given frame offset.
  Identifier* local(std::string_view name, Structure* type, int address) {
    Identifier* v = ident(name, IdClass::variable, 2, address);
    v->type = type;
    return v;
  }
  void SetUp() override {
    AsmOutput::SetUp();
    openBodies({routine("F", 1)});
  }
};

TEST_F(GenOperand, LoadsByTypeInBothSyntaxes) {
  Structure* ch = structure(Form::scalar, 1);
  Structure* ptr = structure(Form::pointer, 4, 2);
  const std::vector<EvalTree*> loads = {variable(local("W", &word, -2)), variable(local("C", ch, -3)),
                                         variable(local("R", &real, -12)), variable(local("P", ptr, -16))};
  for (bool alt : {false, true}) {
    altSyntax = alt;
    for (EvalTree* v : loads) {
      genOperand(Op::assign, v, false, false);
      clearLive();
    }
  }
  EXPECT_EQ(output(), lines({"\tmov\tax, word ptr [bp-2]", "\tmov\tal, byte ptr [bp-3]", "\tfld\tqword ptr [bp-12]",
                             "\tmov\tdx, word ptr [bp-14]", "\tmov\tax, word ptr [bp-16]",
                             "\tmov\tax, [-2+bp].W", "\tmov\tal, [-3+bp].B", "\tfld\t[-12+bp].Q",
                             "\tmov\tdx, [-14+bp].W", "\tmov\tax, [-16+bp].W"}));
}

TEST_F(GenOperand, ALiveAccumulatorIsPushedBeforeALoadOnly) {
  EvalTree* a = variable(local("A", &word, -2));
  EvalTree* p = variable(local("P", &longWord, -6));
  genOperand(Op::assign, a, false, false);   // ax live
  genOperand(Op::plus, a, false, false);     // operates on it
  genOperand(Op::times, a, false, false);    // one-operand form
  genOperand(Op::mod, a, false, false);
  genOperand(Op::assign, a, false, false);   // ax pushed first
  genOperand(Op::assign, p, false, false);   // ax pushed, then dx:ax loaded
  genOperand(Op::assign, a, false, false);   // dx and ax pushed
  EXPECT_EQ(output(), lines({"\tmov\tax, word ptr [bp-2]", "\tadd\tax, word ptr [bp-2]",
                             "\timul\tword ptr [bp-2]", "\tidiv\tword ptr [bp-2]", "\tpush\tax",
                             "\tmov\tax, word ptr [bp-2]", "\tpush\tax", "\tmov\tdx, word ptr [bp-4]",
                             "\tmov\tax, word ptr [bp-6]", "\tpush\tdx", "\tpush\tax",
                             "\tmov\tax, word ptr [bp-2]"}));
  EXPECT_TRUE(regLive[rAX]);
}

TEST_F(GenOperand, StructuredOperandsArePushedAsFarAddresses) {
  Structure* rec = structure(Form::record, 6, 2);
  genOperand(Op::assign, variable(local("R", rec, -6)), false, false);
  genOperand(Op::assign, variable(local("G", rec, 0)), false, true);  // ES:DI already points at it
  genOperand(Op::assign, variable(local("H", rec, 0), 2), false, true);
  EXPECT_EQ(output(), lines({"\tlea\tdi, word ptr [bp-6]", "\tpush\tss", "\tpush\tdi", "\tpush\tes", "\tpush\tdi",
                             "\tlea\tdi, word ptr es:[di+2]", "\tpush\tes", "\tpush\tdi"}));
}

TEST_F(GenOperand, PointerLoadsIntoEsDi) {
  Structure* target = structure(Form::array, 100, 1);
  Structure* ptr = structure(Form::pointer, 4, 2);
  ptr->pointed = target;
  Identifier* internal = local("@", ptr, -4);
  EvalTree* p = variable(internal);
  genOperand(Op::assign, p, true, false);
  EXPECT_EQ(esHolds, internal);
  genOperand(Op::assign, p, true, false);  // ES:DI holds it already
  EvalTree* q = variable(local("Q", ptr, -8));
  genOperand(Op::assign, q, true, false);
  EXPECT_EQ(esHolds, nullptr);
  target->huge = true;
  hugeSegPushed = true;
  genOperand(Op::assign, q, true, false);
  EXPECT_FALSE(hugeSegPushed);
  EXPECT_EQ(output(), lines({"\tles\tdi, dword ptr [bp-4]", "\tles\tdi, dword ptr [bp-8]",
                             "\tmov\tdx, word ptr [bp-6]", "\tmov\tdi, word ptr [bp-8]", "\tpop\tcx",
                             "\tadd\tdx, cx", "\tmov\tes, dx"}));
}

// Each internal error stops the run and closes the files, so every case
// opens the console and the assembler file again.
TEST_F(GenOperand, PushesAndOddSizesAreInternalErrors) {
  Structure* odd = structure(Form::scalar, 3);  // a register-sized form of no register size
  struct Case {
    Structure* type;
    Op op;
    const char* message;
    const char* printedFirst;  // the type, for the last case
  };
  for (const Case& c : {Case{&longWord, Op::push, "System error(genOperand-1)", ""},
                        Case{&word, Op::push, "System error(genOperand-2)", ""},
                        Case{odd, Op::assign, "System error(genOperand-3)", "(scalar .. 3 1)\r\n"}}) {
    SCOPED_TRACE(c.message);
    assignFile(assemblerFile, dir.file("out.asm"));
    rewriteFile(assemblerFile);
    assignFile(OUTPUT, dir.file("messages"));
    rewriteFile(OUTPUT);
    EXPECT_THROW(genOperand(c.op, variable(local("X", c.type, -4)), false, false), ProgramStop);
    std::string messages = dir.read("messages");
    EXPECT_EQ(messages.find(c.printedFirst), 0u) << messages;
    EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
  }
}

}  // namespace
}  // namespace tolvane
