// Drive C: on a host directory. Every name is resolved one component at a
// time from the directory's own descriptor, matching entries without regard
// to case and never following a symbolic link, so that nothing outside the
// directory can be reached.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "disk_quota.h"
#include "dosname.h"
#include "unique_fd.h"

namespace dosrun {

struct Opened {
  std::uint16_t error = 0;  // 0, or the DOS error code
  UniqueFd fd;
  bool made = false;  // create: the file is new
  FileId id{};        // the host's file
  FileSize before{};  // as it was when it was opened (before a create cut it)
};

enum class Access { read = 0, write = 1, readWrite = 2 };

// What fstat tells of a file's size and its blocks (of 512 bytes).
FileSize fileSize(const struct stat& st);

class Drive {
 public:
  explicit Drive(const std::string& hostDir);  // throws Fatal when it is no directory

  // A regular file named by a parsed DOS name of kind `path`.
  Opened open(const DosName& name, Access access) const;
  // Creates the file (upper-case name) or truncates the existing one; a new
  // file only when `mayMake` (else access denied, as for a full directory).
  Opened create(const DosName& name, bool mayMake = true) const;
  // Deletes a regular file; 0 or the DOS error code.
  std::uint16_t remove(const DosName& name) const;
  // Gives a regular file a new name (in the same directory or another one);
  // a name that exists already is access denied, as under DOS.
  std::uint16_t rename(const DosName& from, const DosName& to) const;
  // 0 when the directories of the name exist, else the DOS error code (for
  // a device named in a directory).
  std::uint16_t checkDirectories(const DosName& name) const;

 private:
  Opened directoryOf(const DosName& name) const;
  std::uint16_t findRegular(const DosName& name, Opened& dir, std::string& entry) const;
  UniqueFd root_;
};

}  // namespace dosrun
