// tolvane-lib: gathers OMF object modules into a Microsoft-format library.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "file_io.h"
#include "library.h"
#include "link_error.h"

namespace {

const char usage[] =
    "usage: tolvane-lib OUT.lib FILE.obj...\n"
    "Writes an OMF library holding the object modules, with a dictionary of\n"
    "their public names.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--help") {
    std::fputs(usage, stdout);
    return 0;
  }
  if (argc < 3) {
    std::fputs(usage, stderr);
    return 1;
  }
  try {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> objects;
    for (int i = 2; i < argc; ++i) objects.emplace_back(argv[i], tlink::readWholeFile(argv[i]));
    tlink::writeWholeFile(argv[1], tlink::buildLibrary(objects));
  } catch (const tlink::LinkError& e) {
    std::fprintf(stderr, "tolvane-lib: error: %s\n", e.message.c_str());
    return 1;
  }
  return 0;
}
