// tolvane-link: links OMF object modules and libraries into an MZ executable.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "file_io.h"
#include "link_error.h"
#include "linker.h"
#include "omf/host_files.h"
#include "output_name.h"

namespace {

const char usage[] =
    "usage: tolvane-link [-o OUT.exe] [-m] FILE.obj... [LIBRARY.lib...]\n"
    "Links OMF object modules into an MS-DOS .EXE; modules of the libraries are\n"
    "taken only when they define a symbol that is still undefined.\n"
    "  -o OUT.exe  name of the executable (default: the first object with .exe)\n"
    "  -m          also write a map listing, OUT.map\n"
    "  --help      show this text\n";

void report(const char* kind, const std::string& message) {
  std::size_t from = 0;
  while (from <= message.size()) {
    std::size_t nl = message.find('\n', from);
    if (nl == std::string::npos) nl = message.size();
    std::fprintf(stderr, "tolvane-link: %s: %s\n", kind, message.substr(from, nl - from).c_str());
    from = nl + 1;
  }
}

int usageError(const std::string& message) {
  report("error", message);
  std::fputs(usage, stderr);
  return 1;
}

bool isLibraryName(const std::string& f) {
  return f.size() > 4 && strcasecmp(f.c_str() + f.size() - 4, ".lib") == 0;
}

int link(int argc, char** argv) {
  std::string out;
  bool map = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(usage, stdout);
      return 0;
    }
    if (a == "-o") {
      if (++i == argc) return usageError("-o needs a file name");
      out = argv[i];
    } else if (a == "-m") {
      map = true;
    } else if (a.size() > 1 && a[0] == '-') {
      return usageError("unknown option " + a);
    } else {
      files.push_back(a);
    }
  }
  if (files.empty()) {
    std::fputs(usage, stderr);
    return 1;
  }
  if (out.empty()) {
    out = files.front();
    for (const std::string& f : files)
      if (!isLibraryName(f)) {
        out = f;
        break;
      }
    out = tlink::withExtension(out, ".exe");
  }
  if (tlink::isAnInput(out, files)) {
    report("error", out + " is an input file; the executable would replace it");
    return 1;
  }
  const std::string mapName = tlink::withExtension(out, ".map");
  if (map && tlink::isAnInput(mapName, files)) {
    report("error", mapName + " is an input file; the map listing would replace it");
    return 1;
  }
  if (map && tlink::sameFile(mapName, out)) {
    report("error", "the map listing " + mapName + " would replace the executable");
    return 1;
  }
  try {
    tlink::LinkResult r = tlink::linkProgram(files, map);
    for (const std::string& w : r.warnings) report("warning", w);
    tlink::writeWholeFile(out, r.exe);
    if (map) tlink::writeWholeFile(mapName, {r.map.begin(), r.map.end()});
  } catch (const tlink::LinkError& e) {
    report("error", e.message);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  hostfiles::failWritesPastTheSizeLimit();
  try {
    return link(argc, argv);
  } catch (const std::bad_alloc&) {
    report("error", tlink::outOfMemory);
    return 1;
  }
}
