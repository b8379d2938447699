// Lexical analysis of one source line into tokens. Names are upper-cased;
// numbers take the radix suffixes h, o/q, b and d; a comment starts at ";".
#include <array>

#include "asm.h"

namespace tasm {

namespace {

using omf::charLength;
using omf::isLeadByte;

// ASCII classes without the C library's locale tables (the lexer asks
// them of every byte).
constexpr bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }
constexpr bool isLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
constexpr bool isAlnum(char ch) { return isLetter(ch) || isDigit(ch); }

// What each byte is to a name: a single-byte character of it (ASCII
// letters, digits, _ @ ? $) or the lead byte of a double-byte character.
enum class NameByte : std::uint8_t { None, Single, Lead };

constexpr std::array<NameByte, 256> kNameBytes = [] {
  std::array<NameByte, 256> t{};
  for (int c = 0; c < 256; ++c) {
    auto ch = static_cast<char>(c);
    if (isAlnum(ch) || ch == '_' || ch == '@' || ch == '?' || ch == '$') t[static_cast<std::size_t>(c)] = NameByte::Single;
    if (isLeadByte(static_cast<unsigned char>(c))) t[static_cast<std::size_t>(c)] = NameByte::Lead;
  }
  return t;
}();

// What a byte starts between tokens: nothing (a blank: white space and the
// end-of-file mark ^Z), the comment, a number, a quoted string, a name (a
// letter, _ @ ? $ or a lead byte), a dot (a name or punctuation), or
// punctuation. One lookup a byte.
enum class Start : std::uint8_t { Punct, Blank, Comment, Digit, Quote, Name, Dot };

constexpr std::array<Start, 256> kStarts = [] {
  std::array<Start, 256> t{};
  for (int c = 0; c < 256; ++c) {
    auto ch = static_cast<char>(c);
    Start& k = t[static_cast<std::size_t>(c)];
    if (ch == ' ' || (ch >= '\t' && ch <= '\r') || ch == '\x1a') k = Start::Blank;
    else if (ch == ';') k = Start::Comment;
    else if (isDigit(ch)) k = Start::Digit;
    else if (ch == '\'' || ch == '"') k = Start::Quote;
    else if (ch == '.') k = Start::Dot;
    else if (isLetter(ch) || ch == '_' || ch == '@' || ch == '?' || ch == '$' || isLeadByte(static_cast<unsigned char>(c)))
      k = Start::Name;
  }
  return t;
}();

// Room for the tokens of most lines, so that a line takes one allocation.
constexpr std::size_t kLineTokens = 8;

}  // namespace

std::size_t nameEnd(std::string_view s, std::size_t i) {
  while (i < s.size()) {
    NameByte b = kNameBytes[static_cast<unsigned char>(s[i])];
    if (b == NameByte::None) break;
    i += b == NameByte::Single ? 1 : charLength(s, i);
  }
  return i;
}

namespace {

// The exponent of a real number after its "E": an optional sign and digits.
void exponent(std::string_view s, std::size_t& i) {
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  while (i < s.size() && isDigit(s[i])) ++i;
}

// The value of a digit in radices up to 16, or 16 for any other byte.
constexpr std::array<std::uint8_t, 256> kDigitValues = [] {
  std::array<std::uint8_t, 256> t{};
  for (auto& d : t) d = 16;
  for (int c = 0; c < 10; ++c) t[static_cast<std::size_t>('0' + c)] = static_cast<std::uint8_t>(c);
  for (int c = 0; c < 6; ++c) {
    t[static_cast<std::size_t>('A' + c)] = static_cast<std::uint8_t>(10 + c);
    t[static_cast<std::size_t>('a' + c)] = static_cast<std::uint8_t>(10 + c);
  }
  return t;
}();

// The value of the digits `d` in `radix` (a hexadecimal number may start
// with 0x), or false for a byte that is no digit of it. A value past 32 bits
// stays past them instead of wrapping.
bool digitsValue(std::string_view d, int radix, unsigned long long& v) {
  if (radix == 16 && d.size() > 2 && d[0] == '0' && (d[1] == 'x' || d[1] == 'X') &&
      kDigitValues[static_cast<unsigned char>(d[2])] < 16)
    d.remove_prefix(2);
  if (d.empty()) return false;
  v = 0;
  for (char ch : d) {
    unsigned digit = kDigitValues[static_cast<unsigned char>(ch)];
    if (digit >= static_cast<unsigned>(radix)) return false;
    if (v <= 0xFFFFFFFFull) v = v * static_cast<unsigned>(radix) + digit;
  }
  return true;
}

// Reads a number token into `t`: an integer with an optional radix suffix,
// or a real number (digits with a point or an exponent).
void number(std::string_view s, std::size_t& i, Token& t) {
  std::size_t start = i;
  while (i < s.size() && isAlnum(s[i])) ++i;
  std::string_view head = s.substr(start, i - start);
  std::size_t e = head.find_first_not_of("0123456789");
  bool real = false;
  if (e == std::string_view::npos && i < s.size() && s[i] == '.') {
    real = true;
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) exponent(s, ++i);
  } else if (e != std::string_view::npos && (head[e] == 'E' || head[e] == 'e') &&
             head.find_first_not_of("0123456789", e + 1) == std::string_view::npos) {
    real = true;
    if (e + 1 == head.size()) exponent(s, i);
  }
  t.text.assign(s.substr(start, i - start));
  t.value = 0;
  if (real) {
    t.kind = Tok::Real;
    return;
  }
  int radix = 10;
  char last = static_cast<char>(head.back() & ~0x20);  // upper case (a digit is no suffix)
  if (last == 'H') radix = 16;
  else if (last == 'O' || last == 'Q') radix = 8;
  else if (last == 'B') radix = 2;
  if (radix != 10 || last == 'D') head.remove_suffix(1);
  unsigned long long v = 0;
  if (!digitsValue(head, radix, v)) fail("bad number: " + t.text);
  if (v > 0xFFFFFFFFull) fail("number too large: " + t.text);
  t.kind = Tok::Number;
  t.value = static_cast<std::int64_t>(v);
}

