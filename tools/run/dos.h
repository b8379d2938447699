// The INT 21h services: console output, version, interrupt vectors, files
// through handles, memory blocks and the end of the program.
#pragma once

#include <cstdint>
#include <string>

#include "arena.h"
#include "budget.h"
#include "drive.h"
#include "handles.h"
#include "machine.h"
#include "outcome.h"

namespace dosrun {

class Dos {
 public:
  Dos(Machine& m, Arena& arena, Handles& handles, const Drive& drive, std::uint16_t psp,
      const TimeBudget& budget)
      : m_(m), arena_(arena), handles_(handles), drive_(drive), psp_(psp), budget_(budget) {}

  // Carries out the function in AH with the registers as they are; `at` is
  // the address of the INT instruction, for messages.
  void call(Outcome& outcome, const std::string& at);

 // A name read without its terminator within the longest name taken.
  static bool tooLong(const std::string& name);

 private:
  void done(std::uint16_t error);  // CF and AX as DOS leaves them on failure
  void result(IoResult r);
  std::string fileName() const;  // at DS:DX
  std::string fileNameAt(std::uint16_t segment, std::uint16_t offset) const;
  void writeChars(const std::string& s, std::uint8_t al, Outcome& outcome, const std::string& at);
  void setVector();
  void getVector();
  void version();
  void date();  // dos_clock.cpp
  void time();
  void create();
  void open();
  void close();
  void read(Outcome& outcome, const std::string& at);
  void write(Outcome& outcome, const std::string& at);
  void ioctl(Outcome& outcome, const std::string& at);
  void erase();  // dos_entries.cpp
  void rename();
  void seek();
  void allocate();
  void release();
  void resize();

  Machine& m_;
  Arena& arena_;
  Handles& handles_;
  const Drive& drive_;
  std::uint16_t psp_;
  const TimeBudget& budget_;
  std::string buffer_;
};

}  // namespace dosrun
