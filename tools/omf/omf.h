// Record types of the Intel/Microsoft Object Module Format (OMF) that the
// assembler writes and the linker reads. Only the 16-bit forms are used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace omf {

enum RecordType : std::uint8_t {
  THEADR = 0x80,
  COMENT = 0x88,
  MODEND = 0x8A,
  EXTDEF = 0x8C,
  PUBDEF = 0x90,
  LINNUM = 0x94,
  LNAMES = 0x96,
  SEGDEF = 0x98,
  GRPDEF = 0x9A,
  FIXUPP = 0x9C,
  LEDATA = 0xA0,
  LIDATA = 0xA2,
  COMDEF = 0xB0,
  LPUBDEF = 0xB6,
  LIBHDR = 0xF0,
  LIBEND = 0xF1,
};

// The comment class of tolvane-asm's procedure extents (a class that other
// OMF tools ignore); its text starts with the signature, so that another
// tool's comment of the class is not taken for one.
constexpr std::uint8_t kExtentComment = 0xC5;
constexpr std::string_view kExtentSignature = "TLVX";

// The checksum byte that makes the bytes of a record sum to zero modulo 256.
inline std::uint8_t checksum(const std::uint8_t* bytes, std::size_t n) {
  std::uint8_t sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum = static_cast<std::uint8_t>(sum + bytes[i]);
  return static_cast<std::uint8_t>(-sum);
}

// Names are byte strings that may hold Shift-JIS double-byte characters
// (code page 932): a lead byte followed by a trail byte.
constexpr bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
constexpr bool isTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// The length of the character at `i` of `s`: two bytes for a lead byte and
// its trail byte, else one.
inline std::size_t charLength(std::string_view s, std::size_t i) {
  bool pair = isLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() &&
              isTrailByte(static_cast<unsigned char>(s[i + 1]));
  return pair ? 2 : 1;
}

// A name as names are matched, without regard to case: the ASCII letters
// in upper case, the bytes of a double-byte character as they are (a trail
// byte that looks like a lowercase letter is none). In place, and as a copy.
inline void makeUpperName(std::string& name) {
  for (std::size_t i = 0; i < name.size();) {
    auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x80) {
      if (c >= 'a' && c <= 'z') name[i] = static_cast<char>(c - ('a' - 'A'));
      ++i;
    } else {
      i += charLength(name, i);
    }
  }
}

inline std::string upperName(std::string_view s) {
  std::string r(s);
  makeUpperName(r);
  return r;
}

}  // namespace omf
