// DOS programs (assembled by NASM from tests/programs) run through the built
// tolvane-run: each DOS service, the paths refused at drive C:, and every way
// a run can end.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "process.h"

namespace {

using namespace std::string_literals;
using testsupport::RunResult;
using testsupport::TempDir;

std::string program(const std::string& name) { return std::string(RUN_PROGRAMS_DIR) + "/" + name; }

RunResult run(const std::vector<std::string>& args, const std::string& cwd, const std::string& input = "") {
  std::vector<std::string> argv{testsupport::binFile("tolvane-run")};
  argv.insert(argv.end(), args.begin(), args.end());
  return testsupport::runProgram(argv, input, cwd);
}

TEST(Runner, FileServicesAndDeviceWords) {
  TempDir dir;
  RunResult r = run({program("FILES.COM")}, dir.path());
  EXPECT_EQ(r.out, "ok\r\n");
  EXPECT_EQ(r.err, "error\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(dir.read("OUT.TXT"), "hello");  // created in upper case, cut after 5 bytes
}

// Positions, renames and deletes, each with its errors; nothing leaves
// drive C: (dir/c).
TEST(Runner, PositionsRenamesAndDeletes) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("c"));
  std::filesystem::create_directory(dir.file("c/Sub"));
  RunResult r = run({"--drive-c", dir.file("c"), program("ENTRIES.COM")}, dir.path());
  EXPECT_EQ(r.out, "ok\r\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(dir.read("c/Sub/B.TXT"), "helxy");
  EXPECT_FALSE(dir.exists("c/A.TXT"));
  EXPECT_FALSE(dir.exists("c/C.TXT"));
  EXPECT_FALSE(dir.exists("out.txt"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("c/Sub")));
}

struct PathCase {
  const char* mode;
  const char* name;
  const char* out;
};

// Drive C: is dir/c; dir/secret.txt lies beside it and must stay unreachable
// (c/hard.txt, a second link of it, is read but never written).
TEST(Runner, NamesLeadingOutsideDriveCAreRefused) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("c"));
  std::filesystem::create_directory(dir.file("c/Sub"));
  dir.write("secret.txt", "secret");
  dir.write("c/In.Txt", "inside");
  std::filesystem::create_symlink(dir.file("secret.txt"), dir.file("c/link.txt"));
  std::filesystem::create_hard_link(dir.file("secret.txt"), dir.file("c/hard.txt"));
  std::filesystem::create_directory_symlink(dir.path(), dir.file("c/up"));
  // A link whose name ends in a Shift-JIS first byte: UTF-8 "\u3042" is E3h 81h 82h.
  std::filesystem::create_directory_symlink(dir.path(), dir.file("c/\xE3\x81\x82"));
  ASSERT_EQ(::mkfifo(dir.file("c/pipe").c_str(), 0600), 0);  // no writer: an open would hang
  const std::string hostPath = dir.file("secret.txt");
  const PathCase cases[] = {
      {"r", "in.txt", "inside"},
      {"r", "c:\\SUB\\..\\IN.TXT", "inside"},
      {"r", "/in.txt", "inside"},
      {"r", "..\\secret.txt", "error 0003"},
      {"r", "sub\\..\\..\\secret.txt", "error 0003"},
      {"r", "d:\\secret.txt", "error 0003"},
      {"r", hostPath.c_str(), "error 0003"},  // a host path is a path below C:\ too
      {"r", "link.txt", "error 0005"},
      {"r", "sub", "error 0005"},
      {"c", "..\\made.txt", "error 0003"},
      {"w", "..\\secret.txt", "error 0003"},
      {"c", "sub\\new.txt", "done"},
      {"c", "nul", "done"},
      {"c", "CON", "writtendone"},
      {"r", "C:..", "error 0003"},
      {"r", "C:..\\secret.txt", "error 0003"},
      {"r", "c:/../secret.txt", "error 0003"},
      {"r", "\\\\server\\..\\..\\secret.txt", "error 0003"},
      {"r", "...\\secret.txt", "error 0003"},
      {"r", "in.txt:x", "error 0003"},
      {"r", "up\\secret.txt", "error 0003"},      // a link to a directory is not followed
      {"r", "\x83\\..\\..\\secret.txt", "error 0003"},  // 83h 5Ch is one character
      {"r", "aux", "error 0005"},
      {"r", "prn.txt", "error 0005"},
      {"r", "sub\\nul.dat", ""},
      {"c", "\xE3\x81\x82/made.txt", "error 0003"},  // 82h 2Fh is no character
      {"w", "\xE3\x81\x82/secret.txt", "error 0003"},
      {"c", "x\x82*", "error 0003"},
      {"c", "x\x82\n", "error 0003"},
      {"c", "none\\con", "error 0003"},
      {"c", "none\\nul", "error 0003"},
      {"r", "in.txt\\", "error 0003"},
      {"r", "in.txt  ", "inside"},
      {"c", "blank .txt ", "done"},
      {"r", "pipe", "error 0005"},
      {"w", "pipe", "error 0005"},
      {"r", "hard.txt", "secret"},  // a second link is read, never written through
      {"w", "hard.txt", "error 0005"},
      {"c", "hard.txt", "error 0005"},
      {"w", "blank.txt", "done"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.name);
    RunResult r = run({"--drive-c", dir.file("c"), program("OPEN.COM"), c.mode, c.name}, dir.path());
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.exitCode, 0);
  }
  EXPECT_EQ(dir.read("secret.txt"), "secret");
  std::vector<std::string> outside;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) outside.push_back(e.path().filename());
  std::sort(outside.begin(), outside.end());
  EXPECT_EQ(outside, (std::vector<std::string>{"c", "secret.txt"}));  // nothing made outside C:
  EXPECT_EQ(dir.read("c/Sub/NEW.TXT"), "written");
  EXPECT_EQ(dir.read("c/BLANK.TXT"), "written");
}

