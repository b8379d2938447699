#include "zero_pages.h"

#include <sys/mman.h>

#include <new>

namespace dosrun {

ZeroPages::ZeroPages(std::size_t bytes) : size_(bytes) {
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  bytes_ = static_cast<std::uint8_t*>(p);
}

ZeroPages::~ZeroPages() { ::munmap(bytes_, size_); }

}  // namespace dosrun
