#include "session/session.h"

namespace tolvane {

bool debugOutput = false;
bool debugRecords = false;
bool symbolRecords = false;
bool jumpsMode = false;
bool altSyntax = false;
bool echoSource = true;

std::string sourceName;
std::string outputName;
std::string programDirectory;

std::int16_t warningCount = 0, errorCount = 0, fatalCount = 0;
bool anyMessage = false;

TextFile assemblerFile;
TextFile symbolFile;
TextFile* sourceFile = nullptr;

void resetSession() {
  debugOutput = debugRecords = symbolRecords = jumpsMode = altSyntax = false;
  echoSource = true;
  sourceName.clear();
  outputName.clear();
  warningCount = errorCount = fatalCount = 0;
  anyMessage = false;
  sourceFile = nullptr;
}

void closeFiles() {
  closeFile(assemblerFile);
  ioCheck();
  if (symbolFile.state == FileState::writing) {
    closeFile(symbolFile);
    ioCheck();
  }
  if (sourceFile != nullptr) {
    closeFile(*sourceFile);
    ioCheck();
  }
}

}  // namespace tolvane
