// tolvane-build: one command from a program's source to its executable (and
// its run): the program and its units compiled, assembled and linked with
// the tools beside this one.
#include <exception>
#include <iostream>

#include "child.h"
#include "options.h"
#include "pipeline.h"

int main(int argc, char** argv) {
  std::optional<tolvane::build::BuildOptions> options = tolvane::build::parseCommandLine(argc, argv);
  if (!options) return 1;
  if (options->help) {
    std::cout << tolvane::build::usageText;
    return 0;
  }
  try {
    int code = tolvane::build::buildProgram(*options);
    tolvane::build::endLikeTheSignal();  // after the temporary files are gone
    return code;
  } catch (const std::exception& e) {
    std::cerr << "tolvane-build: error: " << e.what() << "\n";
    return 1;
  }
}
