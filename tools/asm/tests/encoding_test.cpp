// Instruction encodings checked against NASM: each row is assembled by
// tolvane-asm in the DOS syntax and by NASM (bits 16, cpu 8086, -f bin) in
// its own syntax, and the bytes must agree. Where the two assemblers choose
// different but equivalent encodings, the row states the expected bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "asm.h"
#include "process.h"

namespace {

struct Row {
  const char* ours;      // lines separated by '\n'
  const char* nasm;      // the same in NASM syntax; nullptr when `bytes` is given
  const char* bytes = nullptr;  // expected bytes in hex, for rows without NASM
};

std::string hex(const std::vector<std::uint8_t>& b) {
  std::string s;
  char buf[4];
  for (std::uint8_t x : b) {
    std::snprintf(buf, sizeof buf, "%02X", x);
    s += buf;
  }
  return s;
}

std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  std::string l;
  while (std::getline(in, l)) lines.push_back(l);
  return lines;
}

// The bytes of the code segment, or the messages when assembly fails.
std::string ours(const std::string& body) {
  std::vector<std::string> lines = {"CODE_T\tsegment\tbyte public 'CODE'", "\tassume\tcs: CODE_T, ds: CODE_T"};
  for (const std::string& l : split(body)) lines.push_back("\t" + l);
  lines.push_back("CODE_T\tends");
  lines.push_back("\tend");
  tasm::Assembler a;
  tasm::assemble(a, "row.asm", lines);
  std::string errors;
  for (const tasm::Diagnostic& d : a.diags) errors += "error: " + d.message + "; ";
  if (!errors.empty()) return errors;
  const tasm::Segment& s = a.segments.at(0);
  std::vector<std::uint8_t> bytes(s.bytes.begin(), s.bytes.end());
  bytes.resize(s.size, 0);
  return hex(bytes);
}

std::string nasm(const testsupport::TempDir& dir, const std::string& body) {
  dir.write("n.asm", "bits 16\ncpu 8086\n" + body + "\n");
  testsupport::RunResult r =
      testsupport::runProgram({"/usr/bin/nasm", "-f", "bin", "-o", dir.file("n.bin"), dir.file("n.asm")});
  if (r.exitCode != 0) return "nasm failed: " + r.err;
  std::string b = dir.read("n.bin");
  return hex(std::vector<std::uint8_t>(b.begin(), b.end()));
}

void check(const std::vector<Row>& rows) {
  testsupport::TempDir dir;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.ours);
    std::string expected = r.bytes ? std::string(r.bytes) : nasm(dir, r.nasm);
    EXPECT_EQ(ours(r.ours), expected);
  }
}

TEST(Encoding, ArithmeticAndLogic) {
  check({
      {"add ax, bx", "add ax, bx"},
      {"add al, [bx+si]", "add al, [bx+si]"},
      {"add [bp+di+5], cx", "add [bp+di+5], cx"},
      {"adc word ptr [si-200], 5", "adc word [si-200], 5"},
      {"sbb byte ptr [di], 200", "sbb byte [di], 200"},
      {"and ax, 1000h", "and ax, 1000h"},
      {"or al, 0Fh", "or al, 0Fh"},
      {"xor dx, -1", "xor dx, -1"},
      {"sub sp, 8", "sub sp, 8"},
      {"cmp cx, 300", "cmp cx, 300"},
      {"cmp byte ptr es:[di+2], 'A'", "cmp byte [es:di+2], 'A'"},
      {"add ax, 5", "add ax, 5"},
      {"sub dx, word ptr [bp+8]", "sub dx, [bp+8]"},
      {"and bl, ch", "and bl, ch"},
      {"cmp word ptr [bx], -129", "cmp word [bx], -129"},
      {"test al, 1", "test al, 1"},
      {"test ax, 4000h", "test ax, 4000h"},
      {"test ax, bx", "test ax, bx"},
      {"test [bx], cx", "test [bx], cx"},
      {"test cx, [bx]", "test [bx], cx"},
      {"test word ptr [si], 8000h", "test word [si], 8000h"},
      {"test byte ptr [bp+2], 3", "test byte [bp+2], 3"},
      {"inc ax\ndec si\ninc bl\ninc word ptr [bp-2]\ndec byte ptr [bx]",
       "inc ax\ndec si\ninc bl\ninc word [bp-2]\ndec byte [bx]"},
      {"not ax\nneg byte ptr [bx]\nmul bx\nimul word ptr [bp+4]\ndiv cl\nidiv bx",
       "not ax\nneg byte [bx]\nmul bx\nimul word [bp+4]\ndiv cl\nidiv bx"},
      {"not \tax", "not ax"},
      {"shl ax, 1\nshr bl, cl\nsar word ptr [bx], 1\nrol al, 1\nror dx, cl\nrcl ax, 1\nrcr byte ptr [si], cl\nsal ax, 1",
       "shl ax, 1\nshr bl, cl\nsar word [bx], 1\nrol al, 1\nror dx, cl\nrcl ax, 1\nrcr byte [si], cl\nsal ax, 1"},
      {"aaa\naas\ndaa\ndas\naam\naad\ncbw\ncwd", "aaa\naas\ndaa\ndas\naam\naad\ncbw\ncwd"},
  });
}

