// Loading a program as DOS 3.0 and later do: its environment block (with the
// program's own path after the strings), its program segment prefix (PSP)
// with the command tail, and the image of an MZ .EXE with its relocations or
// of a .COM file, in blocks of the memory arena.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "arena.h"
#include "machine.h"

namespace dosrun {

struct Entry {
  std::uint16_t psp = 0;
  std::uint16_t cs = 0, ip = 0, ss = 0, sp = 0;
};

struct ProgramFile {
  std::string bytes;    // the whole file
  std::string dosPath;  // e.g. C:\HELLO.EXE
  std::string tail;     // the command tail without length byte and CR, e.g. " A B"
};

constexpr std::size_t kMaxTail = 126;

// Throws Fatal when the file is no valid program or does not fit in memory.
Entry loadProgram(Machine& m, Arena& arena, const ProgramFile& program);

}  // namespace dosrun
