// What the debugger and the profiler know of a program's source: the line
// table at the end of its file (tools/lines), placed at the load image, or
// for a program without one the publics of its map listing beside it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "line_table.h"

namespace dosrun {

struct DebugInfo {
  std::optional<lines::LineTable> table;
  std::uint32_t imageBase = 0;  // linear address of the load image
};

// Where a program's source and symbol files are looked for, in this order:
// the program's own directory first, then those of --source-dir.
using SearchDirs = std::vector<std::filesystem::path>;

// `s` in lower case (ASCII letters only).
std::string lower(std::string s);
// The first file named `name` (in any case) in one of `dirs`, or nothing.
std::optional<std::filesystem::path> findFile(const SearchDirs& dirs, const std::string& name);

// The table of the program file at `path`, or the publics of PROG.map
// (none when it has neither).
DebugInfo readDebugInfo(const std::string& path);

// The routine, or else the public at or below it, that holds the linear
// address `at` (null when none does).
const lines::Routine* routineAtLinear(const DebugInfo& d, std::uint32_t at);
const lines::Public* publicAtLinear(const DebugInfo& d, std::uint32_t at);
// The source line of the code at `at`, only inside a routine of the table.
const lines::Line* lineAtLinear(const DebugInfo& d, std::uint32_t at);
// A routine's name as the source spells it: the compiler's labels are the
// name after "_", nested routines' after "_NNN_" as well.
std::string sourceName(const std::string& label);
// "file:line" of a line.
std::string lineName(const DebugInfo& d, const lines::Line& l);
// The linear address of a line table address.
std::uint32_t linearOf(const DebugInfo& d, const lines::Address& a);

}  // namespace dosrun
