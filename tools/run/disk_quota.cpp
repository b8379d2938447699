#include "disk_quota.h"

namespace dosrun {

void DiskQuota::opened(FileId id, std::uint64_t size) { files_.try_emplace(id, Sizes{size, size}); }

std::uint64_t DiskQuota::room(FileId id) const {
  const Sizes& s = files_.at(id);
  std::uint64_t others = used_ - growth(s);
  return s.first + (maxBytes_ > others ? maxBytes_ - others : 0);
}

void DiskQuota::resized(FileId id, std::uint64_t size) {
  Sizes& s = files_.at(id);
  used_ -= growth(s);
  s.now = size;
  used_ += growth(s);
}

}  // namespace dosrun
