// Opening the files of a run: OUTPUT on the console, the main source and the
// assembler file.
#include <memory>

#include "diagnostics/report.h"
#include "driver/driver.h"
#include "scanner/source.h"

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

// The source reader starts on the main source; a source that cannot be opened
// is the fatal message 55 with its name.
void openMainSource() {
  currentFile = sourceFile;
  displayName = sourceName.empty() ? "standard input" : sourceName;
  assignFile(*sourceFile, sourceName);
  resetFile(*sourceFile);
  if (ioResult != 0) {
    ioResult = 0;
    errorWithText(55, sourceName, fatal);
  }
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
  openMainSource();
  openAssemblerFile();
}

}  // namespace tolvane
