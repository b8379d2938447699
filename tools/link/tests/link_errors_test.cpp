// Link errors on NASM-written modules, and the command line: each error names
// what is wrong, ends with exit code 1 and leaves no executable behind.
#include "link_fixture.h"

namespace tlink::test {
namespace {

const char withStart[] = "segment _TEXT class=CODE\n..start: ret\n";

TEST_F(LinkTest, LinkErrorsNameTheCulprit) {
  struct Case {
    const char* what;
    std::vector<std::string> sources;
    const char* message;
  };
  const Case cases[] = {
      {"unresolved", {"segment _TEXT class=CODE\nextern missing\n..start: call far missing\n"},
       "unresolved external MISSING (referenced in "},
      {"duplicate", {"segment A class=CODE\nglobal twice\n..start:\ntwice: ret\n",
                     "segment B class=CODE\nglobal twice\ntwice: ret\n"},
       "duplicate public TWICE in "},
      {"no entry", {"segment _TEXT class=CODE\n ret\n"}, "no entry point: no module names a start address"},
      {"two entries", {withStart, withStart}, "start address given in both "},
      {"near target out of reach",
       {"segment _TEXT class=CODE\nextern faraway\n..start: mov bx, faraway wrt _TEXT\n",
        "segment PAD1 class=CODE\n resb 40000\nsegment PAD2 class=CODE\n resb 40000\n"
        "segment FARSEG class=CODE\nglobal faraway\nfaraway: ret\n"},
       "fixup overflow at _TEXT:0001h to symbol FARAWAY: target lies 80003 bytes from frame 0000h"},
      {"group too large",
       {"segment D1 class=DATA\n resb 40000\nsegment D2 class=DATA\n resb 40000\ngroup DGROUP D1 D2\n",
        withStart},
       "group DGROUP exceeds 64 KiB (80000 bytes)"},
      {"segment in two groups",
       {"segment D1 class=DATA\n db 1\ngroup G1 D1\n", "segment D1 class=DATA\n db 2\ngroup G2 D1\n", withStart},
       "segment D1 is in both groups G1 and G2"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> objects;
    for (std::size_t i = 0; i < c.sources.size(); ++i)
      objects.push_back(nasm("m" + std::to_string(i), c.sources[i]));
    std::string message = linkError(objects);
    EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
  }
  EXPECT_NE(linkError({dir.file("nothing.obj")}).find("cannot open " + dir.file("nothing.obj")), std::string::npos);
}

TEST_F(LinkTest, CommandLineWritesExeOrNothing) {
  std::string linker = testsupport::binFile("tolvane-link");
  std::string good = nasm("good", "segment _TEXT class=CODE\n..start: ret\nsegment S stack class=STACK\n resb 16\n");
  auto ok = testsupport::runProgram({linker, good});
  EXPECT_EQ(ok.exitCode, 0) << ok.err;
  EXPECT_EQ(ok.err, "");
  ASSERT_TRUE(dir.exists("good.exe")) << "default name: the first object's with .exe";
  EXPECT_EQ(dir.read("good.exe").substr(0, 2), "MZ");

  auto mapped = testsupport::runProgram({linker, "-m", "-o", dir.file("named.exe"), good});
  EXPECT_EQ(mapped.exitCode, 0) << mapped.err;
  EXPECT_TRUE(dir.exists("named.exe"));
  EXPECT_NE(dir.read("named.map").find("Program entry point at 0000:0000"), std::string::npos);

  std::string bad = nasm("bad", "segment _TEXT class=CODE\nextern nowhere\n..start: call far nowhere\n");
  auto failed = testsupport::runProgram({linker, bad, "-o", dir.file("bad.exe")});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_NE(failed.err.find("tolvane-link: error: unresolved external NOWHERE (referenced in " + bad + ")"),
            std::string::npos) << failed.err;
  EXPECT_FALSE(dir.exists("bad.exe"));
  EXPECT_FALSE(dir.exists("bad.exe.tmp"));

  auto noStack = testsupport::runProgram({linker, nasm("nostack", withStart)});
  EXPECT_EQ(noStack.exitCode, 0);
  EXPECT_NE(noStack.err.find("tolvane-link: warning: no stack segment"), std::string::npos);

  auto help = testsupport::runProgram({linker, "--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("usage: tolvane-link"), std::string::npos);
  auto none = testsupport::runProgram({linker});
  EXPECT_EQ(none.exitCode, 1);
  auto unknown = testsupport::runProgram({linker, "-q", good});
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_NE(unknown.err.find("unknown option -q"), std::string::npos);
  const std::string object = dir.read("good.obj");
  for (const std::vector<std::string>& args : {std::vector<std::string>{"-o", good, good},
                                               std::vector<std::string>{good, "-o", dir.path() + "/./good.obj"}}) {
    auto replaced = testsupport::runProgram({linker, args[0], args[1], args[2]});
    EXPECT_EQ(replaced.exitCode, 1);
    EXPECT_NE(replaced.err.find("is an input file; the executable would replace it"), std::string::npos) << replaced.err;
    EXPECT_EQ(dir.read("good.obj"), object);
  }
  auto noName = testsupport::runProgram({linker, good, "-o"});
  EXPECT_EQ(noName.exitCode, 1);
  EXPECT_NE(noName.err.find("tolvane-link: error: -o needs a file name"), std::string::npos) << noName.err;
}

}  // namespace
}  // namespace tlink::test
