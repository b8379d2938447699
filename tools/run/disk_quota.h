// What one run may add to drive C:, so that a program cannot fill the host's
// disk: the bytes by which the files it writes hold more than they did when
// the run first opened them, and the number of files it creates. What a
// file holds is measured on its size, whatever handle made it so, which
// keeps the sum exact for any sequence of handles, truncations and
// extensions: a hole left by extending a file counts as written, a file cut
// shorter than it was adds nothing. A file that had holes when the run
// first opened it (a sparse file) is measured on the host's disk blocks
// too, so that filling those holes counts. A write that does not fit is cut
// short, which DOS programs know as a full disk; a file that cannot be
// created is access denied, as in a full directory.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>

namespace dosrun {

constexpr std::uint64_t kDefaultMaxDiskBytes = std::uint64_t{64} << 20;
constexpr std::size_t kMaxNewFiles = 1000;

// A file of the host, whatever its name.
struct FileId {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  auto operator<=>(const FileId&) const = default;
};

// A file's size and the bytes of the host's disk blocks it takes.
struct FileSize {
  std::uint64_t size = 0;
  std::uint64_t blocks = 0;
};

class DiskQuota {
 public:
  explicit DiskQuota(std::uint64_t maxBytes) : maxBytes_(maxBytes) {}

  bool mayMakeFile() const { return newFiles_ < kMaxNewFiles; }
  void fileMade() { ++newFiles_; }
  // A file opened for writing, as it was before the open changed it: the
  // first time the run sees it, what it may grow from.
  void opened(FileId id, FileSize before);
  // An opened file is now so.
  void resized(FileId id, FileSize now);
  // How many of `count` bytes written at `position` of an opened file fit.
  std::size_t fit(FileId id, std::uint64_t position, std::size_t count) const;
  // Whether a write of no bytes may set an opened file's size to `size`.
  bool mayExtend(FileId id, std::uint64_t size) const;

 private:
  struct Tracked {
    FileSize first, now;
    bool sparse() const { return first.blocks < first.size; }
    std::uint64_t growth() const;
  };
  // What the file may grow by, the other files' growths taken.
  std::uint64_t left(const Tracked& t) const;
  // The size it may take (at least the one it has).
  std::uint64_t largestSize(const Tracked& t) const;

  std::uint64_t maxBytes_;
  std::uint64_t used_ = 0;  // the sum of the files' growths
  std::size_t newFiles_ = 0;
  std::map<FileId, Tracked> files_;
};

}  // namespace dosrun
