// The working directory of the compilations. The compiler is given each
// source by its name relative to the program's directory, which is its
// working directory, and finds the units and include files from there
// (an include beside the file that names it); when a source there had to be converted from
// UTF-8 (or a unit is found only under the UTF-8 spelling of its name), the
// compiler runs instead in a temporary directory that shows the program's
// directory as it is, through symbolic links, except that each such file is
// the converted copy under the name the compiler opens. The directories
// above it, up to "/", are shown alike below the temporary one, so that a
// name with ".." reads what it reads from the program's directory. The
// messages and the assembler files then name the same files as for a
// Shift-JIS source.
#pragma once

#include <filesystem>
#include <vector>

#include "project.h"

namespace tolvane::build {

class CompileDirectory {
 public:
  CompileDirectory() = default;
  ~CompileDirectory();
  CompileDirectory(const CompileDirectory&) = delete;
  CompileDirectory& operator=(const CompileDirectory&) = delete;

  // False after a message on standard error.
  bool prepare(const Project& project);
  const fs::path& path() const { return path_; }

 private:
  bool verify(const std::vector<const SourceFile*>& copies, const std::vector<fs::path>& placed,
              const std::vector<const SourceFile*>& linked) const;
  bool verifyUnread(const Project& project) const;

  fs::path root_;  // the temporary directory, which path_ lies in
  fs::path path_;
  bool temporary_ = false;
};

}  // namespace tolvane::build
