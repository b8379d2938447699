// The OMF records of small modules, decoded and checked: record types and
// checksums, names, segment and group definitions, publics, externals,
// data, fixups and the start address. NASM's own OMF output of the same
// module is a second opinion on the data and fixups.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "omf/omf.h"
#include "process.h"

namespace {

struct Fix {
  std::string segment;  // where the fixup is
  unsigned offset;      // in that segment
  int loc;              // 0 low byte, 1 offset, 2 base
  bool segRelative;
  std::string frame;    // "TARGET" or a name
  std::string target;
  bool operator<(const Fix& o) const {
    return std::tie(segment, offset, loc) < std::tie(o.segment, o.offset, o.loc);
  }
  bool operator==(const Fix& o) const {
    return segment == o.segment && offset == o.offset && loc == o.loc && segRelative == o.segRelative &&
           frame == o.frame && target == o.target;
  }
};

struct SegDef {
  std::string name, cls;
  int align, combine;
  unsigned length;
};

struct Module {
  std::string header;
  std::vector<std::uint8_t> types;
  std::vector<std::string> lnames;
  std::vector<SegDef> segs;
  std::map<std::string, std::vector<std::string>> groups;
  std::vector<std::string> groupOrder;
  std::vector<std::string> externs;
  std::map<std::string, std::pair<std::string, unsigned>> publics;  // name: segment, offset
  std::map<std::string, std::vector<std::uint8_t>> data;            // by segment, gaps as zero
  std::vector<Fix> fixups;
  bool hasStart = false;
  std::string startSegment;
  unsigned startOffset = 0;
  bool checksumsOk = true;
};

class Reader {
 public:
  Reader(const std::vector<std::uint8_t>& b, std::size_t pos, std::size_t end) : b_(b), p_(pos), end_(end) {}
  bool more() const { return p_ < end_; }
  unsigned byte() { return p_ < end_ ? b_[p_++] : 0; }
  unsigned word() {
    unsigned lo = byte();
    return lo | (byte() << 8);
  }
  int index() {
    unsigned x = byte();
    return static_cast<int>(x & 0x80 ? ((x & 0x7F) << 8) | byte() : x);
  }
  std::string name() {
    unsigned n = byte();
    std::string s;
    for (unsigned i = 0; i < n; ++i) s += static_cast<char>(byte());
    return s;
  }