TEST(Encoding, MovesAndAddressing) {
  check({
      {"mov ax, bx", "mov ax, bx"},
      {"mov al, ah", "mov al, ah"},
      {"mov ax, [bp+6]", "mov ax, [bp+6]"},
      {"mov [bx], dl", "mov [bx], dl"},
      {"mov ax, [1234h]", "mov ax, [1234h]"},
      {"mov [10h], al", "mov [10h], al"},
      {"mov bx, [10h]", "mov bx, [10h]"},
      {"mov cx, 1234h", "mov cx, 1234h"},
      {"mov dl, 7", "mov dl, 7"},
      {"mov word ptr [bx+si], 1", "mov word [bx+si], 1"},
      {"mov byte ptr [bp-2], 0", "mov byte [bp-2], 0"},
      {"mov ds, ax\nmov es, word ptr [bp+4]\nmov ax, ss\nmov word ptr [di], cs",
       "mov ds, ax\nmov es, [bp+4]\nmov ax, ss\nmov [di], cs"},
      {"mov ax, ss:[bx+4]", "mov ax, [ss:bx+4]"},
      {"mov bx, ss: 6[bx]", "mov bx, [ss:bx+6]"},
      {"mov ax, [bp+-6]", "mov ax, [bp-6]"},
      {"mov ax, es:[0+si]", "mov ax, [es:si]"},
      {"mov al, [bp+si-10]", "mov al, [bp+si-10]"},
      {"mov ax, [bp+1000]", "mov ax, [bp+1000]"},
      {"mov ax, [bp]", "mov ax, [bp]"},
      {"mov ax, [bx+0]", "mov ax, [bx]"},
      {"mov ax, [di+127]\nmov ax, [di+128]\nmov ax, [di-128]", "mov ax, [di+127]\nmov ax, [di+128]\nmov ax, [di-128]"},
      {"mov ax, [-6+bp].W\nmov [+8+bp].W, ax\nmov ss:[-4+bx].W, dx\nmov al, es:[+2+di].B",
       "mov ax, [bp-6]\nmov [bp+8], ax\nmov [ss:bx-4], dx\nmov al, [es:di+2]"},
      {"mov ax, word ptr es:[di]", "mov ax, [es:di]"},
      {"mov ax, word ptr ss:[bx]", "mov ax, [ss:bx]"},
      {"xchg ax, bx\nxchg bx, ax\nxchg cl, dl\nxchg [bx], ax\nxchg bx, cx",
       "xchg ax, bx\nxchg bx, ax\nxchg cl, dl\nxchg [bx], ax\nxchg bx, cx"},
      {"push ax\npush es\npush cs\npush ss\npush ds\npop ds\npop es\npop ss\npop di",
       "push ax\npush es\npush cs\npush ss\npush ds\npop ds\npop es\npop ss\npop di"},
      {"push word ptr [bp+6]\npop word ptr [bx]\npush 6[bp]\npush ss: 6[bx]\npushf\npopf",
       "push word [bp+6]\npop word [bx]\npush word [bp+6]\npush word [ss:bx+6]\npushf\npopf"},
      {"PusH\tax", "push ax"},
      {"push    ax", "push ax"},
      {"lea di, [bp+-8]\nlds si, [BP+6]\nles di, dword ptr [bp+6]", "lea di, [bp-8]\nlds si, [bp+6]\nles di, [bp+6]"},
      {"x dw 5\nmov ax, x\nmov bx, x\nmov x, cx\nmov word ptr x, bp",
       "x dw 5\nmov ax, [x]\nmov bx, [x]\nmov [x], cx\nmov [x], bp"},
      {"mov di, offset y\ny:", "mov di, y\ny:"},
      {"t dw 1, 2\nmov ah, byte ptr t[1]\nmov ax, t[si+2]", "t dw 1, 2\nmov ah, [t+1]\nmov ax, [t+si+2]"},
      {"sub sp, _11\n_11 equ 6", "sub sp, _11\n_11 equ 6"},
      {"sub sp, _11\n_11 equ 600", "sub sp, _11\n_11 equ 600"},
      {"mov ax, [bp+k]\nk equ 4", "mov ax, [bp+k]\nk equ 4"},
      {"arg equ [bp+6]\nmov ax, arg\nles di, dword ptr arg", "mov ax, [bp+6]\nles di, [bp+6]"},
      // A variable reachable only through ES gets the ES prefix.
      {"CODE_T ends\nD2 segment\nv dw 0\nD2 ends\nCODE_T segment\nassume es: D2\nmov ax, v\nmov ax, ds:v",
       "mov ax, [es:0]\nmov ax, [ds:0]"},
  });
}

