// USES clauses and the reading of unit interfaces, also used for the
// initialisation file.
#include <filesystem>
#include <string>
#include <system_error>

#include "declarations/program.h"
#include "diagnostics/report.h"
#include "hostio/paths.h"
#include "scanner/lexer.h"
#include "scanner/source.h"
#include "session/session.h"
#include "symbols/names.h"
#include "symbols/symtab.h"

namespace tolvane {

namespace {

// The file of a unit, as seen from `directory`: the name as written, or,
// when no file has exactly that name, one in the same directory whose name
// differs only in letter case (the file names of DOS carry no case).
std::string unitFile(const std::string& directory, std::string name) {
  if (name.find('.') == std::string::npos) name += ".pas";
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path path(pathFrom(directory, name));
  if (fs::exists(path, ec)) return name;
  fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
  auto sameLetters = [](const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
        return false;
    }
    return true;
  };
  fs::path written(name);
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (sameLetters(it->path().filename().string(), path.filename().string()))
      return (written.has_parent_path() ? written.parent_path() / it->path().filename() : it->path().filename())
          .string();
  }
  return name;
}

// One name of the list: a new unit, answered for reading, or nil.
Identifier* usedUnit() {
  expectIdent(fatal);
  Identifier* known = lookupLocal(id);
  CountedString<IdentName::capacity> name(id);
  getsym();
  if (known == nullptr) {
    Identifier* u = newRoutineIdentifier(name, IdClass::unit, false);
    enterIdentifier(u);
    return u;
  }
  if (known->idClass != IdClass::unit) errorWithText(4, name, fatal);
  return nullptr;
}

}  // namespace

void usesClause() {
  std::uint8_t area = currentArea;
  Identifier* group = nullptr;
  do {
    if (Identifier* u = usedUnit()) {
      u->next = group;
      group = u;
    }
  } while (!missingSym(Sym::commaSym));
  group = reverseList(group);
  currentArea = areaExternal;
  for (Identifier* u = group; u != nullptr; u = u->next) readUnitInterface(nameOf(u), true);
  expectSym(Sym::semicolonSym, syntaxError);
  if (group != nullptr) {
    Identifier* last = group;
    while (last->next != nullptr) last = last->next;
    last->next = scopeIdents;
    scopeIdents = group;
  }
  currentArea = area;
}

void readUnitInterface(std::string_view name, bool checkName) {
  bool echo = echoSource;
  echoSource = false;
  // A unit named in USES is looked for beside the source that names it.
  if (checkName) openNamedSource(unitFile(sourceDirectory, std::string(name)), false);
  else openSource(unitFile("", std::string(name)), false);
  getsym();
  expectSym(Sym::unitSym, syntaxError);
  expectIdent(syntaxError);
  if (checkName && id.view() != name) error(33, fatal);
  getsym();
  expectSym(Sym::semicolonSym, syntaxError);
  expectSym(Sym::interfaceSym, syntaxError);
  declarationPart();
  // The file ends here: nothing after IMPLEMENTATION is read.
  if (sym != Sym::implementationSym) expectSym(Sym::implementationSym, syntaxError);
  closeSource();
  echoSource = echo;
}

}  // namespace tolvane
