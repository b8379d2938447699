// A whole module written through the writer in each syntax and with -G and
// -J: header, segments, data of every kind, nested and far procedures,
// calls, jumps, far segments, extrn lines and the end. The project's
// assembler must accept every variant.
#include "asmout/data.h"
#include "asmout/frames.h"
#include "asmout_fixture.h"
#include "records/constant.h"
#include "scanner/source.h"
#include "symbols/predefined.h"

namespace tolvane {
namespace {

class Assemble : public AsmOutput {
 protected:
  void SetUp() override {
    AsmOutput::SetUp();
    floatRequested = true;
    displayName = "demo.pas";
    lineNumber = 1;
    startRoutine = routine("@START", 0, areaExternal);
    startRoutine->userRoutine = 0;
    mainStackFrameIdent = ident("@mainStackFrame", IdClass::variable, 1);
    currentLevel = 1;
  }

  Constant* constant(std::string_view text) {
    Constant& c = constants.emplace_back();
    c.text = holdText<ConstantText>(text);
    c.dataLabel = newLabel(1);
    return &c;
  }

  Structure* typeOf(int size, bool huge = false) {
    Structure& t = types.emplace_back();
    t.form = Form::array;
    t.size = static_cast<std::int16_t>(size);
    t.huge = huge;
    return &t;
  }

  // One instruction whose memory operand is the designator's, word sized.
  void load(EvalTree* node) {
    setOperand(node, node->nodeType == NodeType::indirect);
    emitInstr("mov", "ax, ", asmDataSpec(2, node->offset));
  }

  void globals() {
    emitGlobalVariable(integerType, mainStackFrameIdent);
    Identifier* c = ident("C", IdClass::variable, 1);
    emitGlobalVariable(&byteSized, c);
    emitReserve(1);  // alignment of the next variable
    Identifier* table = ident("TABLE", IdClass::variable, 1);
    table->area = areaExported;
    table->type = typeOf(10);
    emitGlobalVariable(table->type, table);
    noStorage = ident("F", IdClass::variable, 1);
    emitGlobalVariable(typeOf(0), noStorage);
    Identifier* pubEmpty = ident("G", IdClass::variable, 1);
    pubEmpty->area = areaExported;
    emitGlobalVariable(typeOf(0), pubEmpty);
    Identifier* input = ident("INPUT", IdClass::variable, 0);
    input->area = areaExternal;
    emitGlobalVariable(typeOf(256), input);
    big = ident("BIG", IdClass::variable, 1);
    big->type = typeOf(5000, true);
    emitGlobalVariable(big->type, big);
    Identifier* farData = ident("FARDATA", IdClass::variable, 0);
    farData->area = areaExternal;
    farData->type = typeOf(3000, true);
    emitGlobalVariable(farData->type, farData);
    record = ident("R", IdClass::variable, 1);
    record->type = typeOf(8);
    emitGlobalVariable(record->type, record);
    pointer = ident("WP", IdClass::variable, 1);
    pointer->type = &longWord;
    emitGlobalVariable(&longWord, pointer);
  }

  void realConstants() {
    emitRealConstant(*constant(" 1.5"));
    Identifier* pi = ident("PI", IdClass::constant, 1);
    pi->area = areaExported;
    pi->type = realType;
    pi->value = *constant(" 3.14159");
    emitPublicRealConstant(pi);
    e = ident("E", IdClass::constant, 0);
    e->area = areaExternal;
    e->type = realType;
    e->value = *constant(" 2.718");
    emitExternRealConstant(e);
  }

  // INNER, nested in OUTER: a copied value parameter, a variable of OUTER
  // through the static link, a string constant after the epilogue.
  void innerBody() {
    openBodies({outerProc, inner});
    localSize = 0;
    emitPrologue(static_cast<std::int16_t>(inner->labelNo + 1), inner);
    emitValueParamCopy(5, -6, 6);
    localSize = 6;
    maxLocalSize = 7;
    emitLineRecord();
    load(variable(ident("OL", IdClass::variable, 2, -2)));
    load(variable(ident("OWN", IdClass::variable, 3, -6), 4));
    regLive[rAX] = true;
    load(indexed(variable(ident("ARR", IdClass::variable, 3, -6))));
    std::int16_t exitLabel = static_cast<std::int16_t>(inner->labelNo + 2);
    emitCondJump(Op::le, integerType, 0, exitLabel);
    emitCondJump(Op::gt, byteType, 1, exitLabel);
    Constant* text = constant("Hello, world!\x82\xA0");
    setOperand(variable(mainStackFrameIdent), false);
    emitInstr("mov", "si, offset " + std::string(labelText(text->dataLabel)));
    emitEpilogue(static_cast<std::int16_t>(inner->labelNo + 1), inner);
    emitStringConstant(*text);
    emitStringConstant(*constant(""));
  }