struct EndCase {
  const char* letter;
  std::vector<std::string> options;
  int exitCode;
  const char* out;
  const char* err;  // what standard error must contain
};

TEST(Runner, WaysARunEnds) {
  const EndCase cases[] = {
      {"x", {}, 42, "", ""},
      {"x", {"--max-instructions=1000"}, 42, "", ""},
      {"d", {}, 122, "", "tolvane-run: divide error (interrupt 00h) at "},
      {"h", {}, 3, "caught divide error\r\n", ""},
      {"i", {}, 122, "", "tolvane-run: invalid opcode at "},
      {"l", {"--max-seconds=1"}, 121, "", "tolvane-run: time budget of 1 s exceeded at "},
      {"x", {"--max-seconds=0"}, 42, "", ""},
      {"l", {"--max-instructions", "5000"}, 121, "", "tolvane-run: instruction budget of 5000 exceeded at "},
      {"r", {}, 123, "", "ended through INT 20h at "},
      {"H", {}, 123, "", "stopped at a HLT at "},
      {"0", {}, 123, "", "INT 21h function 00h"},
      {"v", {}, 124, "", "unsupported interrupt 13h (AH=02h) at "},
      {"f", {}, 124, "", "unsupported DOS function 19h"},
      {"w", {}, 0, "ok\r\n", ""},
      {"p", {}, 0, "ok\r\n", ""},
      {"c", {}, 0, "chained ok\r\n", ""},
      {"m", {}, 0, "ok\r\n", ""},
      {"W", {}, 123, "", "ended through INT 20h at 0104:0000,"},  // IP wraps to 0 in its segment
      {"S", {}, 42, "", ""},  // an instruction's bytes wrap to offset 0 as on the 8086
      {"F", {}, 42, "", ""},  // the 8086's FLAGS: bits 12-15 set
      {"E", {}, 123, "", "stopped at a HLT at 0104:FFFF "},
      {"P", {}, 0, "", ""},
      {"z", {}, 122, "", "tolvane-run: divide error (interrupt 00h) at "},  // CD 00 lies before the DIV
      {"Z", {}, 124, "", "tolvane-run: unsupported interrupt 00h (AH=00h) at "},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.letter);
    TempDir dir;
    std::vector<std::string> args = c.options;
    args.push_back(program("BEHAVE.COM"));
    args.push_back(c.letter);
    RunResult r = run(args, dir.path());
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.out, c.out);
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    if (*c.err == '\0') {
      EXPECT_EQ(r.err, "");
    }
  }
}

// TRACE.COM counts its single steps: one for each of the 3 rounds of REP
// MOVSB, none for the INT 21h (it clears TF before the step would be taken),
// none between MOV SS or POP SS and the next instruction, one after the POPF
// that clears TF: 16 in all, as on the 8086.
TEST(Runner, SingleStepsAreThe8086s) {
  TempDir dir;
  RunResult r = run({program("TRACE.COM")}, dir.path());
  EXPECT_EQ(r.exitCode, 16) << r.err;
}

