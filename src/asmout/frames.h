// Procedure frames: near and far routines, static-link and parameter
// offsets, the entry and exit code of a body, copies of structured value
// parameters, and dropping arguments left on the stack.
#pragma once

#include <cstdint>
#include <string>

namespace tolvane {

struct Identifier;

// Name of the routine whose prologue was written last, for its "endp" line.
extern std::string routineAsmName;
// Set by a program heading that lists FLOAT: the main entry initialises the 8087.
extern bool floatRequested;

bool isFarRoutine(const Identifier* routine);     // area exported or external
int staticLinkOffset(const Identifier* routine);  // 6 far, 4 near
int firstParamOffset(const Identifier* routine);

// f is the routine's labelNo + 1: f names the frame size, f + 1 the exit.
void emitPrologue(std::int16_t f, Identifier* routine);
void emitValueParamCopy(int size, int localOffset, int paramOffset);
void emitEpilogue(std::int16_t f, Identifier* routine);
void emitArgDiscard(int n);

}  // namespace tolvane
