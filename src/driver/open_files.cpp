// Opening the files of a run: OUTPUT on the console, the main source and the
// assembler file.
#include <memory>

#include "driver/driver.h"

namespace tolvane {

namespace {

// The record of the main source; the source reader reads it as its first file.
std::unique_ptr<TextFile> sourceRecord;

void openConsole() {
  closeFile(OUTPUT);
  assignFile(OUTPUT, "con");
  rewriteFile(OUTPUT);
  ioCheck();
}

void openAssemblerFile() {
  assignFile(assemblerFile, outputName);
  rewriteFile(assemblerFile);
  ioCheck();
}

}  // namespace

void openFiles() {
  sourceRecord = std::make_unique<TextFile>();
  sourceFile = sourceRecord.get();
  openConsole();
  assignFile(*sourceFile, sourceName);
  resetFile(*sourceFile);
  openAssemblerFile();
}

}  // namespace tolvane
