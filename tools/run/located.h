// Located faults: when the program file ends with a line table, where a
// run-time error or a processor fault stopped the program, in the
// program's own terms: the source file, line and routine, and the chain of
// callers found through the frame pointer (BP) chain.
//
// A run-time error is seen at the entry of the runtime's error routine
// (RT@RUNERROR, which gets the error's address in DX:AX): its first byte is
// replaced by INT 3 before the program starts, and the break puts it back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "line_table.h"
#include "machine.h"

namespace dosrun {

class Locator {
 public:
  // `file` is the whole program file, `imageSegment` where its load image starts.
  Locator(const std::string& file, std::uint16_t imageSegment);
  // Puts the break at the runtime's error routine (when the table names it).
  void arm(Machine& m);
  // An INT 3 at CS:IP-1: when it is the armed break, notes the run-time
  // error, restores the byte and IP, and answers true.
  bool takeBreak(Machine& m);
  // A fault of the instruction at cs:ip.
  void fault(const Machine& m, std::uint16_t cs, std::uint16_t ip);
  // The report lines, each ending in a newline; empty when nothing was noted
  // or the table does not know the address.
  std::string report(const Machine& m) const;

 private:
  struct Stop {
    std::uint16_t cs, ip, bp, sp, ss;
    bool runError;
  };
  // The return addresses of the callers of `r`, which holds the stop's
  // address `code`, innermost first.
  std::vector<std::uint32_t> callers(const Machine& m, const lines::Routine& r, std::uint32_t code) const;
  std::optional<lines::LineTable> table_;
  std::uint16_t image_;
  std::optional<std::uint32_t> armed_;  // linear address of the break
  std::uint8_t saved_ = 0;
  std::optional<Stop> stop_;
};

}  // namespace dosrun
