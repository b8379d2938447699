#include "options.h"

#include <sched.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iostream>
#include <string_view>
#include <thread>

#include "child.h"

namespace tolvane::build {

const char usageText[] =
    "usage: tolvane-build [-D] [-G] [-J] [-R] [-Y] PROG[.pas] [-o PROG.exe] [--out-dir DIR] [-v]\n"
    "                     [-j N] [--no-lines] [--run | --debug [-- ARGS...]]\n"
    "Compiles PROG and every unit it uses (each only when its object is older than\n"
    "the sources it depends on), assembles them, links them with TOLVANE.LIB and,\n"
    "with --run, runs the program in tolvane-run.\n"
    "  -D -G -J -R      options for every compilation (see tolvane); -G is the default\n"
    "  --no-lines       compile without -G and -Y: no line table, no symbol files\n"
    "  -o PROG.exe      the executable to write (default: PROG.exe beside the source,\n"
    "                   or in DIR)\n"
    "  --out-dir DIR    where the .asm and .obj files go (default: beside the sources)\n"
    "  --run            run the program; ARGS after \"--\" are its command line\n"
    "  --debug          run it under tolvane-run's debugger (tolvane-run --debug)\n"
    "  -v               show each command before it runs\n"
    "  -j N, --jobs=N   compile and assemble up to N modules at once, 1 to 256 (also -jN)\n"
    "                   (default: one for each processor)\n"
    "  --help           show this text\n";

namespace {

constexpr std::string_view compilerLetters = "DGJRY";

bool usageError(const std::string& message) {
  std::cerr << "tolvane-build: " << message << "\n" << usageText;
  return false;
}

// "-D", "-g", "/R", ...: one of the compiler's letters, or 0.
char compilerLetter(std::string_view arg) {
  if (arg.size() != 2 || (arg[0] != '-' && arg[0] != '/')) return 0;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(arg[1])));
  return compilerLetters.find(letter) != std::string_view::npos ? letter : 0;
}

// The source name as the compiler forms it: ".pas" is added when the last
// path component has no ".".
std::string sourceName(std::string name) {
  std::size_t slash = name.rfind('/');
  if (name.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos) name += ".pas";
  return name;
}

// Takes the value of an option written "--name VALUE" or "--name=VALUE".
bool optionValue(std::string_view arg, std::string_view name, int& i, int argc, const char* const* argv,
                 std::string& value, bool& taken) {
  taken = false;
  if (arg == name) {
    if (++i == argc) return usageError(std::string(name) + " needs a value");
    value = argv[i];
    taken = true;
  } else if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
    value = arg.substr(name.size() + 1);
    taken = true;
  }
  return true;
}

// One step at a time for each processor that this process may run on.
std::size_t processors() {
  cpu_set_t set;
  std::size_t n = sched_getaffinity(0, sizeof set, &set) == 0 ? static_cast<std::size_t>(CPU_COUNT(&set))
                                                              : std::thread::hardware_concurrency();
  return std::clamp<std::size_t>(n, 1, maxChildren);
}

bool takeJobs(const std::string& value, BuildOptions& o) {
  const char* end = value.data() + value.size();
  std::size_t n = 0;
  auto [stop, error] = std::from_chars(value.data(), end, n);
  if (error != std::errc() || stop != end || n < 1 || n > maxChildren)
    return usageError("-j takes a number of steps from 1 to " + std::to_string(maxChildren) + ", not \"" +
                      value + "\"");
  o.jobs = n;
  return true;
}

bool takeArgument(std::string_view arg, int& i, int argc, const char* const* argv, BuildOptions& o) {
  bool taken = false;
  if (!optionValue(arg, "-o", i, argc, argv, o.executable, taken)) return false;
  if (taken) return true;
  if (!optionValue(arg, "--out-dir", i, argc, argv, o.outDir, taken)) return false;
  if (taken) return true;
  std::string jobs;
  for (std::string_view name : {"-j", "--jobs"}) {
    if (!optionValue(arg, name, i, argc, argv, jobs, taken)) return false;
    if (taken) return takeJobs(jobs, o);
  }
  if (arg.size() > 2 && arg.starts_with("-j")) return takeJobs(std::string(arg.substr(2)), o);  // -j4, as make takes it
  if (arg == "--run") {
    o.run = true;
  } else if (arg == "--debug") {
    o.run = true;
    o.debug = true;
  } else if (arg == "--no-lines") {
    o.noLines = true;
  } else if (arg == "-v" || arg == "--verbose") {
    o.verbose = true;
  } else if (arg == "--help" || arg == "-h") {
    o.help = true;
  } else if (char letter = compilerLetter(arg)) {
    if (o.compilerOptions.find(letter) == std::string::npos) o.compilerOptions.push_back(letter);
  } else if (arg.size() > 1 && arg[0] == '-') {
    return usageError("unknown option " + std::string(arg));
  } else if (!o.program.empty()) {
    return usageError("only one program is built at a time");
  } else {
    o.program = sourceName(std::string(arg));
  }
  return true;
}

}  // namespace

std::optional<BuildOptions> parseCommandLine(int argc, const char* const* argv) {
  BuildOptions o;
  o.jobs = processors();
  int i = 1;
  for (; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--") break;
    if (arg.empty()) return usageError("empty argument"), std::nullopt;
    if (!takeArgument(arg, i, argc, argv, o)) return std::nullopt;
  }
  if (o.help) return o;
  if (i < argc) {
    if (!o.run) return usageError("arguments after -- are for --run"), std::nullopt;
    o.programArguments.assign(argv + i + 1, argv + argc);
  }
  if (o.program.empty()) return usageError("no program given"), std::nullopt;
  // Line records come with the symbol file, for the debugger's print.
  if (o.noLines) std::erase_if(o.compilerOptions, [](char c) { return c == 'G' || c == 'Y'; });
  else o.compilerOptions += "GY";
  std::string ordered;
  for (char letter : compilerLetters) {
    if (o.compilerOptions.find(letter) != std::string::npos) ordered.push_back(letter);
  }
  o.compilerOptions = ordered;
  return o;
}

std::vector<std::string> compilerArguments(const BuildOptions& options) {
  std::vector<std::string> args;
  for (char letter : options.compilerOptions) args.push_back(std::string("-") + letter);
  return args;
}

}  // namespace tolvane::build
