// The compiler driver: the command line, file names, the banner and summary,
// and the run from start-up to finish.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "session/session.h"

namespace tolvane {

// programDirectory := the directory of the running executable.
void findProgramDirectory();

// Resets the option flags and names, then handles argv[1..argc-1] in order:
// options set their flag or outputName, any other argument is the source
// name. An invalid option ends the run (exit code 1) with its message on
// OUTPUT, which is the standard output at that moment.
void processCommandLine(int argc, const char* const* argv);
// The default ".pas" on sourceName and the default outputName, both derived
// from the last path component.
void deriveFileNames();
// OUTPUT on the console, the source file record, the source opened for
// reading and the assembler file created.
void openFiles();

// The two banner lines on OUTPUT.
void writeBanner();
// After any message: an empty line and the line of the three counts.
void writeSummary();
// 1 when an error of severity 1 was counted, else 0.
int finalExitCode();

// The whole run; answers the exit code.
int runCompiler(int argc, char** argv);

}  // namespace tolvane
