// Link errors on NASM-written modules, and the command line: each error names
// what is wrong, ends with exit code 1 and leaves no executable behind.
#include <sys/stat.h>

#include <filesystem>
#include <set>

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
  // The same file under another name, through a link of either kind, and a
  // name of no file yet that both would be.
  std::filesystem::create_hard_link(good, dir.path() + "/hard.obj");
  std::filesystem::create_symlink(good, dir.path() + "/soft.obj");
  const std::string missing = dir.path() + "/missing.obj";
  for (const std::vector<std::string>& args : {std::vector<std::string>{"-o", good, good},
                                               std::vector<std::string>{good, "-o", dir.path() + "/./good.obj"},
                                               std::vector<std::string>{"-o", dir.path() + "/hard.obj", good},
                                               std::vector<std::string>{"-o", dir.path() + "/soft.obj", good},
                                               std::vector<std::string>{"-o", missing, dir.path() + "/../" +
                                                   std::filesystem::path(dir.path()).filename().string() +
                                                   "/missing.obj"}}) {
    auto replaced = testsupport::runProgram({linker, args[0], args[1], args[2]});
    EXPECT_EQ(replaced.exitCode, 1);
    EXPECT_NE(replaced.err.find("is an input file; the executable would replace it"), std::string::npos) << replaced.err;
    EXPECT_EQ(dir.read("good.obj"), object);
  }
  auto noName = testsupport::runProgram({linker, good, "-o"});
  EXPECT_EQ(noName.exitCode, 1);
  EXPECT_NE(noName.err.find("tolvane-link: error: -o needs a file name"), std::string::npos) << noName.err;
}

// The names in the scratch directory, to see that no temporary file is left.
std::set<std::string> namesIn(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// The map listing never replaces an input, nor the executable it comes with.
TEST_F(LinkTest, MapListingReplacesNoOtherFile) {
  std::string linker = testsupport::binFile("tolvane-link");
  std::string good = nasm("good", withStart);
  std::filesystem::copy_file(good, dir.file("prog.map"));
  const std::string object = dir.read("prog.map");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"-m", "-o", dir.file("prog.exe"), dir.file("prog.map")},
       dir.file("prog.map") + " is an input file; the map listing would replace it"},
      {{"-m", "-o", dir.file("x.map"), good}, "the map listing " + dir.file("x.map") + " would replace the executable"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv{linker};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    auto r = testsupport::runProgram(argv);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "tolvane-link: error: " + c.message + "\n");
  }
  EXPECT_EQ(dir.read("prog.map"), object);
  EXPECT_FALSE(dir.exists("prog.exe"));
  EXPECT_FALSE(dir.exists("x.map"));
}

