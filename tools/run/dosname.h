// DOS file names as programs pass them to the open and create functions:
// taken apart into the path below drive C: and checked, before anything on
// the host is touched.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dosrun {

enum class NameKind {
  path,     // a file below the root of drive C:
  console,  // the device CON
  null,     // the device NUL
  refused,  // no such path, or one that would lead outside drive C:
};

struct DosName {
  NameKind kind = NameKind::refused;
  std::uint16_t error = 0;         // with `refused`: the DOS error code
  std::vector<std::string> dirs;   // with `path`: directories from the root, upper case;
                                   // ".." goes back to the one before
  std::string file;                // with `path`: the last component, upper case
};

// Upper-cases ASCII letters, leaving both bytes of a Shift-JIS character alone.
std::string dosUpper(std::string_view s);

// "C:", "\", "/", "." and ".." are understood; ".." above the root, another
// drive, characters DOS does not allow, empty names and the devices other
// than CON and NUL are refused.
DosName parseDosName(std::string_view name);

}  // namespace dosrun
