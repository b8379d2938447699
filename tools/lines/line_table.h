// The line table of a program: which source file, line and routine each code
// address belongs to, and the program's public names. tolvane-link appends
// it to the executable past the load image (DOS loads only the image), and
// tolvane-run reads it back to locate faults. Addresses are segment:offset
// pairs whose segment counts from the start of the load image, as the
// runtime's error reports print them. The encoding is in line_table.cpp and
// the README.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lines {

struct Address {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
  std::uint32_t linear() const { return segment * 16u + offset; }
};

struct Routine {
  Address start;
  std::uint16_t length = 0;
  bool far = false;
  std::uint16_t file = 0;  // index into LineTable::files
  std::string name;        // as in the object (upper case, the compiler's label)
};

struct Line {
  Address at;
  std::uint16_t line = 0;
  std::uint16_t file = 0;
};

struct Public {
  Address at;
  std::string name;
};

struct LineTable {
  std::vector<std::string> files;
  std::vector<Routine> routines;  // by address
  std::vector<Line> lines;        // by address
  std::vector<Public> publics;    // by address
};

// The table's bytes, to append to an executable.
std::vector<std::uint8_t> encode(const LineTable& table);
// The table at the end of `file`, or nothing when it ends without one (or
// with a damaged one).
std::optional<LineTable> decode(std::span<const std::uint8_t> file);

// The routine, and the line, whose code holds the linear address `at`
// (image-relative); in a routine's entry code the line of its first statement.
const Routine* routineAt(const LineTable& table, std::uint32_t at);
const Line* lineAt(const LineTable& table, std::uint32_t at);
const Public* publicNamed(const LineTable& table, const std::string& name);

}  // namespace lines
