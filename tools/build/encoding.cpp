#include "encoding.h"

#include <algorithm>
#include <stdexcept>

namespace tolvane::build {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

struct Decoded {
  std::size_t length = 0;  // 0: no valid character here
  char32_t code = 0;
};

// The UTF-8 character at `at`: shortest form only, no surrogates, at most
// U+10FFFF.
Decoded decodeUtf8(std::string_view text, std::size_t at) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char first = byte(at);
  if (first < 0x80) return {1, first};
  std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 0;
  if (length == 0 || first > 0xF4 || at + length > text.size()) return {};
  char32_t code = first & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {};
    code = code << 6 | (byte(at + i) & 0x3F);
  }
  static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {length, code};
}

}  // namespace

bool isUtf8Source(std::string_view text) {
  bool nonAscii = false;
  for (std::size_t at = 0; at < text.size();) {
    Decoded d = decodeUtf8(text, at);
    if (d.length == 0) return false;
    nonAscii = nonAscii || d.length > 1;
    at += d.length;
  }
  return nonAscii;
}

ShiftJisText toShiftJis(std::string_view utf8) {
  if (utf8.starts_with(byteOrderMark)) utf8.remove_prefix(byteOrderMark.size());
  ShiftJisText result;
  codepage::Conversion conversion("CP932", "UTF-8");
  if (!conversion.valid()) throw std::runtime_error("the C library has no conversion from UTF-8 to CP932");
  int line = 1;
  std::size_t counted = 0;
  int column = 1;  // the column of the character at `counted`
  std::size_t at = 0;
  while (at < utf8.size()) {
    int errorCode = 0;
    at += codepage::convertSome(conversion.handle(), utf8.substr(at), result.bytes, errorCode);
    if (at == utf8.size()) break;
    // Count lines and columns up to the character that did not convert.
    for (; counted < at; counted += std::max<std::size_t>(decodeUtf8(utf8, counted).length, 1)) {
      if (utf8[counted] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    Decoded d = decodeUtf8(utf8, at);
    result.failures.push_back({line, column, d.code});
    at += d.length == 0 ? 1 : d.length;
  }
  return result;
}

std::string toUtf8(std::string_view cp932) {
  DisplayConverter converter;
  return converter.feed(cp932) + converter.finish();
}

}  // namespace tolvane::build
