// The GDB door: the GDB remote serial protocol on the loopback interface, so
// that gdb (set architecture i8086; target remote 127.0.0.1:PORT) drives the
// run at the machine level.
//
// Registers go out in the i386 layout gdb expects (EAX ECX EDX EBX ESP EBP
// ESI EDI EIP EFLAGS CS SS DS ES FS GS, 32 bits each, the upper halves 0).
// gdb knows no segments, so EIP is the linear address CS*16+IP, and every
// address gdb uses (memory, breakpoints, $pc) is linear; ESP, EBP and the
// others are the 16-bit registers as they are. Writing EIP sets IP to
// EIP-CS*16, which must lie in 0..FFFFh.
#pragma once

#include <memory>

#include "watch.h"

namespace dosrun {

// Listens on 127.0.0.1:port (0: a free port) and tells the port on standard
// error; the run starts when gdb has connected. Throws Fatal when it cannot.
std::unique_ptr<Watch> openGdbDoor(unsigned port);

}  // namespace dosrun
