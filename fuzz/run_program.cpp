// tolvane-run's input: the bytes as a program, P.EXE when they start with an
// MZ signature, else P.COM, run with drive C: in a directory of its own that
// is emptied after a run that left something there, and with a small
// instruction budget. One input in 16 (by a hash of its bytes, so that an
// input always runs on the same core) runs on libunicorn, the others on the
// runner's own core (the default one), which is all the runner's code and
// eight times as fast here: a libunicorn run is mostly the library's start-up
// and translation, which the fuzzer's inputs hardly steer, while what is
// the runner's own on that core (the code guard, the hooks) is small and is
// reached by a few inputs' worth of runs.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "fatal.h"
#include "runner.h"
#include "scratch.h"

// libunicorn keeps the bitmap of a code page that the program writes to and
// never frees it: a leak of the library's, not of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libunicorn.so\n"; }

namespace {

// Enough for the start-up of a compiled program and a few DOS calls.
constexpr std::uint64_t instructionBudget = 5000;
// One input in this many runs on libunicorn.
constexpr std::uint32_t unicornShare = 16;

std::string work, driveC;

// FNV-1a of the input.
std::uint32_t hash(std::string_view bytes) {
  std::uint32_t h = 2166136261u;
  for (char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

dosrun::Core coreFor(std::string_view bytes) { return hash(bytes) % unicornShare == 0 ? dosrun::Core::unicorn : dosrun::Core::own; }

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
  spec.maxSeconds = 0;
  spec.maxInstructions = instructionBudget;
  spec.core = coreFor(bytes);
  try {
    dosrun::runProgram(spec);
  } catch (const dosrun::Fatal&) {
  }
  std::error_code ec;
  if (!std::filesystem::is_empty(driveC, ec)) fuzz::clearDirectory(driveC);
  return 0;
}
