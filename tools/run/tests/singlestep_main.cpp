// run_singlestep METADATA NAME [--extract STRIDE [N,N,...]] < NAME.MOO
//
// Runs the tests of one file of the 8086 single-step suite (decompressed,
// on standard input) on the own core and prints
//   NAME passed failed refused skipped
// with the first failures on standard error; with --extract, writes every
// STRIDE-th test of the file and those numbered N (from 0) instead, as the
// stored sample holds them.
// scripts/singlestep.sh runs the whole suite through it.
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "singlestep.h"

namespace {

std::string slurp(std::istream& in) { return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}; }

}  // namespace

int main(int argc, char** argv) {
  using namespace dosrun::singlestep;
  if (argc != 3 && !((argc == 5 || argc == 6) && std::string(argv[3]) == "--extract")) {
    std::cerr << "usage: run_singlestep METADATA NAME [--extract STRIDE [N,N,...]] < NAME.MOO\n";
    return 2;
  }
  try {
    std::string moo = slurp(std::cin);
    if (argc >= 5) {
      std::set<unsigned> also;
      std::istringstream list(argc == 6 ? argv[5] : "");
      for (std::string n; std::getline(list, n, ',');) also.insert(static_cast<unsigned>(std::stoul(n)));
      std::cout << extract(moo, argv[2], static_cast<unsigned>(std::stoul(argv[4])), also);
      return 0;
    }
    std::ifstream metaFile(argv[1], std::ios::binary);
    if (!metaFile) throw std::runtime_error(std::string("cannot read ") + argv[1]);
    Metadata meta = readMetadata(slurp(metaFile));
    Tally t;
    runMoo(moo, argv[2], meta, t);
    for (const std::string& f : t.failures) std::cerr << f << '\n';
    std::cout << argv[2] << ' ' << t.passed << ' ' << t.failed << ' ' << t.refused << ' ' << t.skipped << '\n';
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "run_singlestep: " << e.what() << '\n';
    return 1;
  }
}