TEST(Encoding, StringsPortsAndMiscellany) {
  check({
      {"movsb\nmovsw\ncmpsb\ncmpsw\nstosb\nstosw\nlodsb\nlodsw\nscasb\nscasw",
       "movsb\nmovsw\ncmpsb\ncmpsw\nstosb\nstosw\nlodsb\nlodsw\nscasb\nscasw"},
      {"rep movsw\nrep movsb\nrepne scasb\nrepe cmpsb\nrepz cmpsw\nrepnz scasw",
       "rep movsw\nrep movsb\nrepne scasb\nrepe cmpsb\nrepz cmpsw\nrepnz scasw"},
      {"lock xchg [bx], ax", "lock xchg [bx], ax"},
      {"movs word ptr es:[di], word ptr [si]\nlods byte ptr es:[si]\nstos byte ptr es:[di]\nxlat",
       "movsw\nes lodsb\nstosb\nxlatb"},
      {"clc\nstc\ncmc\ncld\nstd\ncli\nsti\nhlt\nlahf\nsahf\nnop\nwait\ninto\niret",
       "clc\nstc\ncmc\ncld\nstd\ncli\nsti\nhlt\nlahf\nsahf\nnop\nwait\ninto\niret"},
      {"int 21h\nint 10h", "int 21h\nint 10h"},
      {"in al, 60h\nin ax, 60h\nin al, dx\nin ax, dx\nout 43h, al\nout 43h, ax\nout dx, al\nout dx, ax",
       "in al, 60h\nin ax, 60h\nin al, dx\nin ax, dx\nout 43h, al\nout 43h, ax\nout dx, al\nout dx, ax"},
      // DOS assemblers use the one-byte breakpoint for int 3; NASM writes CD 03.
      {"int 3", nullptr, "CC"},
      // ESC has no NASM spelling: D8+(5 shr 3), ModR/M with reg = 5 and rm = [bx].
      {"esc 5, [bx]\nesc 63, [si]", nullptr, "D82FDF3C"},
      {"db 2eh\t\t; cs:", "db 2eh"},
  });
}

