// The instruction decoder's lengths against NASM's disassembler: every
// encoding the decoder takes for an 8086 or 8087 instruction (each opcode
// with each ModRM byte) is laid out back to back, and ndisasm must find an
// instruction of exactly the decoded length at each one's start. A prefix
// (which ndisasm may list as an instruction of its own) adds its one byte.
// Encodings of the 8086's that ndisasm lacks are shown it as ones of the
// same length (forDisassembler). WAIT (9Bh, one byte) is left out:
// ndisasm joins it to the instruction after it.
#include "instruction.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "process.h"

namespace dosrun {
namespace {

std::string hex(const std::uint8_t* b, unsigned n) {
  std::string s;
  char t[4];
  for (unsigned i = 0; i < n; ++i) {
    std::snprintf(t, sizeof t, "%02X ", b[i]);
    s += t;
  }
  return s;
}

// ndisasm's listing as offset -> bytes of the instruction there (a long
// instruction's bytes go on in lines of their own that start with '-').
std::map<std::size_t, std::size_t> disassembled(const std::string& listing) {
  std::map<std::size_t, std::size_t> lengths;
  std::istringstream in(listing);
  std::string line;
  std::size_t last = 0;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first, bytes;
    words >> first;
    if (first.empty()) continue;
    if (first[0] == '-') {
      lengths[last] += (first.size() - 1) / 2;
      continue;
    }
    words >> bytes;
    last = std::strtoul(first.c_str(), nullptr, 16);
    lengths[last] = bytes.size() / 2;
  }
  return lengths;
}

// The encoding of `op` with `modrm`, and operand bytes after them.
std::array<std::uint8_t, kMaxInstructionLength + 4> encoding(int prefix, unsigned op, unsigned modrm) {
  std::array<std::uint8_t, kMaxInstructionLength + 4> b;
  b.fill(0x90);
  unsigned i = 0;
  if (prefix >= 0) b[i++] = static_cast<std::uint8_t>(prefix);
  b[i++] = static_cast<std::uint8_t>(op);
  b[i++] = static_cast<std::uint8_t>(modrm);
  for (std::uint8_t operand : {0x02, 0x01, 0x04, 0x03}) b[i++] = operand;
  return b;
}

// The 8086's encodings that ndisasm lacks, as ones of the same length it has.
void forDisassembler(std::uint8_t* b) {
  unsigned reg = (b[1] >> 3) & 7;
  if (b[0] == 0x82) b[0] = 0x80;
  if (b[0] >= 0xD0 && b[0] <= 0xD3 && reg == 6) b[1] = static_cast<std::uint8_t>(b[1] & ~0x10);  // SETMO as SHL
}

constexpr int kPrefixes[] = {0xF0, 0xF3, 0xF2, 0x26, 0x2E, 0x36, 0x3E};

bool isPrefix(unsigned op) { return std::find(std::begin(kPrefixes), std::end(kPrefixes), op) != std::end(kPrefixes); }

TEST(Instruction, DecodedLengthsAreTheDisassemblersLengths) {
  std::string code;
  std::vector<std::size_t> starts;
  for (unsigned op = 0; op < 256; ++op) {
    if (isPrefix(op) || op == 0x9B) continue;
    for (unsigned modrm = 0; modrm < 256; ++modrm) {
      auto b = encoding(-1, op, modrm);
      Instruction in = decodeInstruction(b.data());
      if (!in.valid) continue;
      starts.push_back(code.size());
      forDisassembler(b.data());
      code.append(reinterpret_cast<const char*>(b.data()), in.length);
    }
  }
  ASSERT_GT(starts.size(), 20000u);
  testsupport::TempDir dir;
  dir.write("all.bin", code);
  testsupport::RunResult r = testsupport::runProgram({NDISASM, "-b", "16", dir.file("all.bin")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::map<std::size_t, std::size_t> lengths = disassembled(r.out);
  for (std::size_t k = 0; k < starts.size(); ++k) {
    std::size_t length = (k + 1 < starts.size() ? starts[k + 1] : code.size()) - starts[k];
    auto at = lengths.find(starts[k]);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(code.data() + starts[k]);
    ASSERT_NE(at, lengths.end()) << "no instruction starts at " << hex(bytes, static_cast<unsigned>(length));
    ASSERT_EQ(at->second, length) << hex(bytes, static_cast<unsigned>(length));
  }
}

TEST(Instruction, APrefixAddsItsByte) {
  for (int prefix : kPrefixes) {
    for (unsigned op = 0; op < 256; ++op) {
      for (unsigned modrm = 0; modrm < 256; ++modrm) {
        auto bare = encoding(-1, op, modrm);
        auto prefixed = encoding(prefix, op, modrm);
        Instruction with = decodeInstruction(prefixed.data());
        if (!with.valid) continue;
        Instruction without = decodeInstruction(bare.data());
        ASSERT_TRUE(without.valid) << hex(prefixed.data(), 4);
        ASSERT_EQ(with.length, without.length + 1u) << hex(prefixed.data(), 4);
      }
    }
  }
}

}  // namespace
}  // namespace dosrun
