// The sources of one build: the program, every unit that it uses (directly
// or through other units, each once) and the include files they open, read,
// converted from UTF-8 where needed and scanned before anything is compiled.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <deque>
#include <vector>

#include "scan.h"

namespace tolvane::build {

namespace fs = std::filesystem;

// A file that the compiler reads.
struct SourceFile {
  fs::path path;            // on disk
  std::string shown;        // its name in our messages
  std::string compileName;  // the name the compiler opens, relative to the program's directory
  std::string text;         // the code page 932 text that is compiled
  bool converted = false;   // the file is UTF-8 and `text` its conversion
};

struct Module {
  SourceFile source;
  std::string stem;                   // the name of its .asm and .obj files, without extension
  bool unit = false;                  // a unit, not a program
  std::string name;                   // of its heading (upper case), "" without one
  std::vector<std::size_t> uses;      // the modules of its USES clauses
  std::vector<std::size_t> includes;  // the include files it opens
  std::uint64_t interfaceHash = 0;    // of what a module that uses it reads of it (scan.h)
  std::vector<std::size_t> interfaceUses;  // the modules of its interface's USES clause
};

struct Project {
  fs::path directory;                // the program's directory: every compilation runs there
  std::vector<Module> modules;       // the program (or the unit given) first, then the units in the order first met
  std::deque<SourceFile> includes;   // each include file once
  std::set<std::string> unreadIncludes;  // names of include files that could not be read
};

// Reads the program and everything it needs. Characters without a Shift-JIS
// form, and a program that cannot be read, are reported on standard error;
// then there is no project. Each scan of a source enters at most
// `maxOpenings` include files (scan.h).
std::optional<Project> readProject(const std::string& program, std::size_t maxOpenings = maxIncludeOpenings);

// The modules that `first` needs, itself included (deep uses too).
std::vector<std::size_t> reachableModules(const Project& project, std::size_t first);

// The units in the order they are compiled: every unit after the units it
// uses (as far as they do not use each other), the program last.
std::vector<std::size_t> compileOrder(const Project& project);

}  // namespace tolvane::build
