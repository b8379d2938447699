#include "record.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace tolvane::build {

namespace fs = std::filesystem;

namespace {

fs::path recordFile(const fs::path& output) { return output.string() + ".rec"; }

}  // namespace

bool recorded(const fs::path& output, const std::string& text) {
  std::ifstream in(recordFile(output), std::ios::binary);
  std::ostringstream held;
  held << in.rdbuf();
  return in && held.str() == text;
}

void forget(const fs::path& output) {
  std::error_code ec;
  fs::remove(recordFile(output), ec);
}

void record(const fs::path& output, const std::string& text) {
  std::ofstream out(recordFile(output), std::ios::binary);
  out << text;
}

}  // namespace tolvane::build
