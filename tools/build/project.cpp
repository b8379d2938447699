#include "project.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <system_error>

#include "encoding.h"
#include "scan.h"

namespace tolvane::build {

namespace {

bool sameLetters(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// A file of the directory by the name the compiler looks for: that name, or
// else the first entry whose name differs from it only in letter case.
std::optional<std::string> fileByName(const fs::path& directory, const std::string& name) {
  std::error_code ec;
  if (fs::exists(directory / name, ec)) return name;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (sameLetters(entry, name)) return entry;
  }
  return std::nullopt;
}

// The directory part of a name: up to and including its last "/", or empty.
std::string directoryOf(const std::string& name) {
  std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// The name up to the first "." of the last component: the compiler names
// the assembler file after it.
std::string stemOf(const std::string& fileName) {
  return fileName.substr(0, fileName.find('.'));
}

std::optional<std::string> readBytes(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return bytes.str();
}

class ProjectReader {
 public:
  ProjectReader(const std::string& program, std::size_t maxOpenings) : maxOpenings_(maxOpenings) {
    fs::path path = fs::absolute(program).lexically_normal();
    project_.directory = path.parent_path();
    std::string given = fs::path(program).parent_path().string();
    shownDirectory_ = given.empty() ? "" : given + "/";
    programName_ = path.filename().string();
    programShown_ = program;
  }

  std::optional<Project> read() {
    SourceFile source{project_.directory / programName_, programShown_, programName_, "", false};
    std::optional<std::string> bytes = readBytes(source.path);
    if (!bytes) {
      std::cerr << "tolvane-build: error: cannot read " << programShown_ << "\n";
      return std::nullopt;
    }
    addModule(std::move(source), *bytes);
    for (std::size_t next = 0; next < project_.modules.size(); ++next) scanModule(next);
    if (failed_) return std::nullopt;
    return std::move(project_);
  }

 private:
  // Takes the bytes as the compiler is to read them: a UTF-8 text converted
  // to code page 932, any other text as it is.
  void load(SourceFile& file, std::string bytes) {
    if (!isUtf8Source(bytes)) {
      file.text = std::move(bytes);
      return;
    }
    ShiftJisText converted = toShiftJis(bytes);
    for (const Unconvertible& u : converted.failures) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(u.code));
      std::cerr << "tolvane-build: error: " << file.shown << "(" << u.line << "," << u.column
                << "): the character " << code << " has no Shift-JIS form\n";
      failed_ = true;
    }
    file.text = std::move(converted.bytes);
    file.converted = true;
  }

  std::size_t addModule(SourceFile source, std::string bytes) {
    std::error_code ec;
    fs::path key = fs::weakly_canonical(source.path, ec);
    auto known = moduleIndex_.find(key);
    if (known != moduleIndex_.end()) return known->second;
    Module m;
    m.stem = stemOf(source.path.filename().string());
    m.source = std::move(source);
    load(m.source, std::move(bytes));
    project_.modules.push_back(std::move(m));
    moduleIndex_.emplace(key, project_.modules.size() - 1);
    return project_.modules.size() - 1;
  }

  // The unit's file as the compiler opens it: its name with ".pas" in the
  // directory of the source that names it (`directory`, relative to the
  // program's), matched without regard to case. A name with Shift-JIS
  // characters may also be found under its UTF-8 spelling; the compiler
  // then opens the file by the Shift-JIS name (see the staging).
  std::optional<SourceFile> unitFile(const SourceScan::Unit& unit) {
    fs::path directory = project_.directory / unit.directory;
    std::string fileName = unit.name + ".pas";
    std::optional<std::string> found = fileByName(directory, fileName);
    bool ascii = std::all_of(unit.name.begin(), unit.name.end(), [](char ch) { return (ch & 0x80) == 0; });
    if (found) fileName = *found;
    else if (!ascii) found = fileByName(directory, toUtf8(unit.name) + ".pas");
    if (!found) return std::nullopt;
    return SourceFile{directory / *found, shown(unit.directory + *found), unit.directory + fileName, "", false};
  }

