// The dictionary of a Microsoft OMF library: blocks of 512 bytes with 37
// buckets each, filled and searched by the LIB hashing scheme, so that other
// DOS linkers can read our libraries and we can read theirs.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tlink {

constexpr std::size_t dictionaryBlockSize = 512;

struct DictionaryEntry {
  std::string name;
  std::uint16_t page = 0;  // the module's page number in the library
};

// The page of the module that defines `name`, if the dictionary lists it.
// Names compare without regard to case.
std::optional<std::uint16_t> findInDictionary(std::span<const std::uint8_t> dictionary,
                                              std::uint16_t blocks, std::string_view name);

// A dictionary holding all entries, with a prime number of blocks large
// enough for them.
std::vector<std::uint8_t> buildDictionary(const std::vector<DictionaryEntry>& entries);

}  // namespace tlink