 private:
  const std::vector<std::uint8_t>& b_;
  std::size_t p_, end_;
};

void fixupp(Module& m, Reader& r, const std::string& seg, unsigned dataOffset) {
  while (r.more()) {
    unsigned locat = r.byte();
    ASSERT_TRUE(locat & 0x80) << "threads are not written";
    unsigned off = ((locat & 3) << 8) | r.byte();
    int loc = static_cast<int>((locat >> 2) & 0xF);
    unsigned fixdat = r.byte();
    int frame = static_cast<int>((fixdat >> 4) & 7);
    int target = static_cast<int>(fixdat & 3);
    ASSERT_FALSE(fixdat & 0x88) << "threads are not written";
    auto nameOf = [&](int method, int idx) -> std::string {
      if (method == 0) return m.segs.at(static_cast<std::size_t>(idx - 1)).name;
      if (method == 1) return m.groupOrder.at(static_cast<std::size_t>(idx - 1));
      return m.externs.at(static_cast<std::size_t>(idx - 1));
    };
    std::string frameName = "TARGET";
    if (frame < 3) frameName = nameOf(frame, r.index());
    std::string targetName = nameOf(target, r.index());
    unsigned disp = (fixdat & 4) ? 0 : r.word();
    EXPECT_EQ(disp, 0u) << "displacements are kept in the data";
    if (loc == 3) {  // a pointer is an offset and a base
      m.fixups.push_back({seg, dataOffset + off, 1, (locat & 0x40) != 0, frameName, targetName});
      m.fixups.push_back({seg, dataOffset + off + 2, 2, (locat & 0x40) != 0, frameName, targetName});
    } else {
      m.fixups.push_back({seg, dataOffset + off, loc, (locat & 0x40) != 0, frameName, targetName});
    }
  }
}

Module decode(const std::string& file) {
  std::vector<std::uint8_t> b(file.begin(), file.end());
  Module m;
  std::string lastSeg;
  unsigned lastOffset = 0;
  std::size_t p = 0;
  while (p + 3 <= b.size()) {
    std::uint8_t type = b[p];
    std::size_t len = b[p + 1] | (b[p + 2] << 8);
    if (p + 3 + len > b.size()) {
      ADD_FAILURE() << "record runs past the end";
      break;
    }
    std::uint8_t sum = 0;
    for (std::size_t i = p; i < p + 3 + len; ++i) sum = static_cast<std::uint8_t>(sum + b[i]);
    if (sum != 0 && b[p + 2 + len] != 0) m.checksumsOk = false;
    m.types.push_back(type);
    Reader r(b, p + 3, p + 2 + len);
    switch (type) {
      case omf::THEADR: m.header = r.name(); break;
      case omf::LNAMES:
        while (r.more()) m.lnames.push_back(r.name());
        break;
      case omf::SEGDEF: {
        unsigned acbp = r.byte();
        SegDef s;
        s.align = static_cast<int>(acbp >> 5);
        s.combine = static_cast<int>((acbp >> 2) & 7);
        s.length = r.word();
        if (acbp & 2) s.length = 0x10000;
        s.name = m.lnames.at(static_cast<std::size_t>(r.index() - 1));
        s.cls = m.lnames.at(static_cast<std::size_t>(r.index() - 1));
        m.segs.push_back(s);
        break;
      }
      case omf::GRPDEF: {
        std::string g = m.lnames.at(static_cast<std::size_t>(r.index() - 1));
        m.groupOrder.push_back(g);
        auto& list = m.groups[g];
        while (r.more()) {
          EXPECT_EQ(r.byte(), 0xFFu);
          list.push_back(m.segs.at(static_cast<std::size_t>(r.index() - 1)).name);
        }
        break;
      }
      case omf::EXTDEF:
        while (r.more()) {
          m.externs.push_back(r.name());
          r.index();
        }
        break;
      case omf::PUBDEF: {
        r.index();
        int seg = r.index();
        if (seg == 0) r.word();
        while (r.more()) {
          std::string n = r.name();
          unsigned off = r.word();
          r.index();
          m.publics[n] = {seg ? m.segs.at(static_cast<std::size_t>(seg - 1)).name : "", off};
        }
        break;
      }
      case omf::LEDATA: {
        lastSeg = m.segs.at(static_cast<std::size_t>(r.index() - 1)).name;
        lastOffset = r.word();
        auto& d = m.data[lastSeg];
        for (unsigned off = lastOffset; r.more(); ++off) {
          if (d.size() <= off) d.resize(off + 1, 0);
          d[off] = static_cast<std::uint8_t>(r.byte());
        }
        break;
      }
      case omf::FIXUPP: fixupp(m, r, lastSeg, lastOffset); break;
      case omf::MODEND: {
        unsigned type = r.byte();
        m.hasStart = (type & 0x40) != 0;
        if (m.hasStart) {
          unsigned fixdat = r.byte();
          if (((fixdat >> 4) & 7) < 3) r.index();
          m.startSegment = m.segs.at(static_cast<std::size_t>(r.index() - 1)).name;
          m.startOffset = (fixdat & 4) ? 0 : r.word();
        }
        break;
      }
      default: break;
    }
    p += 3 + len;
  }
  std::sort(m.fixups.begin(), m.fixups.end());
  return m;
}

struct Assembled {
  testsupport::RunResult run;
  std::string object;
};

Assembled assemble(const testsupport::TempDir& dir, const std::string& name, const std::string& source) {
  dir.write(name, source);
  Assembled a;
  a.run = testsupport::runProgram({testsupport::binFile("tolvane-asm"), name}, "", dir.path());
  std::string obj = name.substr(0, name.rfind('.')) + ".obj";
  if (dir.exists(obj)) a.object = dir.read(obj);
  return a;
}

// A module in the form the compiler writes: the header, a far public main
// procedure, data in DGROUP, a huge variable in a far segment, a string
// constant and a jump table in the code segment, and externals declared at
// the end of the file.
const char kModule[] =
    "\tifndef\t??version\r\n"
    "?debug\tmacro\r\n"
    "\tendm\r\n"
    "\tendif\r\n"
    "\t?debug\tS \"demo.pas\"\r\n"
    "DEMO_TEXT\tsegment\tbyte public 'CODE'\r\n"
    "\tJUMPS\r\n"
    "DEMO_TEXT\tends\r\n"
    "\r\n"
    "_DATA\tsegment\tword public 'DATA'\r\n"
    "_DATA\tends\r\n"
    "\r\n"
    "DGROUP\tgroup\t_DATA, _BSS\r\n"
    "\tassume\tcs: DEMO_TEXT, ds: DGROUP\r\n"
    "_BSS\tsegment\tword public 'DATA'\r\n"
    "_@MAINSTACKFRAME\tdb\t2 dup (?)\r\n"
    "\tpublic\t_COUNT\r\n"
    "_COUNT\tdb\t2 dup (?)\r\n"
    "_BSS\tends\r\n"
    "\r\n"
    "DEMO1_FAR\tsegment para public 'EXTRA'\r\n"
    "_BIG\tdb\t16384 dup (?)\r\n"
    "\tdb\t16384 dup (?)\r\n"
    "DEMO1_FAR\tends\r\n"
    "DEMO_TEXT\tsegment\tbyte public 'CODE'\r\n"
    "\tJUMPS\r\n"
    "\tpublic\t_DEMO\r\n"
    "_DEMO\tproc\tfar\r\n"
    "\tpublic\t@\r\n"
    "@\tlabel\tfar\r\n"
    "\tfinit\r\n"
    "\tpush\tbp\r\n"
    "\tmov\tbp, sp\r\n"
    "\tmov\tword ptr _@MAINSTACKFRAME, bp\r\n"
    "\tsub\tsp, _2\r\n"
    "\tmov\tax, word ptr _COUNT\r\n"
    "\tmov\tax, seg _BIG\r\n"
    "\tmov\tes, ax\r\n"
    "\tmov\tax, word ptr es:[0+si]\r\n"
    "\tmov\tdi, offset _5\r\n"
    "\tpush\tcs\r\n"
    "\tpush\tdi\r\n"
    "\tcall\tfar ptr __WRITE@STRING\r\n"
    "\tfld\tqword ptr _4\r\n"
    "\tfcompp\r\n"
    "\tfstsw\tword ptr _@8087WORK_1\r\n"
    "\twait\r\n"
    "\tmov\tah, _@8087WORK_1[1]\r\n"
    "\tsahf\r\n"
    "\tjmp\tcs:_6[di]\r\n"
    "_3:\r\n"
    "\tmov\tsp, bp\r\n"
    "_2\tequ\t0\r\n"
    "\tpop\tbp\r\n"
    "\tret\t\r\n"
    "_DEMO\tendp\r\n"
    "\r\n"
    "_5\tdw\t2\r\n"
    "\tdb\t72, 105\r\n"
    "_6\tdw\t_3, _3\r\n"
    "DEMO_TEXT\tends\r\n"
    "\r\n"
    "_DATA\tsegment\tword public 'DATA'\r\n"
    "_4\tdq\t 2.5\r\n"
    "_DATA\tends\r\n"
    "\r\n"
    "_BSS\tsegment\tword public 'DATA'\r\n"
    "\textrn\t_@8087WORK_1: byte\r\n"
    "_BSS\tends\r\n"
    "\textrn\t__WRITE@STRING: far\r\n"
    "\textrn\t_@START: far\r\n"
    "\tend\r\n";

TEST(Object, CompilerModuleRecords) {
  testsupport::TempDir dir;
  Assembled a = assemble(dir, "demo.asm", kModule);
  ASSERT_EQ(a.run.exitCode, 0) << a.run.err;
  Module m = decode(a.object);
  EXPECT_TRUE(m.checksumsOk);
  EXPECT_EQ(m.types.front(), omf::THEADR);
  EXPECT_EQ(m.types.back(), omf::MODEND);
  EXPECT_EQ(m.header, "demo.pas") << "the source record names the module";

  ASSERT_EQ(m.segs.size(), 4u);
  EXPECT_EQ(m.segs[0].name, "DEMO_TEXT");
  EXPECT_EQ(m.segs[0].cls, "CODE");
  EXPECT_EQ(m.segs[0].align, 1);
  EXPECT_EQ(m.segs[0].combine, 2);
  EXPECT_EQ(m.segs[1].name, "_DATA");
  EXPECT_EQ(m.segs[1].length, 8u);
  EXPECT_EQ(m.segs[1].align, 2);
  EXPECT_EQ(m.segs[2].name, "_BSS");
  EXPECT_EQ(m.segs[2].length, 4u);
  EXPECT_EQ(m.segs[3].name, "DEMO1_FAR");
  EXPECT_EQ(m.segs[3].cls, "EXTRA");
  EXPECT_EQ(m.segs[3].align, 3);
  EXPECT_EQ(m.segs[3].length, 32768u);
  EXPECT_EQ(m.data.count("DEMO1_FAR"), 0u) << "reserved space writes no data";
  EXPECT_EQ(m.groups["DGROUP"], (std::vector<std::string>{"_DATA", "_BSS"}));

  EXPECT_EQ(m.externs, (std::vector<std::string>{"_@8087WORK_1", "__WRITE@STRING", "_@START"}));
  EXPECT_EQ(m.publics["_DEMO"], (std::pair<std::string, unsigned>{"DEMO_TEXT", 0}));
  EXPECT_EQ(m.publics["@"], (std::pair<std::string, unsigned>{"DEMO_TEXT", 0}));
  EXPECT_EQ(m.publics["_COUNT"], (std::pair<std::string, unsigned>{"_BSS", 2}));
  EXPECT_FALSE(m.hasStart);

  const std::vector<std::uint8_t>& code = m.data["DEMO_TEXT"];
  ASSERT_GE(code.size(), 8u);
  EXPECT_EQ(code[0], 0x9B);  // finit waits
  EXPECT_EQ(code[1], 0xDB);
  EXPECT_EQ(code[2], 0xE3);
  // The real constant 2.5 as an IEEE double.
  const std::vector<std::uint8_t>& d = m.data["_DATA"];
  EXPECT_EQ(d, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 4, 0x40}));

  // Every fixup of the code, by kind: DGROUP variables are group-relative,
  // SEG of the far variable is its segment base, the far call is a pointer
  // to the external, code addresses are relative to the code segment.
  std::multiset<std::string> kinds;
  for (const Fix& f : m.fixups) kinds.insert(std::to_string(f.loc) + " " + f.frame + " " + f.target);
  EXPECT_EQ(kinds.count("1 DGROUP _BSS"), 2u);          // _@MAINSTACKFRAME and _COUNT
  EXPECT_EQ(kinds.count("1 DGROUP _DATA"), 1u);         // _4
  EXPECT_EQ(kinds.count("2 TARGET DEMO1_FAR"), 1u);     // seg _BIG
  EXPECT_EQ(kinds.count("1 TARGET __WRITE@STRING"), 1u);
  EXPECT_EQ(kinds.count("2 TARGET __WRITE@STRING"), 1u);
  EXPECT_EQ(kinds.count("1 DGROUP _@8087WORK_1"), 2u);  // fstsw and the high byte
  EXPECT_EQ(kinds.count("1 DEMO_TEXT DEMO_TEXT"), 4u);  // offset _5, _6 in the jmp, the two table words
  EXPECT_EQ(m.fixups.size(), 12u);
}

