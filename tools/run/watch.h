// Who looks at a run instruction by instruction: the debugger, the GDB door
// and the profiler. With a watch the runner gives the core one instruction
// at a time (a round of a repeated string instruction is one).
#pragma once

#include <cstdint>

#include "cpu8086.h"
#include "machine.h"
#include "outcome.h"

namespace dosrun {

class Watch {
 public:
  virtual ~Watch() = default;
  // Once, when the program is loaded: its load image starts at
  // imageSegment:0000 (the segment the line table counts from).
  virtual void started(Machine& m, std::uint16_t imageSegment) = 0;
  // Before the instruction at CS:IP runs; false stops the program there
  // (the user killed it).
  virtual bool before(Machine& m) = 0;
  // After the core came back from it, before the runner acts on the event
  // (serves the interrupt, reports the fault).
  virtual void after(Machine& m, const CpuEvent& e) = 0;
  // Once, when the run is over and its outcome is known.
  virtual void ended(Machine& m, const Outcome& o) = 0;
};

}  // namespace dosrun
