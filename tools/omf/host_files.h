// Whole files of the host as tolvane-asm, tolvane-link and tolvane-lib read
// and write them: inputs that are regular files of a bounded size, and
// outputs that replace their file in one step, never through a link.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hostfiles {

// The most bytes an input file named on the command line may hold: far more
// than any source, object or library of a DOS program, and little enough
// that reading one cannot exhaust the host's memory.
constexpr std::size_t maxInputBytes = std::size_t{64} << 20;

enum class ReadStatus : std::uint8_t { ok, cannotOpen, notRegular, tooLarge, readError };

struct ReadResult {
  ReadStatus status = ReadStatus::ok;
  int error = 0;  // errno of a failed open or read
};

// Reads the whole file at path into bytes, if it is a regular file (after
// symbolic links) of at most maxBytes bytes. A FIFO or a device is refused
// without waiting for it or reading from it. Bytes is std::string or
// std::vector<std::uint8_t>.
template <typename Bytes>
ReadResult readRegularFile(const std::string& path, std::size_t maxBytes, Bytes& bytes);

// Why a read failed, for a message: "not a regular file", "larger than
// 64 MiB", or the text of the error.
std::string reason(const ReadResult& r, std::size_t maxBytes);

// Writes bytes as the file at path: into a new file in path's directory,
// created exclusively under a unique name (never opening an existing file or
// following a link), then put in path's place in one step (an existing
// regular file swapped out and removed, anything else renamed over), so that
// a link at path is replaced, not followed, and a failure leaves no partial
// file; on failure the new file is removed. Answers 0 or the errno of the
// failure.
int replaceFile(const std::string& path, std::string_view bytes);

// Makes a write past the file size limit (ulimit -f) fail with EFBIG, as a
// full disk does, instead of killing the tool by SIGXFSZ with its temporary
// file left behind. Called first thing by each tool.
void failWritesPastTheSizeLimit();

}  // namespace hostfiles
