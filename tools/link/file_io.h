// Whole-file reading and writing for the linker and the librarian.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tlink {

// Reads a file; a file that cannot be read ends the link with its name.
std::vector<std::uint8_t> readWholeFile(const std::string& path);

// Writes the bytes to a temporary file beside `path` and renames it into
// place, so that a failed write never leaves a partial file behind.
void writeWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Whether `output` is one of the `inputs` (the same file, by whatever path).
bool isAnInput(const std::string& output, const std::vector<std::string>& inputs);

}  // namespace tlink