  void outerBody() {
    links.clear();
    routineStack = nullptr;
    openBodies({outerProc});
    emitPrologue(static_cast<std::int16_t>(outerProc->labelNo + 1), outerProc);
    maxLocalSize = 2;
    emitLineRecord();
    emitInstr("push", "ax");
    emitCall(inner, nullptr);
    emitCall(later, nullptr);
    emitCall(writeInt, nullptr);
    emitCall(ext, integerType);
    emitCall(ext, integerType);
    clearLive();
    load(variable(record, 4));
    regLive[rAX] = true;
    load(indexed(variable(record, 2)));
    EvalTree* element = indexed(variable(big));
    element->hugeIndexExpr = &nodes.emplace_back();
    regLive[rAX] = true;
    pushHugeSegment(element);
    regLive[rAX] = true;
    load(element);
    load(variable(big, 6));
    load(indirect());
    load(indirect(2));
    addressToDi(variable(noStorage), false);
    addressToDi(variable(record, 2), false);
    addressToEsDi(0);
    storeFarPointer(variable(pointer));
    pushFrameAddress(-2);
    emitArgDiscard(4);
    regLive[rAX] = regLive[rDX] = true;
    saveLive();
    restoreLive(rDX);
    emitJump(static_cast<std::int16_t>(outerProc->labelNo + 2));
    emitEpilogue(static_cast<std::int16_t>(outerProc->labelNo + 1), outerProc);
  }

  void laterBody() {
    links.clear();
    routineStack = nullptr;
    later->forward = false;
    openBodies({later});
    emitPrologue(static_cast<std::int16_t>(later->labelNo + 1), later);
    maxLocalSize = 0;
    emitEpilogue(static_cast<std::int16_t>(later->labelNo + 1), later);
    Identifier* pub = routine("PUB", 1, areaExported, newLabel(3));
    pub->paramSize = 2;
    links.clear();
    routineStack = nullptr;
    openBodies({pub});
    emitPrologue(static_cast<std::int16_t>(pub->labelNo + 1), pub);
    emitEpilogue(static_cast<std::int16_t>(pub->labelNo + 1), pub);
  }

  void mainBody() {
    Identifier* program = ident("DEMO", IdClass::program, 1);
    program->area = areaExported;
    program->labelNo = programLabel;
    links.clear();
    routineStack = nullptr;
    openBodies({program});
    emitPrologue(static_cast<std::int16_t>(programLabel + 1), program);
    emitCall(outerProc, nullptr);
    emitCall(later, nullptr);
    emitInstr("fld", "qword ptr " + std::string(labelText(e->value.dataLabel)));
    emitEpilogue(static_cast<std::int16_t>(programLabel + 1), program);
  }

  void writeModule() {
    programLabel = newLabel(3);
    writeFileHeader();
    globals();
    realConstants();
    outerProc = routine("OUTER", 1, areaPrivate, newLabel(3));
    inner = routine("INNER", 2, areaPrivate, newLabel(3));
    inner->paramSize = 4;
    later = routine("LATER", 1, areaPrivate, newLabel(3));
    later->forward = true;
    writeInt = routine("_WRITE@INT", 0, areaExternal);
    writeInt->userRoutine = 0;
    ext = routine("EXT", 1, areaPrivate, newLabel(3));
    ext->externalDirective = true;
    ext->forward = true;
    innerBody();
    outerBody();
    laterBody();
    mainBody();
    currentLevel = 1;
    emitExternRoutine(writeInt);
    emitExternRoutine(startRoutine);
    writeFileEnd();
  }

  int programLabel = 0;
  Identifier *noStorage = nullptr, *big = nullptr, *record = nullptr, *pointer = nullptr, *e = nullptr;
  Identifier *outerProc = nullptr, *inner = nullptr, *later = nullptr, *writeInt = nullptr, *ext = nullptr;
  std::deque<Constant> constants;
};

TEST_F(Assemble, EveryVariantIsAccepted) {
  struct Case {
    bool alt, debug, jumps;
  };
  for (const Case& c : {Case{false, true, true}, Case{false, false, false}, Case{true, true, true},
                        Case{true, false, true}}) {
    SetUp();
    altSyntax = c.alt;
    debugRecords = c.debug;
    jumpsMode = c.jumps;
    writeModule();
    std::string text = output();
    SCOPED_TRACE(std::string(c.alt ? "-R" : "") + (c.debug ? " -G" : "") + (c.jumps ? " -J" : ""));
    ASSERT_NE(text.find("\tend\r\n"), std::string::npos);
    testsupport::RunResult r =
        testsupport::runProgram({testsupport::binFile("tolvane-asm"), "out.asm"}, "", dir.path());
    EXPECT_EQ(r.exitCode, 0) << r.err << text;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(dir.exists("out.obj"));
  }
}

// -R turns jumpsMode on, so conditional jumps name their target directly,
// and that syntax has no JUMPS line: the assembler must lengthen a
// conditional jump whose target is out of short reach.
TEST_F(Assemble, AlternativeSyntaxLongConditionalJump) {
  altSyntax = jumpsMode = true;
  writeFileHeader();
  Identifier* p = routine("P", 1, areaPrivate, newLabel(3));
  openBodies({p});
  emitPrologue(static_cast<std::int16_t>(p->labelNo + 1), p);
  emitCondJump(Op::lt, integerType, 0, static_cast<std::int16_t>(p->labelNo + 2));
  for (int i = 0; i < 200; ++i) emitLine("\tnop");
  emitEpilogue(static_cast<std::int16_t>(p->labelNo + 1), p);
  writeFileEnd();
  std::string text = output();
  testsupport::RunResult r = testsupport::runProgram({testsupport::binFile("tolvane-asm"), "out.asm"}, "", dir.path());
  EXPECT_EQ(r.exitCode, 0) << r.err << text;
}

}  // namespace
}  // namespace tolvane
