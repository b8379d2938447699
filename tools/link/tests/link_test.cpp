// Linking NASM-written modules: combined segments, groups, far and near
// references between modules, relocations, stack and entry point.
#include "link_fixture.h"

namespace tlink::test {
namespace {

const char mainModule[] = R"(
segment _TEXT class=CODE
extern far_proc, second
global near_label
..start:
  mov ax, DGROUP      ; 0: base fixup of the group (relocated)
  mov ds, ax
  mov ax, [first]     ; 5: offset in DGROUP
  mov bx, second+2    ; 8: offset of the other module's data, addend kept
  call far far_proc   ; 11: far pointer to the other module (relocated segment)
near_label: ret       ; 16
  dw seg far_proc     ; 17: segment of an external (relocated)
  dw far_proc+4       ; 19: offset of an external with an addend
segment _DATA class=DATA align=2
first: dw 1, first    ; DGROUP:0, and a word holding its own offset
segment STACK stack class=STACK align=16
  resb 256
group DGROUP _DATA
)";

const char otherModule[] = R"(
segment OTHER_TEXT class=CODE
global far_proc
  db 90h
far_proc: retf
segment _DATA class=DATA align=2
global second
second: dw 7
group DGROUP _DATA
)";

TEST_F(LinkTest, TwoModulesShareDgroupAndCallFar) {
  Mz exe = link({nasm("main", mainModule), nasm("other", otherModule)});
  // _TEXT 0..20, OTHER_TEXT at 21 (byte aligned: frame 1, far_proc at 6),
  // _DATA at 24 (main's 4 bytes, then other's word; DGROUP's frame is 1, so
  // first lies at offset 8), STACK at 20h.
  EXPECT_EQ(exe.imageByte(0), 0xB8);
  EXPECT_EQ(exe.imageWord(1), 0x0001) << "DGROUP frame";
  EXPECT_EQ(exe.imageWord(6), 0x0008) << "first lies 8 bytes into DGROUP's frame";
  EXPECT_EQ(exe.imageWord(9), 0x0008 + 4 + 2) << "second+2";
  EXPECT_EQ(exe.imageWord(12), 0x0006) << "far_proc's offset in frame 1";
  EXPECT_EQ(exe.imageWord(14), 0x0001) << "far_proc's frame";
  EXPECT_EQ(exe.imageWord(17), 0x0001);
  EXPECT_EQ(exe.imageWord(19), 0x000A);
  EXPECT_EQ(exe.imageWord(0x18), 1);
  EXPECT_EQ(exe.imageWord(0x1A), 0x0008) << "dw first";
  EXPECT_EQ(exe.imageWord(0x1C), 7);
  EXPECT_EQ(exe.relocations(), (std::vector<std::uint32_t>{1, 14, 17}));
  EXPECT_EQ(exe.cs(), 0);
  EXPECT_EQ(exe.ip(), 0);
  EXPECT_EQ(exe.ss(), 2);
  EXPECT_EQ(exe.sp(), 256);
  // The stack holds no data: the image ends after _DATA and the minimum
  // allocation covers the rest, up to 20h + 256 bytes.
  EXPECT_EQ(exe.imageSize(), 0x1Eu);
  EXPECT_EQ(exe.minAlloc(), (0x120 - 0x20) / 16);
  EXPECT_EQ(exe.bytes.size() % 512, exe.header(1));
  EXPECT_EQ((exe.bytes.size() + 511) / 512, exe.header(2));
}

// Classes are ordered as first met, segments within a class too; each
// contribution keeps its own alignment; common contributions overlap and
// private ones with the same name stay apart.
TEST_F(LinkTest, SegmentsOrderedByClassAndAligned) {
  std::string first = nasm("first", R"(
segment D1 class=DATA
  db 1
segment C1 class=CODE
..start:
  db 0C3h
segment CM common class=DATA
  dw 1111h, 2222h
segment P private class=CODE
  db 0AAh
)");
  std::string second = nasm("second", R"(
segment C2 class=CODE align=16
  db 2
segment D1 class=DATA align=4
  db 3
segment CM common class=DATA
  dw 3333h
segment P private class=CODE
  db 0BBh
segment STK stack class=STACK
  resb 16
)");
  std::string map;
  Mz exe = link({first, second}, &map);
  // D1 is met first, so class DATA comes first: D1 (first 1 byte, second's
  // part at 4), CM at 5 (common: 4 bytes, second's word over the first),
  // then CODE: C1 at 9, P at 10, C2 at 16 (paragraph), the second P at 17.
  EXPECT_NE(map.find(" 00000H 00004H 00005H D1"), std::string::npos) << map;
  EXPECT_NE(map.find(" 00005H 00008H 00004H CM"), std::string::npos) << map;
  EXPECT_NE(map.find(" 00009H 00009H 00001H C1"), std::string::npos) << map;
  EXPECT_NE(map.find(" 00010H 00010H 00001H C2"), std::string::npos) << map;
  EXPECT_EQ(exe.imageByte(0), 1);
  EXPECT_EQ(exe.imageByte(4), 3);
  EXPECT_EQ(exe.imageWord(5), 0x3333);
  EXPECT_EQ(exe.imageWord(7), 0x2222);
  EXPECT_EQ(exe.imageByte(9), 0xC3);
  EXPECT_EQ(exe.imageByte(10), 0xAA);
  EXPECT_EQ(exe.imageByte(16), 2);
  EXPECT_EQ(exe.imageByte(17), 0xBB);
  EXPECT_EQ(exe.cs() * 16 + exe.ip(), 9);
  EXPECT_EQ(exe.ss() * 16 + exe.sp(), 18 + 16);
}

// A near call and a near jump to labels of another module in the same
// segment are self-relative fixups; the entry point may come from any module,
// and names match without regard to case.
TEST_F(LinkTest, SelfRelativeReferencesAcrossModules) {
  std::string caller = nasm("caller", R"(
segment _TEXT class=CODE
extern Helper, target
  call Helper         ; 0: e8 rel16, ends at 3
  jmp target          ; 3: e9 rel16, ends at 6
  ret
)");
  std::string callee = nasm("callee", R"(
segment _TEXT class=CODE
global HELPER, TARGET
  times 3 nop
..start:
HELPER: ret
TARGET: ret
)");
  std::string map;
  Mz exe = link({caller, callee}, &map);
  // caller's part is 7 bytes, callee's follows at 7: HELPER at 10, TARGET at 11.
  EXPECT_EQ(exe.imageSize(), 12u);
  EXPECT_EQ(exe.imageByte(0), 0xE8);
  EXPECT_EQ(exe.imageWord(1), 10 - 3) << map;
  EXPECT_EQ(exe.imageByte(3), 0xE9);
  EXPECT_EQ(exe.imageWord(4), 11 - 6);
  EXPECT_EQ(exe.cs(), 0);
  EXPECT_EQ(exe.ip(), 10);
}

}  // namespace
}  // namespace tlink::test
