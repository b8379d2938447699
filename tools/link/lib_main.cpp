// tolvane-lib: gathers OMF object modules into a Microsoft-format library.
#include <cstdio>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "file_io.h"
#include "library.h"
#include "link_error.h"
#include "omf/host_files.h"

namespace {

const char usage[] =
    "usage: tolvane-lib OUT.lib FILE.obj...\n"
    "Writes an OMF library holding the object modules, with a dictionary of\n"
    "their public names.\n"
    "  --help      show this text\n";

void report(const std::string& message) { std::fprintf(stderr, "tolvane-lib: error: %s\n", message.c_str()); }

int buildLib(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--help") {
    std::fputs(usage, stdout);
    return 0;
  }
  if (argc < 3) {
    std::fputs(usage, stderr);
    return 1;
  }
  try {
    const std::vector<std::string> inputs(argv + 2, argv + argc);
    if (tlink::isAnInput(argv[1], inputs))
      tlink::fail(std::string(argv[1]) + " is an input file; the library would replace it");
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> objects;
    for (const std::string& in : inputs) objects.emplace_back(in, tlink::readWholeFile(in));
    tlink::writeWholeFile(argv[1], tlink::buildLibrary(objects));
  } catch (const tlink::LinkError& e) {
    report(e.message);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  hostfiles::failWritesPastTheSizeLimit();
  try {
    return buildLib(argc, argv);
  } catch (const std::bad_alloc&) {
    report(tlink::outOfMemory);
    return 1;
  }
}