TEST(Object, StartAddressStackAndAlternativeSyntax) {
  testsupport::TempDir dir;
  Assembled a = assemble(dir, "alt.asm",
                         "ALT_TEXT\tCSEG\n"
                         "_DATA\tDSEG\n"
                         "DGROUP\tgroup\t_DATA, _BSS\n"
                         "ALT_TEXT\tCSEG\n"
                         "_MAIN::\n"
                         "\tmov\t[_X].W, bp\n"
                         "\tmov\tdi, _5\n"
                         "\tcallf\t__WRITE@INT\n"
                         "\tretf\t\n"
                         "_5:\tdw\t1\n"
                         "\tdb\t65\n"
                         "_BSS\tDSEG\n"
                         "_X::\tRS\t2\n"
                         "\textrn\t__WRITE@INT\n"
                         "STACK\tsegment\tpara stack 'STACK'\n"
                         "\tdb\t512 dup (?)\n"
                         "STACK\tends\n"
                         "\tend\t_MAIN\n");
  ASSERT_EQ(a.run.exitCode, 0) << a.run.err;
  Module m = decode(a.object);
  ASSERT_EQ(m.segs.size(), 4u);
  EXPECT_EQ(m.segs[3].combine, 5);
  EXPECT_EQ(m.segs[3].length, 512u);
  EXPECT_EQ(m.segs[2].length, 2u);
  EXPECT_EQ(m.publics["_X"], (std::pair<std::string, unsigned>{"_BSS", 0}));
  EXPECT_EQ(m.publics["_MAIN"], (std::pair<std::string, unsigned>{"ALT_TEXT", 0}));
  EXPECT_TRUE(m.hasStart);
  EXPECT_EQ(m.startSegment, "ALT_TEXT");
  EXPECT_EQ(m.startOffset, 0u);
  const std::vector<std::uint8_t> code = m.data["ALT_TEXT"];
  // mov [_X], bp; mov di, offset _5 (immediate); call far; retf.
  EXPECT_EQ(code, (std::vector<std::uint8_t>{0x89, 0x2E, 0, 0, 0xBF, 0x0D, 0, 0x9A, 0, 0, 0, 0, 0xCB, 1, 0, 65}));
  std::vector<Fix> expect = {{"ALT_TEXT", 2, 1, true, "DGROUP", "_BSS"},
                             {"ALT_TEXT", 5, 1, true, "ALT_TEXT", "ALT_TEXT"},
                             {"ALT_TEXT", 8, 1, true, "TARGET", "__WRITE@INT"},
                             {"ALT_TEXT", 10, 2, true, "TARGET", "__WRITE@INT"}};
  EXPECT_EQ(m.fixups, expect);
}