// Inputs of tolvane-link and tolvane-lib are regular files of at most 64 MiB:
// /dev/zero ran the tools out of memory, a FIFO blocked them.
TEST_F(LinkTest, InputsThatAreNoRegularFileOrTooLargeAreRefused) {
  std::filesystem::create_symlink("/dev/zero", dir.file("zero.obj"));
  ASSERT_EQ(mkfifo(dir.file("fifo.obj").c_str(), 0600), 0);
  dir.write("huge.obj", "");
  std::filesystem::resize_file(dir.file("huge.obj"), (std::uintmax_t{64} << 20) + 1);  // sparse
  struct Case {
    const char* name;
    const char* why;
  } cases[] = {{"zero.obj", "not a regular file"}, {"fifo.obj", "not a regular file"}, {"huge.obj", "larger than 64 MiB"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string message = "cannot read " + dir.file(c.name) + ": " + c.why + "\n";
    auto linked = testsupport::runProgram({testsupport::binFile("tolvane-link"), "-o", dir.file("p.exe"), dir.file(c.name)});
    EXPECT_EQ(linked.exitCode, 1);
    EXPECT_EQ(linked.err, "tolvane-link: error: " + message);
    auto librarian = testsupport::runProgram({testsupport::binFile("tolvane-lib"), dir.file("p.lib"), dir.file(c.name)});
    EXPECT_EQ(librarian.exitCode, 1);
    EXPECT_EQ(librarian.err, "tolvane-lib: error: " + message);
  }
  EXPECT_FALSE(dir.exists("p.exe"));
  EXPECT_FALSE(dir.exists("p.lib"));
}

// An output is written to a new file of a unique name and renamed into place:
// a symbolic link at the output's name, or at the name the temporary file
// used to have (NAME.tmp), is replaced and never followed, and a write that
// fails leaves no file behind.
TEST_F(LinkTest, OutputsReplaceLinksAndLeaveNoTemporaryFile) {
  std::string good = nasm("good", "segment _TEXT class=CODE\n..start: ret\nsegment S stack class=STACK\n resb 16\n");
  const std::vector<std::string> outputs = {"p.exe", "p.map", "p.lib"};
  for (const std::string& out : outputs) {
    dir.write(out + ".victim", "keep");
    dir.write(out + ".old", "keep");
    std::filesystem::create_symlink(dir.file(out + ".victim"), dir.file(out));
    std::filesystem::create_symlink(dir.file(out + ".old"), dir.file(out + ".tmp"));
  }
  std::set<std::string> before = namesIn(dir.path());
  auto linked = testsupport::runProgram({testsupport::binFile("tolvane-link"), "-m", "-o", dir.file("p.exe"), good});
  EXPECT_EQ(linked.exitCode, 0) << linked.err;
  auto librarian = testsupport::runProgram({testsupport::binFile("tolvane-lib"), dir.file("p.lib"), good});
  EXPECT_EQ(librarian.exitCode, 0) << librarian.err;
  for (const std::string& out : outputs) {
    EXPECT_EQ(dir.read(out + ".victim"), "keep") << out;
    EXPECT_EQ(dir.read(out + ".old"), "keep") << out;
    EXPECT_FALSE(std::filesystem::is_symlink(dir.file(out))) << out;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file(out + ".tmp"))) << out;
  }
  EXPECT_EQ(dir.read("p.exe").substr(0, 2), "MZ");
  EXPECT_EQ(namesIn(dir.path()), before);

  std::filesystem::create_directory(dir.file("taken.exe"));
  before = namesIn(dir.path());
  auto failed = testsupport::runProgram({testsupport::binFile("tolvane-link"), "-o", dir.file("taken.exe"), good});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(failed.err, "tolvane-link: error: cannot write " + dir.file("taken.exe") + ": Is a directory\n");
  EXPECT_EQ(namesIn(dir.path()), before);
}

// Past the file size limit (ulimit -f, in KB) a write fails as on a full
// disk: each tool names the error and leaves neither the output nor its
// temporary file, where SIGXFSZ, whose default action a shell gives it,
// killed it with the temporary file cut short. The object is made first
// without the limit, for the two tools that read one.
TEST_F(LinkTest, WritesPastTheFileSizeLimitAreErrors) {
  std::string data;
  for (int i = 0; i < 2000; ++i) data += "\tdb\t1, 2, 3, 4, 5, 6, 7, 8, 9, 10\n";
  dir.write("big.asm", "C\tsegment\nstart:\n" + data +
                          "C\tends\nS\tsegment stack 'STACK'\n\tdb\t16 dup (?)\nS\tends\n\tend\tstart\n");
  auto made = testsupport::runProgram({testsupport::binFile("tolvane-asm"), "-o", dir.file("big.obj"), dir.file("big.asm")});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  struct Case {
    const char* tool;
    std::string output;
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {"tolvane-asm", "again.obj", {"-o", dir.file("again.obj"), dir.file("big.asm")},
       dir.file("again.obj") + ": error: cannot write the object file: File too large\n"},
      {"tolvane-link", "big.exe", {"-o", dir.file("big.exe"), dir.file("big.obj")},
       "tolvane-link: error: cannot write " + dir.file("big.exe") + ": File too large\n"},
      {"tolvane-lib", "big.lib", {dir.file("big.lib"), dir.file("big.obj")},
       "tolvane-lib: error: cannot write " + dir.file("big.lib") + ": File too large\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    std::set<std::string> before = namesIn(dir.path());
    std::vector<std::string> argv{"/bin/bash", "-c", "ulimit -f 4 && exec env --default-signal=XFSZ \"$@\"", "sh",
                                  testsupport::binFile(c.tool)};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    auto r = testsupport::runProgram(argv);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(namesIn(dir.path()), before);
  }
}

}  // namespace
}  // namespace tlink::test