TEST(Encoding, JumpsCallsAndReturns) {
  check({
      {"l: nop\njmp l", "l: nop\njmp l"},
      {"jmp l\nnop\nl:", "jmp l\nnop\nl:"},
      {"jmp l\ndb 200 dup (0)\nl:", "jmp l\ntimes 200 db 0\nl:"},
      {"jmp l\ndb 125 dup (0)\nl:", "jmp l\ntimes 125 db 0\nl:"},
      {"jmp l\ndb 126 dup (0)\nl:", "jmp l\ntimes 126 db 0\nl:"},
      {"l: db 126 dup (0)\njmp l", "l: times 126 db 0\njmp l"},
      {"l: db 125 dup (0)\njmp l", "l: times 125 db 0\njmp l"},
      {"jmp short l\nnop\nl:", "jmp short l\nnop\nl:"},
      {"jmp near ptr l\nl:", "jmp near l\nl:"},
      {"jmp     l\nl:", "jmp l\nl:"},
      {"call l\nl:", "call l\nl:"},
      {"l: call l", "l: call l"},
      {"jmp bx\njmp word ptr [bx]\njmp dword ptr [bx]\ncall word ptr [bp+4]\ncall dword ptr [bp+4]\ncall ax",
       "jmp bx\njmp [bx]\njmp far [bx]\ncall [bp+4]\ncall far [bp+4]\ncall ax"},
      {"t dw l, l\nmov di, 2\njmp cs:t[di]\nl:", "t dw l, l\nmov di, 2\njmp [cs:t+di]\nl:"},
      {"l:\njo l\njno l\njb l\njc l\njnae l\njnb l\njae l\njnc l\nje l\njz l\njne l\njnz l\njbe l\njna l\n"
       "ja l\njnbe l\njs l\njns l\njp l\njpe l\njnp l\njpo l\njl l\njnge l\njge l\njnl l\njle l\njng l\njg l\njnle l",
       "l:\njo l\njno l\njb l\njc l\njnae l\njnb l\njae l\njnc l\nje l\njz l\njne l\njnz l\njbe l\njna l\n"
       "ja l\njnbe l\njs l\njns l\njp l\njpe l\njnp l\njpo l\njl l\njnge l\njge l\njnl l\njle l\njng l\njg l\njnle l"},
      {"l: loop l\nloope l\nloopz l\nloopne l\nloopnz l\njcxz l", "l: loop l\nloope l\nloopz l\nloopne l\nloopnz l\njcxz l"},
      // JUMPS: a conditional jump out of reach becomes the inverted short
      // jump over a near jmp; one in reach stays short.
      {"JUMPS\njle l\ndb 200 dup (0)\nl:", "jg s\njmp near l\ns:\ntimes 200 db 0\nl:"},
      {"JUMPS\nl: db 200 dup (0)\njae l", "l: times 200 db 0\njb s\njmp near l\ns:"},
      {"JUMPS\njle l\nnop\nl:", "jle l\nnop\nl:"},
      // A chain of jumps whose sizes depend on each other settles.
      {"JUMPS\nje a\njne b\ndb 124 dup (0)\na: nop\nb: nop", "je a\njne b\ntimes 124 db 0\na: nop\nb: nop"},
      {"ret\nret\t\nret 4\nretf\nretf 6\nretn", "ret\nret\nret 4\nretf\nretf 6\nret"},
      {"p proc far\nret\nret 2\np endp\nq proc near\nret\nq endp\nret", "retf\nretf 2\nret\nret"},
      {"p proc far\nq proc near\nret\nq endp\nret\np endp", "ret\nretf"},
  });
}

