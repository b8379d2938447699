// tolvane-asm's source text: any bytes as FUZZ.ASM, assembled as
// tolvane-asm assembles a file; an object it writes must also be read by
// tolvane-link without a fault (a link error is fine).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "asm.h"
#include "link_error.h"
#include "linker.h"
#include "scratch.h"

namespace {

std::string work;

// Macros that call themselves expand to tolvane-asm's limits, a million
// lines, which takes seconds here for an input of a few hundred bytes; the
// harness stops them at these (the same checks, reached sooner). An input
// of 1 KiB (scripts/fuzz.sh) holds about 40 lines, so 256 lines of
// expansion leave a macro room for several calls and nested ones.
constexpr std::size_t harnessExpandedLines = std::size_t{1} << 8;
constexpr std::size_t harnessExpandedBytes = std::size_t{1} << 20;
// Sizes that never settle run tolvane-asm's 64 passes; the fuzzer finds
// many such inputs (a seventh of its corpus took nine tenths of its time),
// while every assembler source of the repository settles in three.
constexpr int harnessPasses = 8;

// The include files of the tests' programs, so that INCLUDE finds some.
void copyIncludes() {
  namespace fs = std::filesystem;
  for (const char* dir : {"tools/run/tests/programs", "tools/tests/programs"})
    for (const fs::directory_entry& e : fs::directory_iterator(std::string(TOLVANE_SOURCE_DIR) + "/" + dir))
      if (e.path().extension() == ".inc") fs::copy_file(e.path(), work + e.path().filename().string());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enterWorkDirectory();
  work = fuzz::workDirectory();
  copyIncludes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tasm::Assembler a;
  a.sourceDir = work;
  a.moduleName = "FUZZ.ASM";
  a.maxExpandedLines = harnessExpandedLines;
  a.maxExpandedBytes = harnessExpandedBytes;
  a.maxPasses = harnessPasses;
  tasm::assemble(a, work + "FUZZ.ASM", tasm::sourceLines(fuzz::text(data, size)));
  if (!a.diags.empty()) return 0;
  std::vector<std::uint8_t> object = tasm::objectModule(a);
  fuzz::writeFile(work + "FUZZ.OBJ", fuzz::text(object.data(), object.size()));
  try {
    tlink::linkProgram({work + "FUZZ.OBJ"});
  } catch (const tlink::LinkError&) {
  }
  return 0;
}
