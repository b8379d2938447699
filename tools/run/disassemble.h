// A one-line disassembly of an 8086 instruction in the DOS assemblers'
// notation (`mov word ptr [bp-6], 0`), for the debugger.
#pragma once

#include <cstdint>
#include <string>

namespace dosrun {

// The instruction whose first byte is bytes[0] (16 bytes readable) at
// offset `ip` of its code segment (near targets are printed as offsets);
// "(bad)" for a byte that starts no 8086 or 8087 instruction.
std::string disassemble(const std::uint8_t* bytes, std::uint16_t ip);

}  // namespace dosrun