// The libunicorn core is gone; --core=own is still taken.
TEST(Runner, OwnIsTheOnlyCore) {
  TempDir dir;
  EXPECT_EQ(run({"--core=own", program("BEHAVE.COM"), "x"}, dir.path()).exitCode, 42);
  RunResult bad = run({"--core=unicorn", program("BEHAVE.COM"), "x"}, dir.path());
  EXPECT_EQ(bad.exitCode, 120);
  EXPECT_EQ(bad.err, "tolvane-run: bad value for --core (own is the only core) (try tolvane-run --help)\n");
}

TEST(Runner, FaultsNameTheFaultingInstruction) {
  TempDir dir;
  // BEHAVE.COM's PSP is at 0104h; "div cx" lies at 016Ah, the FF FF bytes at 01A6h.
  EXPECT_NE(run({program("BEHAVE.COM"), "d"}, dir.path()).err.find("at 0104:016A"), std::string::npos);
  EXPECT_NE(run({program("BEHAVE.COM"), "i"}, dir.path()).err.find("at 0104:01A6"), std::string::npos);
  // The endless "jmp forever" at 01A7h is where both budgets stop it.
  for (const char* budget : {"--max-instructions=5000", "--max-seconds=1"}) {
    SCOPED_TRACE(budget);
    EXPECT_NE(run({budget, program("BEHAVE.COM"), "l"}, dir.path()).err.find("exceeded at 0104:01AA\n"),
              std::string::npos);
  }
}

struct CodeCase {
  std::string bytes;  // a .COM file
  const char* err;
};

// Encodings the 8086 leaves undefined and those of later processors: each
// is an invalid opcode at its own address, after whatever ran before it.
TEST(Runner, OnlyThe8086And8087InstructionSetRuns) {
  const CodeCase cases[] = {
      {"\xFF\xD8"s, "0104:0100"},                  // CALL FAR AX
      {"\x90\x90\xFF\xD8"s, "0104:0102"},
      {"\xFF\xDB"s, "0104:0100"},                  // CALL FAR BX
      {"\xFF\xE8"s, "0104:0100"},                  // JMP FAR AX
      {"\xFF\xEF"s, "0104:0100"},                  // JMP FAR DI
      {"\x2E\xFF\xD8"s, "0104:0100"},             // with a segment prefix
      {"\xF0\x38\x07"s, "0104:0100"},             // LOCK CMP [BX], AL
      {"\xF0\xA6"s, "0104:0100"},                  // LOCK CMPSB
      {"\xF0\x80\x3F\x01"s, "0104:0100"},         // LOCK CMP BYTE [BX], 1
      {"\x60"s, "0104:0100"},                       // PUSHA (186)
      {"\xB8\x01\x00\xC1\xE0\x02"s, "0104:0103"},  // SHL AX, 2 (186)
      {"\xC8\x00\x00\x00"s, "0104:0100"},         // ENTER (186)
      {"\x68\x34\x12"s, "0104:0100"},             // PUSH imm16 (186)
      {"\x0F\xA2"s, "0104:0100"},                  // CPUID (0F xx: 286 and later)
      {"\x66\x90"s, "0104:0100"},                  // operand size (386)
      {"\x67\x8B\x00"s, "0104:0100"},             // address size (386)
      {"\x64\x8B\x07"s, "0104:0100"},             // FS: (386)
      {"\x8E\xC8"s, "0104:0100"},                  // MOV CS, AX
      {"\x8D\xC0"s, "0104:0100"},                  // LEA AX, AX
      {"\xDF\xE0"s, "0104:0100"},                  // FNSTSW AX (287)
      {"\xD9\xFE"s, "0104:0100"},                  // FSIN (387)
      {"\xDD\xE1"s, "0104:0100"},                  // FUCOM (387)
      {"\xDB\x0F"s, "0104:0100"},                  // FISTTP (SSE3)
      {std::string(15, '\x26') + "\x90", "0104:0100"},  // longer than 15 bytes
  };
  TempDir dir;
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.err);
    dir.write("T.COM", c.bytes);
    RunResult r = run({"T.COM"}, dir.path());
    EXPECT_EQ(r.exitCode, 122);
    EXPECT_EQ(r.err, std::string("tolvane-run: invalid opcode at ") + c.err + "\n");
  }
  dir.write("T.COM", std::string(14, '\x26') + "\x90\xB8\x00\x4C\xCD\x21"s);  // 15 bytes are fine
  EXPECT_EQ(run({"T.COM"}, dir.path()).exitCode, 0);
}

