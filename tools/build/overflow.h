// A code segment over 64 KiB, which tolvane-asm reports by a line of the
// assembler file: the build names the routine of that line and the cure.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "child.h"

namespace tolvane::build {

// Passes tolvane-asm's output on unchanged and notes the line of its first
// "segment NAME is larger than 64 KiB" error.
class SegmentOverflowWatch : public OutputFilter {
 public:
  std::string feed(std::string_view bytes) override;
  std::string finish() override;
  std::optional<long> line() const { return line_; }
  const std::string& segment() const { return segment_; }

 private:
  void examine();

  std::string current_;  // the line so far, at most a bounded length
  std::optional<long> line_;
  std::string segment_;
};

// The routine whose code holds line `line` of the assembler file (in either
// syntax), as the compiler spells its name; "" outside every routine.
std::string routineAt(const std::filesystem::path& asmFile, long line);

}  // namespace tolvane::build