  // An include file by the name its directive gives, read once. The
  // compiler finds a relative name in the directory of the file that gives
  // it: `directory`, relative to the program's directory.
  IncludedText includeFile(std::size_t module, const std::string& name, const std::string& directory) {
    bool absolute = fs::path(name).is_absolute();
    std::string compileName = absolute ? name : directory + name;
    auto known = includeIndex_.find(compileName);
    std::size_t index = 0;
    if (known != includeIndex_.end()) {
      index = known->second;
    } else {
      fs::path path = absolute ? fs::path(name) : project_.directory / compileName;
      std::optional<std::string> bytes = readBytes(path);
      if (!bytes) {
        project_.unreadIncludes.insert(compileName);  // the compiler reports it
        return {};
      }
      project_.includes.push_back({path, shown(compileName), compileName, "", false});
      load(project_.includes.back(), std::move(*bytes));
      index = project_.includes.size() - 1;
      includeIndex_.emplace(compileName, index);
    }
    std::vector<std::size_t>& list = project_.modules[module].includes;
    if (std::find(list.begin(), list.end(), index) == list.end()) list.push_back(index);
    const SourceFile& file = project_.includes[index];
    return {&file.text, file.compileName, directoryOf(file.compileName)};
  }

  // A name relative to the program's directory as the user would write it.
  std::string shown(const std::string& name) const {
    return fs::path(name).is_absolute() ? name : shownDirectory_ + name;
  }

  void scanModule(std::size_t index) {
    IncludeReader reader = [this, index](const std::string& name, const std::string& directory) {
      return includeFile(index, name, directory);
    };
    const SourceFile& source = project_.modules[index].source;  // no module is added while it is scanned
    SourceScan scan = scanSource(source.text, reader, directoryOf(source.compileName), maxOpenings_);
    project_.modules[index].unit = scan.unit;
    project_.modules[index].name = scan.name;
    project_.modules[index].interfaceHash = scan.interfaceHash;
    if (scan.openingsLeftOut) {
      std::cerr << "tolvane-build: error: " << project_.modules[index].source.shown << ": more than " << maxOpenings_
                << " include files opened in one source (files that include each other under other names?)\n";
      failed_ = true;
    }
    for (std::size_t n = 0; n < scan.units.size(); ++n) {
      std::optional<SourceFile> file = unitFile(scan.units[n]);
      if (!file) continue;  // the compiler reports the missing file where the name stands
      std::optional<std::string> bytes = readBytes(file->path);
      if (!bytes) continue;
      std::size_t used = addModule(std::move(*file), std::move(*bytes));
      std::vector<std::size_t>& uses = project_.modules[index].uses;
      if (std::find(uses.begin(), uses.end(), used) == uses.end()) uses.push_back(used);
      if (n < scan.interfaceUnits) project_.modules[index].interfaceUses.push_back(used);
    }
  }

  std::size_t maxOpenings_;
  Project project_;
  std::string shownDirectory_, programName_, programShown_;
  std::map<fs::path, std::size_t> moduleIndex_;
  std::map<std::string, std::size_t> includeIndex_;
  bool failed_ = false;
};

void visit(const Project& project, std::size_t m, std::vector<bool>& seen, std::vector<std::size_t>& order) {
  seen[m] = true;
  for (std::size_t used : project.modules[m].uses) {
    if (!seen[used]) visit(project, used, seen, order);
  }
  order.push_back(m);
}

}  // namespace

std::optional<Project> readProject(const std::string& program, std::size_t maxOpenings) {
  return ProjectReader(program, maxOpenings).read();
}

std::vector<std::size_t> reachableModules(const Project& project, std::size_t first) {
  std::vector<bool> seen(project.modules.size());
  std::vector<std::size_t> order;
  visit(project, first, seen, order);
  return order;
}

std::vector<std::size_t> compileOrder(const Project& project) { return reachableModules(project, 0); }

}  // namespace tolvane::build