// A dup list is assembled once and its bytes repeated: values, reserved
// gaps and fixups appear in every copy, nested lists included.
TEST(Object, DupRepeatsDataGapsAndFixups) {
  testsupport::TempDir dir;
  Assembled a = assemble(dir, "dup.asm",
                         "D\tsegment\tword public 'DATA'\n"
                         "x\tdb\t2 dup (1, 2 dup (?, 7))\n"
                         "\tdw\t2 dup (offset x, 3)\n"
                         "\tdb\t0 dup (5), 3 dup (?), 2\n"
                         "D\tends\n"
                         "\tend\n");
  ASSERT_EQ(a.run.exitCode, 0) << a.run.err;
  Module m = decode(a.object);
  ASSERT_EQ(m.segs.size(), 1u);
  EXPECT_EQ(m.segs[0].length, 22u);
  EXPECT_EQ(m.data["D"], (std::vector<std::uint8_t>{1, 0, 7, 0, 7, 1, 0, 7, 0, 7, 0, 0, 3, 0, 0, 0, 3, 0, 0, 0, 0, 2}));
  std::vector<Fix> expect = {{"D", 10, 1, true, "D", "D"}, {"D", 14, 1, true, "D", "D"}};
  EXPECT_EQ(m.fixups, expect);
}

