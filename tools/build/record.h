// The records beside the outputs of a build (FILE.rec beside FILE): what
// made each object and executable, compared with what would make it now.
#pragma once

#include <filesystem>
#include <string>

namespace tolvane::build {

// The record of `output` holds exactly `text`.
bool recorded(const std::filesystem::path& output, const std::string& text);

// Removes the record before the output is made again: without one it is
// never up to date, whatever happens to the step.
void forget(const std::filesystem::path& output);

void record(const std::filesystem::path& output, const std::string& text);

}  // namespace tolvane::build
