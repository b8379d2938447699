// Opening the files of a run: OUTPUT on the console, the main source and the
// assembler file.
#include <sys/stat.h>

#include <memory>

#include "diagnostics/report.h"
#include "driver/driver.h"
#include "hostio/paths.h"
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
  sourceDirectory = directoryOf(sourceName);
  assignFile(*sourceFile, sourceName);
  resetFile(*sourceFile);
  if (ioResult != 0) {
    ioResult = 0;
    errorWithText(55, sourceName, fatal);
  }
}

// Whether `name` is the file the main source is read from: creating the
// assembler file over it would empty the source before it is read.
bool isTheSource(const std::string& name) {
  struct stat out, in;
  return !name.empty() && stat(name.c_str(), &out) == 0 && fstat(sourceFile->handle, &in) == 0 &&
         S_ISREG(in.st_mode) && out.st_dev == in.st_dev && out.st_ino == in.st_ino;
}

void openAssemblerFile() {
  constexpr std::uint16_t accessDenied = 5;
  assignFile(assemblerFile, outputName);
  if (isTheSource(outputName)) ioResult = accessDenied;
  else rewriteFile(assemblerFile);
  ioCheck();
}

// The symbol file (-Y): the assembler file's name with ".sym" for its
// extension, beside it.
void openSymbolFile() {
  std::size_t start = outputName.rfind('/');
  start = start == std::string::npos ? 0 : start + 1;
  std::size_t dot = outputName.find('.', start);
  assignFile(symbolFile, outputName.substr(0, dot) + ".sym");
  rewriteFile(symbolFile);
  ioCheck();
}

}  // namespace

void openFiles() {
  sourceRecord = std::make_unique<TextFile>();
  sourceFile = sourceRecord.get();
  openConsole();
  openMainSource();
  openAssemblerFile();
  if (symbolRecords) openSymbolFile();
}

}  // namespace tolvane