// Plain bytes written again after an "org" back hold the value written last.
TEST(Object, PlainBytesMayBeWrittenAgain) {
  testsupport::TempDir dir;
  Assembled a = assemble(dir, "again.asm",
                         "D\tsegment\tword public 'DATA'\n"
                         "x\tdw\t1, 2\n"
                         "\torg\t0\n"
                         "\tdw\t3, offset x + 4\n"
                         "\torg\t0\n"
                         "\tdb\t7\n"
                         "D\tends\n"
                         "\tend\n");
  ASSERT_EQ(a.run.exitCode, 0) << a.run.err;
  Module m = decode(a.object);
  EXPECT_EQ(m.data["D"], (std::vector<std::uint8_t>{7, 0, 4, 0}));
  std::vector<Fix> expect = {{"D", 2, 1, true, "D", "D"}};
  EXPECT_EQ(m.fixups, expect);
}

// The largest module OMF can index: 32,767 externals, the last one called
// through a two-byte index, and a name of 255 characters kept whole.
TEST(Object, LargestIndexAndLongestName) {
  std::string source = "C\tsegment\tbyte public 'CODE'\n";
  for (int i = 1; i < 32767; ++i) source += "\textrn\tE" + std::to_string(i) + ": far\n";
  const std::string longest(255, 'L');
  source += "\textrn\t" + longest + ": far\n\tcall\t" + longest + "\n\tcall\tE128\nC\tends\n\tend\n";
  testsupport::TempDir dir;
  Assembled a = assemble(dir, "many.asm", source);
  ASSERT_EQ(a.run.exitCode, 0) << a.run.err;
  Module m = decode(a.object);
  EXPECT_TRUE(m.checksumsOk);
  ASSERT_EQ(m.externs.size(), 32767u);
  EXPECT_EQ(m.externs.back(), longest);
  std::vector<std::string> targets;
  for (const Fix& f : m.fixups)
    if (f.loc == 1) targets.push_back(f.target);
  EXPECT_EQ(targets, (std::vector<std::string>{longest, "E128"}));
}