TEST(Runner, StandardInputIsHandleZero) {
  TempDir dir;
  RunResult r = run({program("BEHAVE.COM"), "e"}, dir.path(), "typed\r\n");
  EXPECT_EQ(r.out, "[typed\r\n]");
  EXPECT_EQ(run({program("BEHAVE.COM"), "e"}, dir.path()).out, "[]");  // at the end of input
}

// The budget holds while the program waits for a standard input that stays
// open and silent: a pipe whose writer, a sleep, never writes.
TEST(Runner, TimeBudgetHoldsWhileInputIsSilent) {
  TempDir dir;
  const std::string script = "exec 3< <(sleep 30 2>/dev/null); writer=$!; \"$0\" --max-seconds=1 \"$1\" e <&3; "
                             "code=$?; kill $writer; exit $code";
  auto begin = std::chrono::steady_clock::now();
  RunResult r = testsupport::runProgram(
      {"/bin/bash", "-c", script, testsupport::binFile("tolvane-run"), program("BEHAVE.COM")}, "", dir.path());
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  EXPECT_EQ(r.exitCode, 121);
  EXPECT_EQ(r.err, "tolvane-run: time budget of 1 s exceeded at 0104:0407\n");  // the INT 21h of function 3Fh
  EXPECT_LT(seconds, 10);
}

// The same while the program writes to a standard output that takes nothing
// in: a pipe whose reader, a sleep, never reads.
TEST(Runner, TimeBudgetHoldsWhileOutputIsBlocked) {
  TempDir dir;
  // 0100: MOV AH, 9; MOV DX, 0109h; INT 21h; JMP 0100h; then the text.
  dir.write("FLOOD.COM", "\xB4\x09\xBA\x09\x01\xCD\x21\xEB\xF7" + std::string(200, 'x') + "\r\n$");
  // 0100: 65535 bytes, 1 and 10 to handle 1 through function 40h, and the
  // end: 65536 fill the pipe, the last 10 wait in the runner's buffer.
  dir.write("FILL.COM", "\xB4\x40\xBB\x01\x00\xB9\xFF\xFF\x31\xD2\xCD\x21\xB4\x40\xB9\x01\x00\xCD\x21"
                        "\xB4\x40\xB9\x0A\x00\xCD\x21\xB8\x00\x4C\xCD\x21"s);
  for (auto [program, at] : {std::pair{"FLOOD.COM", "0104:0105"}, std::pair{"FILL.COM", "0104:011F"}}) {
    SCOPED_TRACE(program);
    const std::string script = "exec 4> >(sleep 30 >/dev/null 2>&1); reader=$!; \"$0\" --max-seconds=1 \"$1\" >&4; "
                               "code=$?; kill $reader; exit $code";
    auto begin = std::chrono::steady_clock::now();
    RunResult r = testsupport::runProgram({"/bin/bash", "-c", script, testsupport::binFile("tolvane-run"), program},
                                          "", dir.path());
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    EXPECT_EQ(r.exitCode, 121);
    EXPECT_EQ(r.err, std::string("tolvane-run: time budget of 1 s exceeded at ") + at + "\n");
    EXPECT_LT(seconds, 10);
  }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Under a limit of address space just above what the runner needs to start,
// the machine's megabyte does not fit: a message, not an abort.
TEST(Runner, MemoryThatRunsOutIsAMessage) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
  TempDir dir;
  auto limited = [&](std::size_t kib, const std::vector<std::string>& args) {
    std::vector<std::string> argv{"/usr/bin/prlimit", "--as=" + std::to_string(kib * 1024),
                                  testsupport::binFile("tolvane-run")};
    argv.insert(argv.end(), args.begin(), args.end());
    return testsupport::runProgram(argv, "", dir.path());
  };
  std::size_t low = 1024, high = std::size_t{1} << 21;  // KiB: the least under which --help runs
  while (high - low > 64) {
    std::size_t mid = (low + high) / 2;
    (limited(mid, {"--help"}).exitCode == 0 ? high : low) = mid;
  }
  RunResult r = limited(high + 256, {program("BEHAVE.COM"), "x"});
  EXPECT_EQ(r.exitCode, 122);
  EXPECT_EQ(r.err, "tolvane-run: out of memory\n");
}

