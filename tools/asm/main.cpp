// tolvane-asm: assembles one source file of the DOS macro-assembler dialect
// into an OMF object module.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <new>

#include "asm.h"
#include "omf/host_files.h"

namespace {

const char kUsage[] =
    "usage: tolvane-asm [-o OUT.obj] FILE.asm\n"
    "Assembles FILE.asm (8086/8087, DOS macro-assembler syntax) into an OMF object.\n"
    "  -o OUT.obj  the object file to write (default: FILE.obj beside the source)\n"
    "  --help      show this text\n";

struct Options {
  std::string source;
  std::string output;
};

int usageError(const std::string& message) {
  std::cerr << "tolvane-asm: " << message << "\n" << kUsage;
  return 1;
}

int run(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "-o") {
      if (++i == argc) return usageError("-o needs a file name");
      o.output = argv[i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      return usageError("unknown option " + arg);
    } else if (o.source.empty()) {
      o.source = arg;
    } else {
      return usageError("only one source file is assembled at a time");
    }
  }
  if (o.source.empty()) return usageError("no source file");
  std::filesystem::path src(o.source);
  if (o.output.empty()) o.output = std::filesystem::path(src).replace_extension(".obj").string();
  std::error_code ec;
  if (std::filesystem::equivalent(o.source, o.output, ec)) {
    std::cerr << o.output << ": error: the object file would replace the source file\n";
    return 1;
  }

  std::string text;
  hostfiles::ReadResult read = hostfiles::readRegularFile(o.source, hostfiles::maxInputBytes, text);
  if (read.status == hostfiles::ReadStatus::cannotOpen) {
    std::cerr << o.source << ": error: cannot open the source file\n";
    return 1;
  }
  if (read.status != hostfiles::ReadStatus::ok) {
    std::cerr << o.source << ": error: cannot read the source file: " << hostfiles::reason(read, hostfiles::maxInputBytes)
              << "\n";
    return 1;
  }
  tasm::Assembler a;
  a.sourceDir = src.parent_path().string();
  a.moduleName = tasm::upper(src.filename().string());
  std::vector<std::string_view> lines = tasm::sourceLines(text);
  tasm::assemble(a, o.source, lines);
  ::unlink(o.output.c_str());  // no stale object after a failure (a directory stays)
  for (const tasm::Diagnostic& d : a.warnings) std::cerr << d.file << "(" << d.line << "): warning: " << d.message << "\n";
  if (!a.diags.empty()) {
    for (const tasm::Diagnostic& d : a.diags) std::cerr << d.file << "(" << d.line << "): error: " << d.message << "\n";
    return 1;
  }
  std::vector<std::uint8_t> object = tasm::objectModule(a);
  if (int error = hostfiles::replaceFile(o.output, {reinterpret_cast<const char*>(object.data()), object.size()})) {
    std::cerr << o.output << ": error: cannot write the object file: " << std::strerror(error) << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

// Memory that runs out anywhere ends the run with a message, not an abort.
int main(int argc, char** argv) {
  hostfiles::failWritesPastTheSizeLimit();
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cerr << "tolvane-asm: error: out of memory\n";
    return 1;
  }
}