// NASM writes the same module's data and fixups: the bytes of both segments
// and every fixup (place, kind, frame and target) must agree.
TEST(Object, AgreesWithNasm) {
  testsupport::TempDir dir;
  Assembled ours = assemble(dir, "ours.asm",
                            "_TEXT\tsegment\tbyte public 'CODE'\n"
                            "_DATA\tsegment\tword public 'DATA'\n"
                            "\tdw\t1\n"
                            "foo\tdw\t5\n"
                            "_DATA\tends\n"
                            "DGROUP\tgroup\t_DATA\n"
                            "\tassume\tcs: _TEXT, ds: DGROUP\n"
                            "\textrn\text: far\n"
                            "start:\n"
                            "\tmov\tax, foo+2\n"
                            "\tcall\tfar ptr ext\n"
                            "\tcall\tnear ptr ext\n"
                            "\tmov\tax, seg foo\n"
                            "\tmov\tbx, offset foo\n"
                            "\tjmp\tstart\n"
                            "\tdw\tstart\n"
                            "_TEXT\tends\n"
                            "\tend\tstart\n");
  ASSERT_EQ(ours.run.exitCode, 0) << ours.run.err;
  dir.write("n.asm",
            "segment _TEXT class=CODE\n"
            "extern EXT\n"
            "start:\n"
            "  mov ax, [foo+2]\n"
            "  call far EXT\n"
            "  call EXT\n"
            "  mov ax, seg foo\n"
            "  mov bx, foo\n"
            "  jmp start\n"
            "  dw start\n"
            "segment _DATA class=DATA align=2\n"
            "  dw 1\n"
            "foo dw 5\n"
            "group DGROUP _DATA\n");
  testsupport::RunResult r =
      testsupport::runProgram({"/usr/bin/nasm", "-f", "obj", "-o", dir.file("n.obj"), dir.file("n.asm")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  Module o = decode(ours.object);
  Module n = decode(dir.read("n.obj"));
  EXPECT_TRUE(o.checksumsOk);
  EXPECT_EQ(o.data["_TEXT"], n.data["_TEXT"]);
  EXPECT_EQ(o.data["_DATA"], n.data["_DATA"]);
  // NASM names no frame for a near external call; both mean the target's.
  ASSERT_EQ(o.fixups.size(), n.fixups.size());
  for (std::size_t i = 0; i < o.fixups.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(o.fixups[i].offset, n.fixups[i].offset);
    EXPECT_EQ(o.fixups[i].loc, n.fixups[i].loc);
    EXPECT_EQ(o.fixups[i].segRelative, n.fixups[i].segRelative);
    EXPECT_EQ(o.fixups[i].target, n.fixups[i].target);
    if (o.fixups[i].target != "_TEXT") {
      EXPECT_EQ(o.fixups[i].frame, n.fixups[i].frame);
    }
  }
  EXPECT_TRUE(o.hasStart);
  EXPECT_EQ(o.startSegment, "_TEXT");
}

}  // namespace
