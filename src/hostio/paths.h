// Host path names as the compiler composes them.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// The directory part of a path: up to and including its last "/", or empty.
std::string directoryOf(std::string_view path);
// `name` as seen from `directory` (a directoryOf result): an absolute name
// stays as it is, a relative one is found in that directory.
std::string pathFrom(std::string_view directory, std::string_view name);

}  // namespace tolvane
