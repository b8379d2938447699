// The source reader: the current line and position, nested source files
// (include files, the initialisation file, unit interfaces, the error table),
// and the echo of every line read into the assembler file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "hostio/counted_string.h"
#include "hostio/textfile.h"

namespace tolvane {

extern char c;                       // the current character
extern CountedString<255> line;      // the current line with one blank appended
extern std::int16_t cp;              // 1-based index of the character the next readch delivers
extern std::int16_t lineNumber;      // lines read from the current file
// The current file's name in messages; on the host a path is kept whole.
extern std::string displayName;
// The directory of the current file ("" for the working directory, where
// the standard input is read): relative names that the file gives for other
// files are found there.
extern std::string sourceDirectory;
extern TextFile* currentFile;        // the file being read
extern bool autoResume;              // an include file: its end resumes the includer
extern std::uint8_t eofContext;      // 0 text, 1 string constant, 2 comment
// When set, called at the end of a file that does not resume its includer,
// instead of the message by eofContext; it must end the run.
extern void (*endOfFileStop)();

// Files nested at most below the one being read (include files, unit
// interfaces and what they include, the initialisation file): opening one
// more is fatal error 68 where it is named, so that a file that includes
// itself stops long before the host runs out of file descriptors.
constexpr int maxSourceNesting = 64;
constexpr int filesNestedTooDeep = 68;  // message number

void resetScanner();
// Reads the next line (or piece of a long one) when the current one is used
// up, then delivers its first character; readch's path at a line end.
void readNextLine();
// The next character into c. Inline: the scanner calls it for every byte.
inline void readch() {
  auto next = static_cast<std::size_t>(cp);
  if (next > line.size()) {
    readNextLine();
    return;
  }
  c = line[next - 1];
  cp = static_cast<std::int16_t>(next + 1);
}
void unreadch();

// A scanning loop's copy of c and cp, which it keeps in registers: step
// delivers the next character as readch would, store puts c and cp back.
// Whatever may read c and cp (a message's position, readNextLine) comes
// after a store. Helpers take a cursor by value and answer it, so that no
// cursor needs an address.
struct LineCursor;
// At the line's end: stores the cursor, reads on with readNextLine and
// answers the cursor after the character it delivered.
LineCursor cursorOnNextLine(LineCursor at);

struct LineCursor {
  char ch = c;
  std::size_t next = static_cast<std::size_t>(cp);

  // Inline everywhere: a call would give the cursor an address and keep it
  // in memory.
  [[gnu::always_inline]] void step() {
    if (atLineEnd()) [[unlikely]] *this = cursorOnNextLine(*this);
    else stepInLine();
  }
  bool atLineEnd() const { return next > line.size(); }
  void stepInLine() {
    ch = line[next - 1];
    ++next;
  }
  void store() const {
    c = ch;
    cp = static_cast<std::int16_t>(next);
  }
};

// Opens the file at `path` (relative to the working directory) as the
// current file; with `resume` its end resumes the file that opened it.
void openSource(std::string_view path, bool resume);
// Opens the file that the current one names: a relative name is found in the
// current file's directory; messages show the name as written.
void openNamedSource(std::string_view name, bool resume);
void closeSource();

}  // namespace tolvane
