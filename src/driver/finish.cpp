// The end of a run: the summary line of the message counts and the exit code.
#include "driver/driver.h"

namespace tolvane {

namespace {

// The labels of the summary line in code page 932.
constexpr std::string_view warningsLabel = "\x8c\x78\x8d\x90\x20\x3a\x20";  // "警告 : "
constexpr std::string_view errorsLabel =
    "\x20\x20\x20\x20\x83\x47\x83\x89\x81\x5b\x20\x3a\x20";  // "    エラー : "
constexpr std::string_view fatalsLabel =
    "\x20\x20\x20\x20\x92\x76\x96\xbd\x93\x49\x83\x47\x83\x89\x81\x5b\x20\x3a\x20";  // "    致命的エラー : "

}  // namespace

void writeSummary() {
  if (!anyMessage) return;
  writeLn(OUTPUT);
  writeBytes(OUTPUT, warningsLabel);
  writeInt(OUTPUT, warningCount);
  writeBytes(OUTPUT, errorsLabel);
  writeInt(OUTPUT, errorCount);
  writeBytes(OUTPUT, fatalsLabel);
  writeInt(OUTPUT, fatalCount);
  writeLn(OUTPUT);
  ioCheck();
}

int finalExitCode() { return anyMessage && errorCount > 0 ? 1 : 0; }

}  // namespace tolvane
