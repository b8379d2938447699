// Call lines: static-link forms, the first-use extrn line of EXTERNAL
// routines, the callee's name in both syntaxes, and the result registers.
#include "asmout_fixture.h"

namespace tolvane {
namespace {

using Calls = AsmOutput;

TEST_F(Calls, StaticLinkForms) {
  Identifier* r1 = routine("A", 1);                 // near: link at 4
  Identifier* r2 = routine("B", 2, areaPrivate, 10);  // near
  Identifier* r3 = routine("C", 3, areaExported, 20);  // far: link at 6
  Identifier* r4 = routine("D", 4, areaPrivate, 30);
  openBodies({r1, r2, r3, r4});  // currentLevel 5
  Identifier* declaredHere = routine("E", 5, areaPrivate, 40);
  emitCall(declaredHere, nullptr);  // its link is this frame
  emitCall(r4, nullptr);            // recursion: the own link again
  emitCall(r3, nullptr);            // two hops
  emitCall(r2, nullptr);            // three hops
  EXPECT_EQ(output(), lines({"\tpush\tbp", "\tcall\t_40_E",
                             "\tpush\t4[bp]", "\tcall\t_30_D",
                             "\tmov\tbx, 4[bp]", "\tpush\tss: 6[bx]", "\tcall\t_20_C",
                             "\tmov\tbx, 4[bp]", "\tmov\tbx, ss: 6[bx]", "\tpush\tss: 4[bx]", "\tcall\t_10_B"}));
}

TEST_F(Calls, RecursionOfAFarNestedRoutine) {
  Identifier* outerProc = routine("OUTER", 1, areaExported);
  Identifier* self = routine("SELF", 2, areaExported, 5);
  openBodies({outerProc, self});
  emitCall(self, nullptr);
  altSyntax = true;
  emitCall(self, nullptr);
  EXPECT_EQ(output(), lines({"\tpush\t6[bp]", "\tcall\t_5_SELF", "\tpush\t6[bp]", "\tcallf\t_5_SELF"}));
}

TEST_F(Calls, CalleeNames) {
  Identifier* runtime = ident("_WRITE@INT", IdClass::procedure, 0);
  runtime->area = areaExternal;
  Identifier* forward = routine("LATER", 1);
  forward->forward = true;
  Identifier* defined = routine("NOW", 1);
  Identifier* exported = routine("PUB", 1, areaExported);
  Identifier* imported = routine("UNITPROC", 0, areaExternal);
  emitCall(runtime, nullptr);
  emitCall(forward, nullptr);
  forward->forward = false;  // its body has been compiled
  emitCall(forward, nullptr);
  emitCall(defined, nullptr);
  emitCall(exported, nullptr);
  emitCall(imported, nullptr);
  altSyntax = true;
  for (Identifier* r : {runtime, defined, exported}) emitCall(r, nullptr);
  EXPECT_EQ(output(), lines({"\tcall\tfar ptr __WRITE@INT", "\tcall\tnear ptr _LATER", "\tcall\t_LATER",
                             "\tcall\t_NOW", "\tcall\t_PUB", "\tcall\tfar ptr _UNITPROC",
                             "\tcallf\t__WRITE@INT", "\tcall\t_NOW", "\tcallf\t_PUB"}));
  EXPECT_TRUE(runtime->used);
}

TEST_F(Calls, ExternalDirectiveImportsOnceBeforeTheFirstCall) {
  Identifier* ext = routine("EXT", 1);
  ext->externalDirective = true;
  ext->forward = true;
  for (int i = 0; i < 3; ++i) emitCall(ext, nullptr);
  EXPECT_FALSE(ext->externalDirective);
  EXPECT_FALSE(ext->forward);
  Identifier* altExt = routine("ALTEXT", 1);
  altExt->externalDirective = true;
  altSyntax = true;
  emitCall(altExt, nullptr);
  EXPECT_EQ(output(), lines({"\textrn\t_EXT: near", "\tcall\t_EXT", "\tcall\t_EXT", "\tcall\t_EXT",
                             "\textrn\t_ALTEXT", "\tcall\t_ALTEXT"}));
}

// An EXTERNAL heading in an interface part is far, one inside a routine
// needs its static link: the link comes first, then the import, then the call.
TEST_F(Calls, ExternalDirectiveFarAndNested) {
  Identifier* farExt = routine("FAREXT", 1, areaExported);
  farExt->externalDirective = true;
  Identifier* outerProc = routine("OUTER", 1);
  Identifier* nestedExt = routine("NEXT", 2, areaPrivate, 9);
  nestedExt->externalDirective = true;
  emitCall(farExt, nullptr);
  emitCall(farExt, nullptr);
  openBodies({outerProc});
  emitCall(nestedExt, nullptr);
  emitCall(nestedExt, nullptr);
  std::string standard = written();
  EXPECT_EQ(standard, lines({"\textrn\t_FAREXT: far", "\tcall\t_FAREXT", "\tcall\t_FAREXT", "\tpush\tbp",
                             "\textrn\t_9_NEXT: near", "\tcall\t_9_NEXT", "\tpush\tbp", "\tcall\t_9_NEXT"}));
  altSyntax = true;
  Identifier* altFar = routine("ALTFAR", 1, areaExported);
  altFar->externalDirective = true;
  emitCall(altFar, nullptr);
  EXPECT_EQ(output().substr(standard.size()), lines({"\textrn\t_ALTFAR", "\tcallf\t_ALTFAR"}));
}

TEST_F(Calls, ResultRegistersAndEsDi) {
  Identifier* f = routine("F", 1);
  struct Case {
    Structure* type;
    bool ax, dx;
  };
  Structure& bigRecord = types.emplace_back();
  bigRecord.form = Form::record;
  bigRecord.size = 6;
  for (const Case& c : {Case{&byteSized, true, false}, Case{&word, true, false}, Case{&longWord, true, true},
                        Case{&real, false, false}, Case{&bigRecord, false, false}, Case{nullptr, false, false}}) {
    clearLive();
    esHolds = f;
    emitCall(f, c.type);
    EXPECT_EQ(regLive[rAX], c.ax);
    EXPECT_EQ(regLive[rDX], c.dx);
    EXPECT_EQ(esHolds, nullptr);
  }
}

}  // namespace
}  // namespace tolvane
