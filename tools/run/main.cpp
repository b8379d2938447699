// tolvane-run: runs a DOS program (.EXE or .COM) in an emulated 8086 + 8087.
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "fatal.h"
#include "debugger.h"
#include "gdb_stub.h"
#include "profile.h"
#include "runner.h"

namespace {

constexpr const char* kHelp =
    "usage: tolvane-run [OPTIONS] PROGRAM.EXE [ARGUMENTS...]\n"
    "Runs a DOS program (MZ .EXE or .COM) in an emulated 8086 + 8087.\n"
    "The arguments form the program's command tail (at most 126 bytes).\n"
    "\n"
    "options:\n"
    "  --drive-c=DIR           host directory that is drive C: (default: the current one)\n"
    "  --max-seconds=N         stop the program after N whole seconds (default 60,\n"
    "                          0: never)\n"
    "  --max-instructions=N    stop the program after N instructions, N at least 1\n"
    "                          (default: no limit)\n"
    "  --max-disk-bytes=N      let the files on drive C: grow by at most N bytes in\n"
    "                          all (default 67108864; a write past it is cut short,\n"
    "                          as on a full disk); at most 1000 new files a run\n"
    "  --console=CODE          what the console's standard streams carry: auto (the\n"
    "                          default: UTF-8 on each that is a terminal under a UTF-8\n"
    "                          locale, the program's code page 932 bytes unchanged on a\n"
    "                          pipe or file), utf8 (all converted), cp932 (none)\n"
    "  --screen=FILE           write the last text screen (80x25, at B800:0000) to FILE\n"
    "  --core=own              the processor that runs the program: the runner's\n"
    "                          own interpreter, the only one (taken for old command lines)\n"
    "  --debug                 run the program under the debugger, which talks on\n"
    "                          the terminal (/dev/tty); no time budget\n"
    "  --debug-script=FILE     the same with the debugger's commands from FILE and\n"
    "                          its transcript on standard error\n"
    "  --source-dir=DIR        where the debugger looks for the program's source and\n"
    "                          symbol (.sym) files after the program's directory;\n"
    "                          repeatable, the directories taken in order\n"
    "  --gdb=PORT              serve gdb's remote protocol on 127.0.0.1:PORT (0: a\n"
    "                          free port, told on standard error) and start the\n"
    "                          program when gdb has connected; no time budget\n"
    "  --profile[=FILE]        count the instructions run per routine and source line\n"
    "                          (per CS:IP without a line table) and estimate the time\n"
    "                          on an IBM PC and an 8 MHz 8086; the report goes to\n"
    "                          standard error or FILE\n"
    "  --help                  show this text\n"
    "\n"
    "exit codes:\n"
    "  0-255  the program's own, from INT 21h function 4Ch\n"
    "  120    bad command line, or the program cannot be read or loaded\n"
    "  121    the time or instruction budget was exceeded, or the program was\n"
    "         killed from gdb or the debugger\n"
    "  122    processor fault (divide error, invalid opcode, ...) or emulator error,\n"
    "         the host's memory running out included\n"
    "  123    the program stopped without INT 21h function 4Ch (INT 20h, HLT, ...)\n"
    "  124    the program called an interrupt or DOS function the runner lacks\n"
    "  125    stack overflow: SP of the program's stack segment wrapped below 0\n"
    "Codes 120-125 come with a message on standard error.\n";

[[noreturn]] void usage(const std::string& why) {
  throw dosrun::Fatal{why + " (try tolvane-run --help)", dosrun::kExitLoad};
}

// The value of "--name=VALUE" or of "--name VALUE".
std::string optionValue(int argc, char** argv, int& i, std::string_view name) {
  std::string_view a = argv[i];
  if (a.size() > name.size() && a[name.size()] == '=') return std::string(a.substr(name.size() + 1));
  if (i + 1 >= argc) usage("option " + std::string(name) + " needs a value");
  return argv[++i];
}

// The largest budgets taken: about 31 years, 10^18 instructions, 1 PiB.
constexpr std::uint64_t kMaxSecondsValue = 1'000'000'000;
constexpr std::uint64_t kMaxInstructionsValue = 1'000'000'000'000'000'000;
constexpr std::uint64_t kMaxDiskBytesValue = std::uint64_t{1} << 50;

// A budget: decimal digits only, at most `max`; 0 only where it means "never".
std::uint64_t wholeNumber(const std::string& text, std::string_view name, std::uint64_t max, bool zeroMeansNever) {
  std::uint64_t v = 0;
  bool bad = text.empty();
  for (char c : text) {
    if (c < '0' || c > '9' || v > (max - static_cast<unsigned>(c - '0')) / 10) {
      bad = true;
      break;
    }
    v = v * 10 + static_cast<unsigned>(c - '0');
  }
  if (bad || (v == 0 && !zeroMeansNever)) usage("bad value for " + std::string(name));
  return v;
}

bool isOption(std::string_view a, std::string_view name) {
  return a.substr(0, name.size()) == name && (a.size() == name.size() || a[name.size()] == '=');
}

dosrun::ConsoleCode consoleCode(const std::string& value) {
  if (value == "auto") return dosrun::ConsoleCode::automatic;
  if (value == "utf8") return dosrun::ConsoleCode::utf8;
  if (value == "cp932") return dosrun::ConsoleCode::cp932;
  usage("bad value for --console (auto, utf8 or cp932)");
}

// What watches the run, as the options ask.
struct Watching {
  bool gdb = false;
  unsigned gdbPort = 0;
  bool secondsGiven = false;
  bool debug = false;
  std::string debugScript;  // "": the terminal
  std::vector<std::string> sourceDirs;  // --source-dir, in order
  bool profile = false;
  std::string profileFile;  // "": standard error
};

dosrun::RunSpec parse(int argc, char** argv, Watching& w) {
  dosrun::RunSpec spec;
  int i = 1;
  for (; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--") {
      ++i;
      break;
    }
    if (a.substr(0, 2) != "--") break;
    if (isOption(a, "--drive-c")) {
      spec.driveC = optionValue(argc, argv, i, "--drive-c");
    } else if (isOption(a, "--max-seconds")) {
      spec.maxSeconds =
          wholeNumber(optionValue(argc, argv, i, "--max-seconds"), "--max-seconds", kMaxSecondsValue, true);
      w.secondsGiven = true;
    } else if (isOption(a, "--max-instructions")) {
      spec.maxInstructions = wholeNumber(optionValue(argc, argv, i, "--max-instructions"),
                                         "--max-instructions", kMaxInstructionsValue, false);
    } else if (isOption(a, "--max-disk-bytes")) {
      spec.maxDiskBytes = wholeNumber(optionValue(argc, argv, i, "--max-disk-bytes"), "--max-disk-bytes",
                                      kMaxDiskBytesValue, true);
    } else if (isOption(a, "--console")) {
      spec.console = consoleCode(optionValue(argc, argv, i, "--console"));
    } else if (isOption(a, "--screen")) {
      spec.screenFile = optionValue(argc, argv, i, "--screen");
    } else if (isOption(a, "--gdb")) {
      w.gdb = true;
      w.gdbPort = static_cast<unsigned>(wholeNumber(optionValue(argc, argv, i, "--gdb"), "--gdb", 65535, true));
    } else if (a == "--debug") {
      w.debug = true;
    } else if (isOption(a, "--debug-script")) {
      w.debug = true;
      w.debugScript = optionValue(argc, argv, i, "--debug-script");
    } else if (isOption(a, "--source-dir")) {
      w.sourceDirs.push_back(optionValue(argc, argv, i, "--source-dir"));
    } else if (a == "--profile") {
      w.profile = true;
    } else if (isOption(a, "--profile")) {
      w.profile = true;
      w.profileFile = optionValue(argc, argv, i, "--profile");
    } else if (isOption(a, "--core")) {
      if (optionValue(argc, argv, i, "--core") != "own") usage("bad value for --core (own is the only core)");
    } else {
      usage("unknown option " + std::string(a));
    }
  }
  if (w.gdb + w.debug + w.profile > 1) usage("--gdb, --debug and --profile exclude each other");
  if (i >= argc) usage("no program given");
  spec.program = argv[i];
  spec.args.assign(argv + i + 1, argv + argc);
  return spec;
}

