// Record types of the Intel/Microsoft Object Module Format (OMF) that the
// assembler writes and the linker reads. Only the 16-bit forms are used.
#pragma once

#include <cstddef>
#include <cstdint>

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

// The checksum byte that makes the bytes of a record sum to zero modulo 256.
inline std::uint8_t checksum(const std::uint8_t* bytes, std::size_t n) {
  std::uint8_t sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum = static_cast<std::uint8_t>(sum + bytes[i]);
  return static_cast<std::uint8_t>(-sum);
}

}  // namespace omf
