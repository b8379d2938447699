// The compiler driver: options, file names, message counters, the assembler
// file, and the run from start-up to finish.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/counted_string.h"
#include "runtime/textfile.h"

namespace tolvane {

extern bool debugOutput;   // -D
extern bool debugRecords;  // -G
extern bool jumpsMode;     // -J (also set by -R)
extern bool altSyntax;     // -R
extern bool echoSource;    // copy source lines into the assembler file

// On the host file names are used whole: cutting a path would name another file.
extern std::string sourceName;
extern std::string outputName;
extern std::string programDirectory;  // ends with "/", or empty

extern std::int16_t warningCount, errorCount, fatalCount;
extern bool anyMessage;

extern TextFile assemblerFile;
extern TextFile* sourceFile;  // the main source; nested files replace currentFile

// Closes the assembler file, then the source file, each with the I/O check.
void closeFiles();

// The whole run; answers the exit code.
int runCompiler(int argc, char** argv);

}  // namespace tolvane
