// A 64-bit hash of a text given a byte at a time, in constant memory: what
// the fingerprints of the units are made of.
#pragma once

#include <cstdint>

namespace tolvane::build {

class TextHash {
 public:
  void add(char byte);
  void addValue(std::uint64_t value);  // its eight bytes, low first
  std::uint64_t value() const;

 private:
  std::uint64_t state_ = 0x243F6A8885A308D3ull, word_ = 0;
  std::uint64_t length_ = 0;
};

}  // namespace tolvane::build