TEST(Runner, CommandTailEnvironmentAndProgramPath) {
  TempDir dir;
  dir.copyIn(program("ARGS.COM"), "Args.com");
  RunResult r = run({"Args.com", "one", "two  three", "\x83\x65"}, dir.path());
  EXPECT_EQ(r.out,
            "tail=[ one two  three \x83\x65]\r\n"
            "env=[PATH=C:\\]\r\n"
            "path=[C:\\ARGS.COM]\r\n");
  EXPECT_EQ(r.exitCode, 0);
  RunResult empty = run({"Args.com"}, dir.path());
  EXPECT_EQ(empty.out.substr(0, 8), "tail=[]\r");
  RunResult longest = run({"Args.com", std::string(125, 'a')}, dir.path());
  EXPECT_EQ(longest.exitCode, 0);
  RunResult tooLong = run({"Args.com", std::string(126, 'a')}, dir.path());
  EXPECT_EQ(tooLong.exitCode, 120);
  EXPECT_NE(tooLong.err.find("longer than 126 bytes"), std::string::npos);
}

TEST(Runner, ExeStartStateAndMemoryFunctions) {
  TempDir dir;
  for (const char* exe : {"MEMORY.EXE", "MEMSMALL.EXE"}) {
    SCOPED_TRACE(exe);
    RunResult r = run({program(exe)}, dir.path());
    EXPECT_EQ(r.out, "ok\r\n");
    EXPECT_EQ(r.exitCode, 0);
  }
  RunResult huge = run({program("MEMHUGE.EXE")}, dir.path());
  EXPECT_EQ(huge.exitCode, 120);
  EXPECT_EQ(huge.err, "tolvane-run: not enough memory for the program\n");
}

// A run may make the files of drive C: larger by --max-disk-bytes in all
// (what it cuts off again may be written anew) and create at most 1000 files:
// past that a write is cut short and a create is access denied.
// The budget holds for what the files hold, whatever the handles do: with
// two handles on F.TXT (QUOTA.COM), cutting the file through one and
// setting its size back through the other by a write of 0 bytes, the 64
// rounds of 4096 bytes more fit only where the budget takes their growth.
TEST(Runner, TheDiskBudgetHoldsForEveryHandleOfAFile) {
  struct Case {
    const char* budget;
    int blocks;
    std::uintmax_t size;  // of F.TXT afterwards
  };
  const Case cases[] = {
      {"--max-disk-bytes=4096", 1, 4096},
      {"--max-disk-bytes=266239", 64, 266239},  // the last block cut short
      {"--max-disk-bytes=266240", 65, 65 * 4096},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.budget);
    TempDir dir;
    std::filesystem::create_directory(dir.file("c"));
    RunResult r = run({c.budget, "--drive-c=" + dir.file("c"), program("QUOTA.COM")}, dir.path());
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.exitCode, c.blocks) << r.err;
    EXPECT_EQ(std::filesystem::file_size(dir.file("c/F.TXT")), c.size);
  }
}

// A file that was sparse before the run (1 MiB of holes) is measured on
// its disk blocks as well: writing into its holes counts, as far as the
// budget goes (HOLES.COM writes blocks of 4096 bytes from its start); a
// file without holes is overwritten whatever the budget.
TEST(Runner, FillingTheHolesOfASparseFileCounts) {
  struct Case {
    const char* budget;
    bool sparse;
    int blocks;
  };
  const Case cases[] = {
      {"--max-disk-bytes=8192", true, 2},
      {"--max-disk-bytes=0", true, 0},
      {"--max-disk-bytes=0", false, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.budget) + (c.sparse ? " sparse" : " written"));
    TempDir dir;
    std::filesystem::create_directory(dir.file("c"));
    std::string bytes;  // what no file system compresses to fewer blocks
    for (std::uint32_t x = 1; !c.sparse && bytes.size() < (1u << 20);) {
      x = x * 1103515245 + 12345;
      bytes += static_cast<char>(x >> 24);
    }
    dir.write("c/F.TXT", bytes);
    std::filesystem::resize_file(dir.file("c/F.TXT"), 1 << 20);
    RunResult r = run({c.budget, "--drive-c=" + dir.file("c"), program("HOLES.COM")}, dir.path());
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.exitCode, c.blocks) << r.err;
    EXPECT_EQ(std::filesystem::file_size(dir.file("c/F.TXT")), 1u << 20);
  }
}