TEST(Encoding, Data) {
  check({
      {"db 1, 2, 'AB', -1, \"x\"", "db 1, 2, 'AB', -1, 'x'"},
      {"dw 1234h, -2, 65535", "dw 1234h, -2, 65535"},
      {"dd 12345678h", "dd 12345678h"},
      {"dq 2.5\ndq  2.5\ndq -1.0E+10\ndq 1.0E-5\ndq 0.1", "dq 2.5\ndq 2.5\ndq -1.0e+10\ndq 1.0e-5\ndq 0.1"},
      {"dd 1.5\ndd -0.1", "dd 1.5\ndd -0.1"},
      {"dt 1.5", "dt 1.5"},
      {"db 3 dup (1, 2)\ndw 2 dup (3 dup (7))", "times 3 db 1, 2\ntimes 6 dw 7"},
      {"dq 5\ndq -2", "dq 5\ndq -2"},
      {"dw $, $+2\ndb 0\ndw $", "dw $, $+2\ndb 0\ndw $"},
      {"db 0101b, 17o, 17q, 10d", "db 0101b, 17o, 17q, 10"},
      {"n = 3\ndb n\nn = n + 1\ndb n", "db 3\ndb 4"},
      {"db (3 + 4) * 2, 7 mod 4, 1 shl 4, 0F0h shr 4, 6 and 3, 6 or 1, 6 xor 3, not 0FFF0h and 0Fh, -(-5)",
       "db 14, 3, 16, 15, 2, 7, 5, 0Fh, 5"},
      {"dw low 1234h, high 1234h", "dw 34h, 12h"},
      {"msg db 'hello'\nlen equ $ - msg\ndb len", "db 'hello'\ndb 5"},
      // MASM stores a two-character word constant high byte first in the
      // value, so 'AB' is 4142h, bytes 42 41; NASM stores the characters in
      // order.
      {"dw 'AB'", nullptr, "4241"},
      {"m macro r, v\nmov r, v\nendm\nm ax, 5\nm bl, 3", "mov ax, 5\nmov bl, 3"},
      {"ifndef zz\nnop\nelse\nhlt\nendif\nifdef zz\nhlt\nendif\nif 0\nhlt\nelse\ncld\nendif", "nop\ncld"},
  });
}

std::string waitEach(std::initializer_list<const char*> names) {
  std::string s;
  for (const char* n : names) s += std::string("wait\n") + n + "\n";
  return s;
}

std::string lines(std::initializer_list<const char*> names) {
  std::string s;
  for (const char* n : names) s += std::string(n) + "\n";
  return s;
}