// The debugger's streams: the commands of the script and the transcript on
// standard error, or both on the terminal.
struct DebugStreams {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in{nullptr, std::fclose};
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out{nullptr, std::fclose};
};

std::unique_ptr<dosrun::Watch> debugger(const std::string& program, const Watching& w, DebugStreams& s) {
  const std::string& script = w.debugScript;
  s.in.reset(std::fopen(script.empty() ? "/dev/tty" : script.c_str(), "re"));
  if (!s.in) throw dosrun::Fatal{"cannot read the debugger's commands from " + (script.empty() ? "/dev/tty" : script), dosrun::kExitLoad};
  if (script.empty()) {
    s.out.reset(std::fopen("/dev/tty", "we"));
    if (!s.out) throw dosrun::Fatal{"cannot write to /dev/tty", dosrun::kExitLoad};
  }
  return dosrun::makeDebugger(program, w.sourceDirs, s.in.get(), s.out ? s.out.get() : stderr, !script.empty());
}

}  // namespace

int main(int argc, char** argv) {
  // The options end at "--" or the program's name: a --help after them is
  // the program's argument.
  for (int i = 1; i < argc && std::string_view(argv[i]).substr(0, 2) == "--" && std::string_view(argv[i]) != "--";
       ++i) {
    if (std::string_view(argv[i]) == "--help") {
      std::fputs(kHelp, stdout);
      return 0;
    }
  }
  std::signal(SIGPIPE, SIG_IGN);
  // A file grown past the host's size limit is a write cut short, not the end of the runner.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    Watching w;
    dosrun::RunSpec spec = parse(argc, argv, w);
    std::unique_ptr<dosrun::Watch> watch;
    DebugStreams streams;
    // A user at a debugger takes their time: no time budget unless asked.
    if ((w.gdb || w.debug) && !w.secondsGiven) spec.maxSeconds = 0;
    if (w.gdb) {
      watch = dosrun::openGdbDoor(w.gdbPort);
    } else if (w.debug) {
      watch = debugger(spec.program, w, streams);
    } else if (w.profile) {
      watch = dosrun::makeProfiler(spec.program, w.profileFile);
    }
    spec.watch = watch.get();
    dosrun::Outcome o = dosrun::runProgram(spec);
    if (!o.message.empty()) std::fprintf(stderr, "tolvane-run: %s\n", o.message.c_str());
    std::fputs(o.located.c_str(), stderr);
    return o.exitCode;
  } catch (const dosrun::Fatal& f) {
    std::fprintf(stderr, "tolvane-run: %s\n", f.message.c_str());
    return f.exitCode;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "tolvane-run: %s\n", dosrun::kOutOfMemory);
    return dosrun::kExitFault;
  }
}
