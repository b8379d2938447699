// What one run may add to drive C:, so that a program cannot fill the host's
// disk: the bytes by which the files it writes hold more than they did when
// the run first opened them (a hole left by extending a file counts as
// written; a file cut shorter than it was adds nothing), and the number of
// files it creates. What each file holds is measured on its size, whatever
// handle made it so, which keeps the sum exact for any sequence of handles,
// truncations and extensions. A write that does not fit is cut short, which
// DOS programs know as a full disk; a file that cannot be created is access
// denied, as in a full directory.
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

class DiskQuota {
 public:
  explicit DiskQuota(std::uint64_t maxBytes) : maxBytes_(maxBytes) {}

  bool mayMakeFile() const { return newFiles_ < kMaxNewFiles; }
  void fileMade() { ++newFiles_; }
  // A file opened for writing, `size` bytes long before the open changed it:
  // the first time the run sees it, what it may grow from.
  void opened(FileId id, std::uint64_t size);
  // The largest size an opened file may take.
  std::uint64_t room(FileId id) const;
  // An opened file is now `size` bytes long.
  void resized(FileId id, std::uint64_t size);

 private:
  struct Sizes {
    std::uint64_t first;  // when the run first opened it
    std::uint64_t now;
  };
  static std::uint64_t growth(const Sizes& s) { return s.now > s.first ? s.now - s.first : 0; }

  std::uint64_t maxBytes_;
  std::uint64_t used_ = 0;  // the sum of the files' growths
  std::size_t newFiles_ = 0;
  std::map<FileId, Sizes> files_;
};

}  // namespace dosrun
