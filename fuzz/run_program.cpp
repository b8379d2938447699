// tolvane-run's input: the bytes as a program, P.EXE when they start with an
// MZ signature, else P.COM, run with drive C: in a directory of its own that
// is emptied after a run that left something there, and with a small
// instruction budget, and a time budget that bounds the BIOS's waits
// (INT 15h function 86h waits up to 71 minutes).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "fatal.h"
#include "runner.h"
#include "scratch.h"

namespace {

// Enough for the start-up of a compiled program and a few DOS calls.
constexpr std::uint64_t instructionBudget = 5000;
std::string work, driveC;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enterWorkDirectory();
  work = fuzz::workDirectory();
  driveC = work + "C/";
  std::filesystem::create_directory(driveC);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes = fuzz::text(data, size);
  bool exe = bytes.substr(0, 2) == "MZ" || bytes.substr(0, 2) == "ZM";
  dosrun::RunSpec spec;
  spec.program = work + (exe ? "P.EXE" : "P.COM");
  fuzz::writeFile(spec.program, bytes);
  spec.args = {"A", "B"};
  spec.driveC = driveC;
  spec.maxSeconds = 2;
  spec.maxInstructions = instructionBudget;
  try {
    dosrun::runProgram(spec);
  } catch (const dosrun::Fatal&) {
  }
  std::error_code ec;
  if (!std::filesystem::is_empty(driveC, ec)) fuzz::clearDirectory(driveC);
  return 0;
}
