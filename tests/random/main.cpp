// tolvane-randprog SEED DIR [--avoid PATTERN,...]: writes the program of
// SEED twice, DIR/tolvane/ in tolvane's dialect and DIR/fpc/ for fpc -Mtp
// (the program is prog.pas, its unit ua.pas when it has one), and in
// DIR/patterns the names of the known fault patterns the program holds.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "randprog.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: tolvane-randprog SEED DIR [--avoid PATTERN,...]\npatterns:");
  for (int i = 0; i < static_cast<int>(randprog::Pattern::Count); ++i)
    std::fprintf(stderr, " %s", randprog::patternName(static_cast<randprog::Pattern>(i)));
  std::fprintf(stderr, "\n");
  return 2;
}

bool writeText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) return usage();
  char* end = nullptr;
  unsigned long long seed = std::strtoull(argv[1], &end, 10);
  if (*argv[1] == '\0' || *end != '\0') return usage();
  if (argc == 5) {
    if (std::string(argv[3]) != "--avoid") return usage();
    std::stringstream names(argv[4]);
    randprog::Pattern p;
    for (std::string name; std::getline(names, name, ',');)
      if (!randprog::patternByName(name, p)) return usage();
  }
  std::filesystem::path dir(argv[2]);
  std::filesystem::create_directories(dir / "tolvane");
  std::filesystem::create_directories(dir / "fpc");
  for (const randprog::Module& m : randprog::generateProgram(seed)) {
    std::string file = m.name == "ua" ? "ua.pas" : "prog.pas";
    if (!writeText(dir / "tolvane" / file, randprog::brokenLines(m.text.tv)) ||
        !writeText(dir / "fpc" / file, randprog::brokenLines(m.text.fp))) {
      std::fprintf(stderr, "tolvane-randprog: cannot write into %s\n", dir.c_str());
      return 1;
    }
  }
  if (!writeText(dir / "patterns", randprog::notedPatterns())) return 1;
  return 0;
}
