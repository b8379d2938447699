// Text encodings of the build: the compiler reads and writes code page 932
// (Shift-JIS); sources written in UTF-8 are converted before they are
// compiled, and the compiler's messages are shown in UTF-8 where the locale
// asks for it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "codepage/codepage.h"

namespace tolvane::build {

// True for text that is valid UTF-8 and holds at least one non-ASCII byte:
// such a source is taken for UTF-8 and converted.
bool isUtf8Source(std::string_view text);

// A character without a Shift-JIS form: its line and column (both from 1,
// the column counted in characters) and its code point.
struct Unconvertible {
  int line = 0;
  int column = 0;
  char32_t code = 0;
};

struct ShiftJisText {
  std::string bytes;                       // the converted text
  std::vector<Unconvertible> failures;     // empty when every character converted
};

// Converts UTF-8 text (a leading byte-order mark is dropped) to code page 932.
ShiftJisText toShiftJis(std::string_view utf8);

// Converts code page 932 text to UTF-8; a byte that starts no character
// becomes U+FFFD.
std::string toUtf8(std::string_view cp932);

// The locale test and the display's conversion are the code page library's.
using codepage::DisplayConverter;
using codepage::localeIsUtf8;

}  // namespace tolvane::build
