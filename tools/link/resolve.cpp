#include "resolve.h"

#include <set>
#include <unordered_set>

#include "file_io.h"
#include "library.h"
#include "link_error.h"
#include "omf_reader.h"

namespace tlink {

namespace {

void definePublics(Program& program, const ObjectModule& m) {
  for (const PublicDef& p : m.publics) {
    auto [it, fresh] = program.publics.emplace(p.name, Symbol{&m, &p});
    if (!fresh)
      fail("duplicate public " + p.name + " in " + it->second.module->origin + " and " + m.origin);
  }
}

void unresolvedExternals(const Program& program) {
  std::string message;
  std::unordered_set<std::string> reported;
  for (const ObjectModule& m : program.modules)
    for (const std::string& e : m.externs)
      if (!program.publics.contains(e) && reported.insert(e).second)
        message += (message.empty() ? "" : "\n") + std::string("unresolved external ") + e +
                   " (referenced in " + m.origin + ")";
  if (!message.empty()) fail(message);
}

// Pulls library modules for the undefined names, in the order the names were
// met; each pulled module may need further names.
void searchLibraries(Program& program, const std::vector<LibraryFile>& libraries) {
  std::vector<std::string> pending;
  for (const ObjectModule& m : program.modules)
    pending.insert(pending.end(), m.externs.begin(), m.externs.end());
  std::set<std::pair<std::size_t, std::size_t>> loaded;  // (library, offset)
  for (std::size_t next = 0; next < pending.size(); ++next) {
    std::string name = pending[next];
    if (program.publics.contains(name)) continue;
    for (std::size_t l = 0; l < libraries.size(); ++l) {
      auto at = libraries[l].moduleFor(name);
      if (!at) continue;
      if (loaded.insert({l, *at}).second) {
        const LibraryFile& lib = libraries[l];
        ObjectModule m = readObjectModule(lib.bytes(), *at, lib.path());
        m.origin = lib.path() + "(" + m.name + ")";
        const ObjectModule& added = program.modules.emplace_back(std::move(m));
        definePublics(program, added);
        pending.insert(pending.end(), added.externs.begin(), added.externs.end());
      }
      break;
    }
  }
}

}  // namespace

void gatherModules(Program& program, const std::vector<std::string>& files) {
  std::vector<LibraryFile> libraries;
  for (const std::string& f : files) {
    std::vector<std::uint8_t> bytes = readWholeFile(f);
    if (LibraryFile::isLibrary(bytes)) {
      libraries.emplace_back(f, std::move(bytes));
      continue;
    }
    const ObjectModule& m = program.modules.emplace_back(readObjectModule(bytes, 0, f));
    definePublics(program, m);
  }
  searchLibraries(program, libraries);
  unresolvedExternals(program);
}

}  // namespace tlink