void quoted(std::string_view s, std::size_t& i, Token& t) {
  char q = s[i++];
  t.kind = Tok::String;
  t.text.clear();
  t.value = 0;
  for (;;) {
    if (i >= s.size()) fail("missing closing quote");
    if (s[i] == q) {
      if (i + 1 < s.size() && s[i + 1] == q) {  // a doubled quote stands for itself
        t.text += q;
        i += 2;
        continue;
      }
      ++i;
      return;
    }
    t.text += s[i++];
  }
}

// The bytes of the name s[start, end) into `text` in upper case, as
// omf::makeUpperName makes them; `ascii` when all of them are below 80h.
void upperNameInto(std::string_view s, std::size_t start, std::size_t end, bool ascii, std::string& text) {
  text.resize(end - start);
  char* out = text.data();
  if (ascii) {
    for (std::size_t i = start; i < end; ++i) {
      auto c = static_cast<unsigned char>(s[i]);
      *out++ = static_cast<char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
    }
    return;
  }
  for (std::size_t i = start; i < end;) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      *out++ = static_cast<char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
      ++i;
    } else {
      std::size_t n = charLength(s, i);
      for (std::size_t k = 0; k < n; ++k) *out++ = s[i + k];
      i += n;
    }
  }
}

}  // namespace

std::vector<Token> tokenize(std::string_view s) {
  std::vector<Token> out;
  tokenize(s, out);
  return out;
}

// The tokens of a line go into the slots of the line before, so that their
// texts keep their room; the slots past the line's tokens go at the end.
void tokenize(std::string_view s, std::vector<Token>& out) {
  if (out.capacity() < kLineTokens) out.reserve(kLineTokens);
  std::size_t n = 0;
  auto slot = [&]() -> Token& { return n < out.size() ? out[n++] : (++n, out.emplace_back()); };
  std::size_t i = 0;
  try {
    while (i < s.size()) {
      char ch = s[i];
      Start k = kStarts[static_cast<unsigned char>(ch)];
      if (k == Start::Blank) {
        ++i;
      } else if (k == Start::Comment) {
        break;
      } else if (k == Start::Digit) {
        number(s, i, slot());
      } else if (k == Start::Quote) {
        quoted(s, i, slot());
      } else if (k == Start::Name || (k == Start::Dot && !(n > 0 && out[n - 1].text != "]" && out[n - 1].kind != Tok::Name))) {
        std::size_t start = i;
        bool ascii = static_cast<unsigned char>(ch) < 0x80;
        i += ascii ? 1 : charLength(s, i);
        while (i < s.size() && kNameBytes[static_cast<unsigned char>(s[i])] == NameByte::Single) ++i;
        if (i < s.size() && kNameBytes[static_cast<unsigned char>(s[i])] == NameByte::Lead) {
          ascii = false;
          i = nameEnd(s, i);
        }
        Token& t = slot();
        t.kind = Tok::Name;
        t.value = 0;
        upperNameInto(s, start, i, ascii, t.text);
      } else {
        Token& t = slot();
        t.kind = Tok::Punct;
        t.text.assign(1, ch);
        t.value = static_cast<unsigned char>(ch);
        ++i;
      }
    }
  } catch (const Stop&) {
    out.resize(n - 1);  // without the number or string that failed
    throw;
  }
  out.resize(n);
}

}  // namespace tasm