// The host's limit of a file's size (ulimit -f, here 16 KiB) is a full disk
// to the program, not a signal that ends the runner.
TEST(Runner, TheHostsFileSizeLimitIsAFullDisk) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("c"));
  RunResult r = testsupport::runProgram({"/bin/bash", "-c", "ulimit -f 16; exec \"$0\" --drive-c=c \"$1\"",
                                         testsupport::binFile("tolvane-run"), program("FILL.COM")},
                                        "", dir.path());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "4000 4000 03E7 0005");
  EXPECT_EQ(std::filesystem::file_size(dir.file("c/F.TXT")), 16384u);
}

TEST(Runner, WhatAProgramWritesIsBounded) {
  struct Case {
    std::vector<std::string> options;
    const char* out;
    std::uintmax_t size;  // of F.TXT afterwards
  };
  const Case cases[] = {
      {{"--max-disk-bytes=10000"}, "2710 2710 03E7 0005", 10000},
      {{"--max-disk-bytes=8192"}, "2000 2000 03E7 0005", 8192},
      {{"--max-disk-bytes=0"}, "0000 0000 03E7 0005", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options[0]);
    TempDir dir;
    std::filesystem::create_directory(dir.file("c"));
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"--drive-c=" + dir.file("c"), program("FILL.COM")});
    RunResult r = run(args, dir.path());
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(std::filesystem::file_size(dir.file("c/F.TXT")), c.size);
    auto files = std::distance(std::filesystem::directory_iterator(dir.file("c")), {});
    EXPECT_EQ(files, 1000);  // F.TXT and 999 more: the 1000 new files of the run
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  }
}

TEST(Runner, UnloadableProgramsAndBadCommandLines) {
  TempDir dir;
  std::string mz("MZ\x00\x00\x10\x00", 6);  // 16 pages claimed
  mz.resize(64, '\0');
  dir.write("SHORT.EXE", mz);
  dir.write("BIG.COM", std::string(0xFF00, '\x90'));
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"--bogus", "X.COM"},
      {"--max-seconds"},
      {"missing.com"},
      {"SHORT.EXE"},
      {"BIG.COM"},
      {"--drive-c=nowhere", "BIG.COM"},
  };
  for (const auto& args : bad) {
    RunResult r = run(args, dir.path());
    EXPECT_EQ(r.exitCode, 120) << (args.empty() ? "" : args[0]);
    EXPECT_EQ(r.err.substr(0, 13), "tolvane-run: ");
  }
  // Budgets are whole numbers of decimal digits; only --max-seconds takes 0 (never).
  for (const char* budget : {"--max-seconds=-1", "--max-seconds=0.0000001", "--max-seconds=1.5", "--max-seconds=1e3",
                             "--max-seconds=+1", "--max-seconds= 1", "--max-seconds=1 ", "--max-seconds=",
                             "--max-seconds=0x10", "--max-seconds=inf", "--max-seconds=nan",
                             "--max-seconds=1000000001", "--max-seconds=99999999999999999999999",
                             "--max-instructions=0", "--max-instructions=0.5", "--max-instructions=1e9",
                             "--max-instructions=-5", "--max-instructions=1000000000000000001",
                             "--max-instructions=18446744073709551617", "--max-disk-bytes=-1",
                             "--max-disk-bytes=1.5", "--max-disk-bytes=1125899906842625"}) {
    RunResult r = run({budget, "BIG.COM"}, dir.path());
    EXPECT_EQ(r.exitCode, 120) << budget;
    EXPECT_EQ(r.err.substr(0, 27), "tolvane-run: bad value for ") << budget;
  }
  RunResult help = run({"--help"}, dir.path());
  EXPECT_EQ(help.exitCode, 0);
  for (const char* code : {"120", "121", "122", "123", "124"}) EXPECT_NE(help.out.find(code), std::string::npos);
  // After "--" a --help is the program's name, not a request for the usage.
  RunResult named = run({"--", "--help"}, dir.path());
  EXPECT_EQ(named.exitCode, 120);
  EXPECT_EQ(named.out, "");
}

}  // namespace
