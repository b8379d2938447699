#include "staging.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <iostream>
#include <optional>
#include <system_error>
#include <vector>

namespace tolvane::build {

namespace {

// Each entry of `from` appears in `to` as a symbolic link to it, except
// `keep` (a name of an entry already made in `to`).
void mirror(const fs::path& from, const fs::path& to, std::error_code& ec, const fs::path& keep = {}) {
  for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename() == keep) continue;
    fs::create_symlink(it->path(), to / it->path().filename(), ec);
    if (ec) return;
  }
}

// Below `root`, the directories of `directory` (an absolute path without
// symbolic links) down from "/", each mirroring its original, so that a name
// with ".." climbs from root/directory through the same entries as from the
// directory itself. An ancestor that cannot be listed shows only the way
// down.
fs::path mirrorChain(const fs::path& root, const fs::path& directory, std::error_code& ec) {
  fs::path at = root, from = "/";
  for (const fs::path& part : directory.relative_path()) {
    if (part.empty()) continue;
    fs::create_directory(at / part, ec);
    if (ec) return {};
    std::error_code unlisted;
    mirror(from, at, unlisted, part);
    at /= part;
    from /= part;
  }
  mirror(directory, at, ec);
  return at;
}

// Writes the text under a relative name from `start`, turning the linked
// directories on its way into real ones that mirror their originals
// (`original`: the directory that `start` shows). Answers where it wrote,
// or nothing for a name that climbs out of `root`.
std::optional<fs::path> place(const fs::path& root, const fs::path& start, const fs::path& original,
                              const fs::path& name, const std::string& text, std::error_code& ec) {
  fs::path at = start, from = original;
  for (auto part = name.begin(); std::next(part) != name.end(); ++part) {
    if (part->empty() || *part == ".") continue;
    if (*part == "..") {
      if (at == root) return std::nullopt;
      at = at.parent_path();
      from = from.parent_path();
      continue;
    }
    at /= *part;
    from /= *part;
    if (fs::is_symlink(at, ec)) {
      fs::remove(at, ec);
      if (!ec) fs::create_directory(at, ec);
      if (!ec) mirror(from, at, ec);
    } else if (!fs::exists(at, ec)) {
      fs::create_directory(at, ec);
    }
    if (ec) return fs::path();
  }
  at /= name.filename();
  fs::remove(at, ec);
  std::ofstream out(at, std::ios::binary);
  out << text;
  out.close();
  if (!out) ec = std::make_error_code(std::errc::io_error);
  return at;
}

// A relative name that, read from `start`, climbs out of `root` through the
// directories made there (the real directory "/" has itself as its parent;
// root's parent is another directory). Once the name meets a symbolic link
// it is in the original tree for good.
bool climbsOut(const fs::path& root, const fs::path& start, const fs::path& name) {
  fs::path at = start;
  for (const fs::path& part : name) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (at == root) return true;
      at = at.parent_path();
      continue;
    }
    at /= part;
    std::error_code ec;
    if (fs::is_symlink(at, ec) || !fs::is_directory(at, ec)) return false;
  }
  return false;
}

bool sameFile(const fs::path& a, const fs::path& b) {
  struct stat sa {}, sb {};
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

constexpr const char* climbing = "the name climbs above \"/\"";

bool stagingError(const SourceFile& f, const char* why) {
  std::cerr << "tolvane-build: error: " << f.shown << ": " << why << "\n";
  return false;
}

}  // namespace

CompileDirectory::~CompileDirectory() {
  std::error_code ec;
  if (temporary_) fs::remove_all(root_, ec);  // removes the links, never what they point to
}

bool CompileDirectory::prepare(const Project& project) {
  path_ = project.directory;
  std::vector<const SourceFile*> copies, linked;
  for (const Module& m : project.modules) {
    bool copy = m.source.converted || fs::path(m.source.compileName).filename() != m.source.path.filename();
    (copy ? copies : linked).push_back(&m.source);
  }
  for (const SourceFile& f : project.includes) {
    if (f.converted && fs::path(f.compileName).is_absolute())
      return stagingError(f, "a UTF-8 include file given by an absolute name cannot be converted");
    if (f.converted || !fs::path(f.compileName).is_absolute()) (f.converted ? copies : linked).push_back(&f);
  }
  if (copies.empty()) return true;
  std::error_code ec;
  fs::path original = fs::canonical(project.directory, ec);
  std::string pattern = (fs::temp_directory_path(ec) / "tolvane-build-XXXXXX").string();
  if (ec || mkdtemp(pattern.data()) == nullptr) {
    std::cerr << "tolvane-build: error: cannot make a temporary directory\n";
    return false;
  }
  root_ = pattern;
  temporary_ = true;
  path_ = mirrorChain(root_, original, ec);
  std::vector<fs::path> placed;
  for (const SourceFile* f : copies) {
    if (ec) break;
    std::optional<fs::path> at = place(root_, path_, original, fs::path(f->compileName), f->text, ec);
    if (!at) return stagingError(*f, climbing);
    placed.push_back(*at);
  }
  if (ec) {
    std::cerr << "tolvane-build: error: cannot prepare the converted sources in " << root_.string() << ": "
              << ec.message() << "\n";
    return false;
  }
  return verify(copies, placed, linked) && verifyUnread(project);
}

// A name that the build could not read finds nothing in the temporary
// directory either, where the compiler then reports it as it would.
bool CompileDirectory::verifyUnread(const Project& project) const {
  for (const std::string& name : project.unreadIncludes) {
    std::error_code ec;
    if (fs::path(name).is_absolute()) continue;
    if (climbsOut(root_, path_, name) || fs::exists(path_ / name, ec)) {
      std::cerr << "tolvane-build: error: " << name << ": the compilation in the temporary directory would read a"
                << " file by this name that the build could not read\n";
      return false;
    }
  }
  return true;
}

// Every name that the compilations open reads in the temporary directory
// the file that the build read: its converted copy, or the original.
bool CompileDirectory::verify(const std::vector<const SourceFile*>& copies, const std::vector<fs::path>& placed,
                              const std::vector<const SourceFile*>& linked) const {
  const char* elsewhere = "the compilation in the temporary directory would read another file by this name"
                          " (a symbolic link on its way?)";
  for (std::size_t i = 0; i < copies.size(); ++i) {
    if (!sameFile(path_ / copies[i]->compileName, placed[i])) return stagingError(*copies[i], elsewhere);
  }
  for (const SourceFile* f : linked) {
    if (climbsOut(root_, path_, f->compileName)) return stagingError(*f, climbing);
    if (!sameFile(path_ / f->compileName, f->path)) return stagingError(*f, elsewhere);
  }
  return true;
}

}  // namespace tolvane::build
