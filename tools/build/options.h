// The command line of tolvane-build.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tolvane::build {

struct BuildOptions {
  std::string compilerOptions;  // the letters of -D -G -J -R given, in the order DGJR, each once;
                                // G unless --no-lines
  bool noLines = false;         // --no-lines: the compiler writes no line records
  std::string program;          // the program's source, ".pas" added to a name without extension
  std::string executable;       // -o, empty: the program's name with ".exe"
  std::string outDir;           // --out-dir, empty: beside the sources
  bool run = false;             // --run, or --debug
  bool debug = false;           // --debug: tolvane-run runs it under its debugger
  bool verbose = false;         // -v: each command on standard error before it runs
  std::size_t jobs = 1;         // -j: the compilations and assemblies at a time;
                                // by default one for each processor we may use
  bool help = false;
  std::vector<std::string> programArguments;  // after "--"
};

extern const char usageText[];

// The options, or nothing after a message on standard error.
std::optional<BuildOptions> parseCommandLine(int argc, const char* const* argv);

// The compiler's arguments for the options: "-D", "-G", ... in that order.
std::vector<std::string> compilerArguments(const BuildOptions& options);

}  // namespace tolvane::build
