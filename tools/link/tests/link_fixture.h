// Shared helpers of the linker tests: NASM-assembled objects in a scratch
// directory, in-process links, and a reader for the MZ files they produce.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "link_error.h"
#include "linker.h"
#include "process.h"

namespace tlink::test {

struct Mz {
  std::vector<std::uint8_t> bytes;

  std::uint16_t word(std::size_t at) const { return static_cast<std::uint16_t>(bytes.at(at) | (bytes.at(at + 1) << 8)); }
  std::uint16_t header(int field) const { return word(2 * field); }  // field number of the MZ header
  std::uint16_t relocationCount() const { return header(3); }
  std::uint16_t minAlloc() const { return header(5); }
  std::uint16_t ss() const { return header(7); }
  std::uint16_t sp() const { return header(8); }
  std::uint16_t ip() const { return header(10); }
  std::uint16_t cs() const { return header(11); }
  std::size_t imageStart() const { return header(4) * 16u; }
  std::size_t imageSize() const { return bytes.size() - imageStart(); }
  std::uint8_t imageByte(std::size_t at) const { return bytes.at(imageStart() + at); }
  std::uint16_t imageWord(std::size_t at) const { return word(imageStart() + at); }
  // Relocation entries as linear addresses in the image.
  std::vector<std::uint32_t> relocations() const {
    std::vector<std::uint32_t> r;
    for (std::size_t i = 0, at = header(12); i < relocationCount(); ++i, at += 4)
      r.push_back(word(at + 2) * 16u + word(at));
    return r;
  }
};

class LinkTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;

  // Assembles NASM source into NAME.obj and returns its path.
  std::string nasm(const std::string& name, const std::string& source) {
    dir.write(name + ".asm", source);
    auto r = testsupport::runProgram({"/usr/bin/nasm", "-f", "obj", "-o", dir.file(name + ".obj"),
                                      dir.file(name + ".asm")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return dir.file(name + ".obj");
  }
  // Builds a library with tolvane-lib and returns its path.
  std::string library(const std::string& name, const std::vector<std::string>& objects) {
    std::vector<std::string> argv{testsupport::binFile("tolvane-lib"), dir.file(name + ".lib")};
    argv.insert(argv.end(), objects.begin(), objects.end());
    auto r = testsupport::runProgram(argv);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return dir.file(name + ".lib");
  }
  Mz link(const std::vector<std::string>& files, std::string* map = nullptr) {
    try {
      LinkResult r = linkProgram(files, map != nullptr);
      if (map) *map = r.map;
      return Mz{r.exe};
    } catch (const LinkError& e) {
      ADD_FAILURE() << "link failed: " << e.message;
      return Mz{};
    }
  }
  std::string linkError(const std::vector<std::string>& files) {
    try {
      linkProgram(files);
    } catch (const LinkError& e) {
      return e.message;
    }
    ADD_FAILURE() << "link succeeded";
    return "";
  }
};

}  // namespace tlink::test
