// Derivation of the source and assembler file names from the source name.
#include "driver/driver.h"

namespace tolvane {

namespace {

// A drive prefix ("a:") comes before any directory: a ":" after a "/" is a
// character of a directory or file name, and the name is left whole.
void dropDrive(std::string& name) {
  std::size_t colon = name.find(':');
  if (colon != std::string::npos && colon < name.find('/')) name.erase(0, colon + 1);
}

// The default output name; adds ".pas" to a source name without extension.
// The extension is looked for in the last path component only, so that a "."
// in a directory name (./prog, ../x/prog) is not taken for one.
std::string defaultOutputName(std::string& source) {
  std::size_t start = source.rfind('/');
  start = start == std::string::npos ? 0 : start + 1;
  std::size_t dot = source.find('.', start);
  std::string output;
  if (dot == std::string::npos) {
    output = source + ".asm";
    source += ".pas";
  } else {
    output = source.substr(0, dot) + ".asm";
  }
  dropDrive(output);
  return output;
}

}  // namespace

void deriveFileNames() {
  std::string output;
  if (!sourceName.empty()) output = defaultOutputName(sourceName);
  if (outputName.empty()) outputName = output;
}

}  // namespace tolvane
