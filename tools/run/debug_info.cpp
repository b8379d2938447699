#include "debug_info.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace dosrun {

namespace {

// The publics of the map listing tolvane-link -m wrote beside the program
// (PROG.map or PROG.MAP): the rows "SSSS:OOOO  NAME" after "Publics by
// Value". Nothing when there is none.
std::optional<lines::LineTable> mapPublics(const std::string& program) {
  std::filesystem::path p(program);
  for (const char* ext : {".map", ".MAP"}) {
    std::ifstream in(std::filesystem::path(p).replace_extension(ext));
    if (!in) continue;
    lines::LineTable t;
    bool publics = false;
    for (std::string line; std::getline(in, line);) {
      if (line.find("Publics by Value") != std::string::npos) {
        publics = true;
        continue;
      }
      unsigned seg, off;
      char name[256];
      if (publics && std::sscanf(line.c_str(), " %4x:%4x %255s", &seg, &off, name) == 3)
        t.publics.push_back({{static_cast<std::uint16_t>(seg), static_cast<std::uint16_t>(off)}, name});
    }
    if (t.publics.empty()) continue;
    std::stable_sort(t.publics.begin(), t.publics.end(),
                     [](const lines::Public& a, const lines::Public& b) { return a.at.linear() < b.at.linear(); });
    return t;
  }
  return std::nullopt;
}

}  // namespace

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::optional<std::filesystem::path> findFile(const SearchDirs& dirs, const std::string& name) {
  std::string want = lower(name);
  for (const std::filesystem::path& dir : dirs) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir.empty() ? "." : dir, ec))
      if (lower(entry.path().filename().string()) == want) return entry.path();
  }
  return std::nullopt;
}

DebugInfo readDebugInfo(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  DebugInfo d;
  d.table = lines::decode(bytes);
  if (!d.table) d.table = mapPublics(path);
  return d;
}

namespace {

// `at` relative to the load image, or nothing outside it.
std::optional<std::uint32_t> imageOffset(const DebugInfo& d, std::uint32_t at) {
  if (!d.table || at < d.imageBase) return std::nullopt;
  return at - d.imageBase;
}

}  // namespace

const lines::Routine* routineAtLinear(const DebugInfo& d, std::uint32_t at) {
  std::optional<std::uint32_t> off = imageOffset(d, at);
  return off ? lines::routineAt(*d.table, *off) : nullptr;
}

const lines::Public* publicAtLinear(const DebugInfo& d, std::uint32_t at) {
  std::optional<std::uint32_t> off = imageOffset(d, at);
  if (!off) return nullptr;
  const auto& publics = d.table->publics;  // by address
  auto after = std::upper_bound(publics.begin(), publics.end(), *off,
                                [](std::uint32_t v, const lines::Public& p) { return v < p.at.linear(); });
  return after == publics.begin() ? nullptr : &*(after - 1);
}

const lines::Line* lineAtLinear(const DebugInfo& d, std::uint32_t at) {
  std::optional<std::uint32_t> off = imageOffset(d, at);
  if (!off || !lines::routineAt(*d.table, *off)) return nullptr;
  return lines::lineAt(*d.table, *off);
}

std::string sourceName(const std::string& label) {
  std::string s = label;
  if (!s.empty() && s[0] == '_') s.erase(0, 1);
  std::size_t digits = 0;
  while (digits < s.size() && s[digits] >= '0' && s[digits] <= '9') ++digits;
  if (digits > 0 && digits + 1 < s.size() && s[digits] == '_') s.erase(0, digits + 1);
  return s;
}

std::string lineName(const DebugInfo& d, const lines::Line& l) {
  std::string file = l.file < d.table->files.size() ? d.table->files[l.file] : "?";
  return file + ":" + std::to_string(l.line);
}

std::uint32_t linearOf(const DebugInfo& d, const lines::Address& a) { return d.imageBase + a.linear(); }

}  // namespace dosrun
