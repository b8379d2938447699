// Whole-file reading and writing for the linker and the librarian.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tlink {

// Reads a file: a regular file of at most 64 MiB (hostfiles::maxInputBytes);
// any other ends the link with its name and why.
std::vector<std::uint8_t> readWholeFile(const std::string& path);

// Writes the bytes to a new file of a unique name beside `path` and renames
// it into place (hostfiles::replaceFile): a failed write never leaves a
// partial file behind, and a link at `path` is replaced, never followed.
void writeWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Whether the two names are one file, by whatever path (also when it does
// not exist yet: the same path once links and ".." are resolved).
bool sameFile(const std::string& a, const std::string& b);

// Whether `output` is one of the `inputs` (the same file, by whatever path).
bool isAnInput(const std::string& output, const std::vector<std::string>& inputs);

}  // namespace tlink
