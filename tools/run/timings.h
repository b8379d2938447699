// The 8086's and 8088's clock counts of an instruction, as the Intel 8086
// family user's manual gives them: the execution time of each form, the
// effective-address time of a memory operand (5 to 12 clocks, 2 more with a
// segment override), and the word transfers to memory, which cost the 8088
// 4 clocks more each (its bus moves a byte at a time). Where a count depends
// on the data (MUL, DIV) it is the middle of the manual's range. Left out:
// the prefetch queue (the 8088's byte-wide fetch often makes code slower than
// its counts), the 4 clocks of a word at an odd address, wait states, and the
// 8087's own execution times (only the 8086's part of an ESC is counted).
#pragma once

#include <cstdint>

namespace dosrun {

struct Timing {
  unsigned clocks = 0;     // the 8086's: not taken, or one round of a repeated string instruction
  unsigned taken = 0;      // more when a conditional jump or LOOP jumps
  unsigned repStart = 0;   // more for the first round of a repeated string instruction
  unsigned perCount = 0;   // more per bit of CL (shifts and rotates by CL)
  unsigned transfers = 0;  // word transfers to or from memory (the 8088's 4 more each)
};

// The timing of the instruction whose first byte is bytes[0] (16 bytes
// readable); all zero for a byte that starts no 8086 instruction.
Timing instructionTiming(const std::uint8_t* bytes);

}  // namespace dosrun
