// tolvane-build's input: the first section of the input (see files.h) is its
// command line, one argument a line; the second is the program's source,
// written under the program name of the command line when that is a plain
// file name (else as P.PAS); each further section is a file whose first line
// is its name (a unit or an include file). The project is read, scanned and
// ordered as the build does before it starts the compiler.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files.h"
#include "options.h"
#include "project.h"
#include "scratch.h"

namespace {

std::vector<std::string> lines(std::string_view text) {
  std::vector<std::string> out;
  for (std::string_view line : fuzz::sections(text, "\n", 64)) out.emplace_back(line.substr(0, line.find('\0')));
  return out;
}

// Files that include each other (under several names of one file) make a
// scan enter tolvane-build's limit of 4096 include files, a tenth of a second
// here; the harness stops such scans sooner (the same check, reached sooner).
constexpr std::size_t harnessIncludeOpenings = 64;

bool plainName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string_view> parts = fuzz::sections(fuzz::text(data, size), fuzz::fileSeparator, fuzz::maxFiles);
  std::vector<std::string> words = lines(parts[0]);
  words.insert(words.begin(), "tolvane-build");
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  std::optional<tolvane::build::BuildOptions> options =
      tolvane::build::parseCommandLine(static_cast<int>(argv.size()), argv.data());
  if (!options || options->help) return 0;
  tolvane::build::compilerArguments(*options);
  std::string program = plainName(options->program) ? options->program : "P.PAS";
  fuzz::writeFile(fuzz::workDirectory() + program, parts.size() > 1 ? parts[1] : "");
  for (std::size_t i = 2; i < parts.size(); ++i) {
    std::size_t nl = parts[i].find('\n');
    std::string name(parts[i].substr(0, nl));
    if (plainName(name) && name.find('\0') == std::string::npos)
      fuzz::writeFile(fuzz::workDirectory() + name, nl == std::string_view::npos ? "" : parts[i].substr(nl + 1));
  }
  std::optional<tolvane::build::Project> project = tolvane::build::readProject(program, harnessIncludeOpenings);
  if (project) tolvane::build::compileOrder(*project);
  fuzz::clearDirectory(fuzz::workDirectory());
  return 0;
}
