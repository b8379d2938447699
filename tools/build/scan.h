// The reading of a source that the build needs before it compiles it: the
// units that its USES clauses name and the include files that its {$I name}
// directives open, found as the compiler's scanner finds them (comments,
// string constants and Shift-JIS double-byte characters taken alike).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::build {

struct SourceScan {
  bool unit = false;                  // the text starts with UNIT
  std::string name;                   // the name after PROGRAM or UNIT, as the compiler spells it
  struct Unit {
    std::string name;       // as the compiler spells it: upper case, at most 31 bytes
    std::string directory;  // of the text that names it, in the reader's spelling
  };
  std::vector<Unit> units;
  std::vector<std::string> includes;  // every include name met, in order
  bool openingsLeftOut = false;       // a directive was not entered: the limit was reached
  // The hash (text_hash.h) of a unit's text up to IMPLEMENTATION as the
  // compiler reads it when another module uses the unit, the include files
  // in place of their directives; 0 for a program.
  std::uint64_t interfaceHash = 0;
  std::size_t interfaceUnits = 0;  // the first names of `units` are those of the interface's USES
};

// The include files that one scan enters at most (unless it is given fewer);
// a directive after that is not entered, and the build stops with a message
// (the scan would miss what the file names). A file reached under several
// names (a.inc, ./a.inc, .//a.inc) is open under one of them only, so files
// that include each other by such names would be read a factorial number of
// times.
constexpr std::size_t maxIncludeOpenings = 4096;

// An include file as the reader finds it: its text (nullptr when there is
// none; it must live as long as the scan), where it is (two names of one
// file give one place) and the directory in which the relative names that
// it gives are found, in the reader's own spelling.
struct IncludedText {
  const std::string* text = nullptr;
  std::string place;
  std::string directory;
};

// Finds an include file by the name written in the directive and the
// directory of the text that holds the directive.
using IncludeReader = std::function<IncludedText(const std::string& name, const std::string& directory)>;

// Scans a program or unit (code page 932 text). A unit's USES clauses of
// both its interface and its implementation are taken; include files are
// read in place of their directive, as the compiler reads them (an include
// file that is already open is not entered again). `directory` is the
// source's own, for the reader.
SourceScan scanSource(std::string_view text, const IncludeReader& readInclude, const std::string& directory = "",
                      std::size_t maxOpenings = maxIncludeOpenings);

}  // namespace tolvane::build
