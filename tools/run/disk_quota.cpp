#include "disk_quota.h"

#include <algorithm>

namespace dosrun {

namespace {

std::uint64_t above(std::uint64_t now, std::uint64_t first) { return now > first ? now - first : 0; }

}  // namespace

std::uint64_t DiskQuota::Tracked::growth() const {
  std::uint64_t bySize = above(now.size, first.size);
  return sparse() ? std::max(bySize, above(now.blocks, first.blocks)) : bySize;
}

std::uint64_t DiskQuota::left(const Tracked& t) const {
  std::uint64_t others = used_ - t.growth();
  return maxBytes_ > others ? maxBytes_ - others : 0;
}

std::uint64_t DiskQuota::largestSize(const Tracked& t) const { return std::max(t.now.size, t.first.size + left(t)); }

void DiskQuota::opened(FileId id, FileSize before) { files_.try_emplace(id, Tracked{before, before}); }

void DiskQuota::resized(FileId id, FileSize now) {
  Tracked& t = files_.at(id);
  used_ -= t.growth();
  t.now = now;
  used_ += t.growth();
}

// The write ends within the size the file may grow to; in a sparse file
// each byte of it may fill a hole as well.
std::size_t DiskQuota::fit(FileId id, std::uint64_t position, std::size_t count) const {
  const Tracked& t = files_.at(id);
  std::uint64_t end = largestSize(t);
  std::uint64_t fits = end > position ? end - position : 0;
  if (t.sparse()) fits = std::min(fits, above(t.first.blocks + left(t), t.now.blocks));
  return static_cast<std::size_t>(std::min<std::uint64_t>(fits, count));
}

bool DiskQuota::mayExtend(FileId id, std::uint64_t size) const {
  return size <= largestSize(files_.at(id));
}

}  // namespace dosrun
