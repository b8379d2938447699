// The state of one compilation that every layer shares: the options, the
// file names, the message counters, the assembler file and the main source.
#pragma once

#include <cstdint>
#include <string>

#include "hostio/textfile.h"

namespace tolvane {

extern bool debugOutput;   // -D
extern bool debugRecords;  // -G
extern bool symbolRecords; // -Y: the symbol file beside the assembler file
extern bool jumpsMode;     // -J (also set by -R)
extern bool altSyntax;     // -R
extern bool echoSource;    // copy source lines into the assembler file

// On the host file names are used whole: cutting a path would name another file.
extern std::string sourceName;
extern std::string outputName;
extern std::string programDirectory;  // the compiler's own files; ends with "/", or empty

extern std::int16_t warningCount, errorCount, fatalCount;
extern bool anyMessage;

extern TextFile assemblerFile;
extern TextFile symbolFile;  // open for writing under -Y
extern TextFile* sourceFile;  // the main source; nested files replace currentFile

// The options, names and counters as a compilation starts; the main source
// is none. programDirectory belongs to the process and stays.
void resetSession();

// Closes the assembler file, the symbol file when open, then the source
// file, each with the I/O check.
void closeFiles();

}  // namespace tolvane
