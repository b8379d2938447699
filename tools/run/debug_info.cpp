#include "debug_info.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace dosrun {

DebugInfo readDebugInfo(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  DebugInfo d;
  d.table = lines::decode(bytes);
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