TEST(Encoding, Fpu) {
  auto fixed = {"fchs",  "fabs",   "ftst",    "fxam",    "fld1",  "fldl2t",  "fldl2e", "fldpi",  "fldlg2",
                "fldln2", "fldz",  "f2xm1",   "fyl2x",   "fptan", "fpatan",  "fxtract", "fdecstp", "fincstp",
                "fprem", "fyl2xp1", "fsqrt",  "frndint", "fscale", "fcompp", "fnop"};
  std::string oursFixed = lines(fixed);
  std::string nasmFixed = waitEach(fixed);
  check({
      {oursFixed.c_str(), nasmFixed.c_str()},
      {"fld qword ptr [bp-16]\nfld dword ptr [bx]\nfld tbyte ptr [bx]\nfld st(1)\nfld st",
       "wait\nfld qword [bp-16]\nwait\nfld dword [bx]\nwait\nfld tword [bx]\nwait\nfld st1\nwait\nfld st0"},
      {"fst qword ptr [bx]\nfst dword ptr [bx]\nfst st(2)", "wait\nfst qword [bx]\nwait\nfst dword [bx]\nwait\nfst st2"},
      {"fstp qword ptr ss:[bx]\nfstp tbyte ptr [bx]\nfstp st(1)\nfstp dword ptr [bp+-4]",
       "wait\nfstp qword [ss:bx]\nwait\nfstp tword [bx]\nwait\nfstp st1\nwait\nfstp dword [bp-4]"},
      {"fild word ptr [bx]\nfild dword ptr [bx]\nfild qword ptr [bx]",
       "wait\nfild word [bx]\nwait\nfild dword [bx]\nwait\nfild qword [bx]"},
      {"fist word ptr [bx]\nfist dword ptr [bx]\nfistp word ptr [bx]\nfistp dword ptr [bx]\nfistp qword ptr [bx]",
       "wait\nfist word [bx]\nwait\nfist dword [bx]\nwait\nfistp word [bx]\nwait\nfistp dword [bx]\nwait\nfistp qword [bx]"},
      {"fbld tbyte ptr [bx]\nfbstp tbyte ptr [bx]", "wait\nfbld tword [bx]\nwait\nfbstp tword [bx]"},
      // Without operands the arithmetic pops: st(1) := st(1) op st.
      {"fadd\nfsub\nfsubr\nfmul\nfdiv\nfdivr",
       "wait\nfaddp st1, st0\nwait\nfsubp st1, st0\nwait\nfsubrp st1, st0\nwait\nfmulp st1, st0\nwait\nfdivp st1, "
       "st0\nwait\nfdivrp st1, st0"},
      {"fadd qword ptr [bx]\nfsub dword ptr [bx]\nfsubr qword ptr [bx]\nfmul dword ptr [bx]\nfdiv qword ptr [bx]\n"
       "fdivr qword ptr [bx]",
       "wait\nfadd qword [bx]\nwait\nfsub dword [bx]\nwait\nfsubr qword [bx]\nwait\nfmul dword [bx]\nwait\nfdiv qword "
       "[bx]\nwait\nfdivr qword [bx]"},
      {"fadd st, st(2)\nfadd st(2), st\nfsub st(3), st\nfsubr st(3), st\nfdiv st(1), st\nfdivr st(1), st\n"
       "fsub st, st(3)\nfmul st(4), st\nfadd st(5)",
       "wait\nfadd st0, st2\nwait\nfadd st2, st0\nwait\nfsub st3, st0\nwait\nfsubr st3, st0\nwait\nfdiv st1, "
       "st0\nwait\nfdivr st1, st0\nwait\nfsub st0, st3\nwait\nfmul st4, st0\nwait\nfadd st0, st5"},
      {"faddp st(2), st\nfsubp st(2), st\nfsubrp st(2), st\nfdivp st(2), st\nfdivrp st(2), st\nfmulp st(2), st",
       "wait\nfaddp st2, st0\nwait\nfsubp st2, st0\nwait\nfsubrp st2, st0\nwait\nfdivp st2, st0\nwait\nfdivrp st2, "
       "st0\nwait\nfmulp st2, st0"},
      {"fiadd word ptr [bx]\nfisub dword ptr [bx]\nfimul word ptr [bx]\nfidiv dword ptr [bx]\nfidivr word ptr [bx]\n"
       "fisubr dword ptr [bx]\nficom word ptr [bx]\nficomp dword ptr [bx]",
       "wait\nfiadd word [bx]\nwait\nfisub dword [bx]\nwait\nfimul word [bx]\nwait\nfidiv dword [bx]\nwait\nfidivr "
       "word [bx]\nwait\nfisubr dword [bx]\nwait\nficom word [bx]\nwait\nficomp dword [bx]"},
      {"fcom\nfcomp\nfcom qword ptr [bx]\nfcomp dword ptr [bx]\nfcom st(2)\nfcomp st(3)",
       "wait\nfcom st1\nwait\nfcomp st1\nwait\nfcom qword [bx]\nwait\nfcomp dword [bx]\nwait\nfcom st2\nwait\nfcomp "
       "st3"},
      {"fxch\nfxch st(3)\nffree st(1)", "wait\nfxch st1\nwait\nfxch st3\nwait\nffree st1"},
      {"fstsw word ptr [bx]\nfnstsw word ptr [bx]\nfstcw word ptr [bx]\nfnstcw word ptr [bx]\nfldcw word ptr [bx]",
       "fstsw [bx]\nfnstsw [bx]\nfstcw [bx]\nfnstcw [bx]\nwait\nfldcw [bx]"},
      {"fstenv [bx]\nfnstenv [bx]\nfldenv [bx]\nfsave [bx]\nfnsave [bx]\nfrstor [bx]",
       "fstenv [bx]\nfnstenv [bx]\nwait\nfldenv [bx]\nfsave [bx]\nfnsave [bx]\nwait\nfrstor [bx]"},
      {"finit\nfninit\nfclex\nfnclex\nfeni\nfneni\nfdisi\nfndisi\nfwait",
       "finit\nfninit\nfclex\nfnclex\nfeni\nfneni\nfdisi\nfndisi\nfwait"},
      {"x dq 1.5\nfld qword ptr x\nfld x\nfstp x", "x dq 1.5\nwait\nfld qword [x]\nwait\nfld qword [x]\nwait\nfstp qword [x]"},
  });
}

}  // namespace
