// Code page 932 (Shift-JIS) and UTF-8: the conversions are glibc's iconv
// ("CP932"), fed piece by piece so that a character split between two
// pieces (a lead byte at the end of one write, its trail byte at the start
// of the next) is converted whole with the second.
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace tolvane::codepage {

// True when the locale (LC_ALL, then LC_CTYPE, then LANG: the first that is
// set and not empty) names the UTF-8 character set.
bool localeIsUtf8();

// The first byte of a double-byte character of code page 932.
inline bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// One iconv conversion, closed when it goes.
class Conversion {
 public:
  Conversion(const char* to, const char* from);
  ~Conversion();
  Conversion(const Conversion&) = delete;
  Conversion& operator=(const Conversion&) = delete;
  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t handle() const { return cd_; }

 private:
  iconv_t cd_;
};

// Runs iconv over `in` into `out`; stops at the end or at the first byte it
// cannot convert, whose offset it answers (in.size() at the end). `errorCode`
// is errno of the stop (0 at the end; EINVAL: a character cut short).
std::size_t convertSome(iconv_t cd, std::string_view in, std::string& out, int& errorCode);

// A stream of bytes converted piece by piece; a byte sequence that is no
// character of the source (or has no form in the target) becomes
// `replacement`. Without the conversion in the C library the bytes pass unchanged.
class StreamConverter {
 public:
  StreamConverter(const char* to, const char* from, std::string_view replacement, bool fromUtf8);
  std::string feed(std::string_view bytes);
  std::string finish();  // what is left of an unfinished character

 private:
  Conversion conversion_;
  std::string replacement_;
  bool fromUtf8_;
  std::string pending_;
};

// Code page 932 to UTF-8, for the display; a byte that starts no character
// becomes U+FFFD.
class DisplayConverter : public StreamConverter {
 public:
  DisplayConverter() : StreamConverter("UTF-8", "CP932", "\xEF\xBF\xBD", false) {}
};

// UTF-8 (keys typed) to code page 932; a character without a code page 932
// form becomes "?".
class KeyConverter : public StreamConverter {
 public:
  KeyConverter() : StreamConverter("CP932", "UTF-8", "?", true) {}
};

}  // namespace tolvane::codepage
