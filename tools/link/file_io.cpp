#include "file_io.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "link_error.h"
#include "omf/host_files.h"

namespace tlink {

std::vector<std::uint8_t> readWholeFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  hostfiles::ReadResult r = hostfiles::readRegularFile(path, hostfiles::maxInputBytes, bytes);
  if (r.status == hostfiles::ReadStatus::cannotOpen) fail("cannot open " + path + ": " + std::strerror(r.error));
  if (r.status != hostfiles::ReadStatus::ok)
    fail("cannot read " + path + ": " + hostfiles::reason(r, hostfiles::maxInputBytes));
  return bytes;
}

void writeWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  int error = hostfiles::replaceFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  if (error != 0) fail("cannot write " + path + ": " + std::strerror(error));
}

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code ec, ecA, ecB;
  if (std::filesystem::equivalent(a, b, ec)) return true;
  std::filesystem::path pa = std::filesystem::weakly_canonical(a, ecA), pb = std::filesystem::weakly_canonical(b, ecB);
  return !ecA && !ecB && pa == pb;
}

// One stat of each name: an input that is there is the output when both are
// one file; only an input that is not there (nor then the output, if the
// two names lead to one place) needs its name resolved.
bool isAnInput(const std::string& output, const std::vector<std::string>& inputs) {
  struct stat out;
  bool outputThere = ::stat(output.c_str(), &out) == 0;
  for (const std::string& in : inputs) {
    struct stat st;
    if (::stat(in.c_str(), &st) != 0) {
      if (sameFile(in, output)) return true;
    } else if (outputThere && st.st_dev == out.st_dev && st.st_ino == out.st_ino) {
      return true;
    }
  }
  return false;
}

}  // namespace tlink
