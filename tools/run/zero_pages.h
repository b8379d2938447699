// Zero-filled memory straight from the host's pages: an anonymous mapping,
// page-aligned, whose pages the host supplies zeroed when they are first
// touched. A run touches a few of the emulated megabyte's pages and of the
// own core's tables; filling them all with zeros at the start cost more than
// the rest of a short run.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dosrun {

class ZeroPages {
 public:
  explicit ZeroPages(std::size_t bytes);  // throws std::bad_alloc when the host has none
  ~ZeroPages();
  ZeroPages(const ZeroPages&) = delete;
  ZeroPages& operator=(const ZeroPages&) = delete;

  std::uint8_t* get() const { return bytes_; }

 private:
  std::uint8_t* bytes_;
  std::size_t size_;
};

}  // namespace dosrun
