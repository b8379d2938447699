// The own core against the 8086 single-step suite (SingleStepTests/8086,
// version 1, in its MOO form): each test gives the registers and the memory
// bytes before one instruction and those after it; the core runs the
// instruction on a machine holding only those bytes, and must leave the
// same registers and memory, with the flags the 8086 leaves undefined
// masked out as the suite's metadata lists them per opcode.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace dosrun::singlestep {

// The flags to compare, by file name of the suite ("00", "80.1", ...);
// files of the 8087's escapes, which the suite made without one, are kept
// apart: this machine has an 8087.
struct Metadata {
  std::map<std::string, std::uint16_t> flagsMask;
  std::map<std::string, bool> fpu;
};

// Reads metadata.json of the suite; throws std::runtime_error when it is
// not what the suite holds.
Metadata readMetadata(std::string_view json);

struct Tally {
  std::uint64_t passed = 0;
  std::uint64_t failed = 0;
  std::uint64_t refused = 0;  // the decoder's invalid opcode: forms the runner does not run
  std::uint64_t skipped = 0;  // the 8087's escapes
  std::vector<std::string> failures;  // the first few, each with what differs
};

// Runs the tests of one MOO stream: the tests of file `name` ("80.1"), or,
// where the stream names its files in FILE chunks (a sample made by
// extract), of each file so named.
void runMoo(std::string_view moo, const std::string& name, const Metadata& meta, Tally& tally);

// A MOO stream of every `stride`-th test of `moo` (file `name`) and of the
// tests numbered in `also` (from 0), preceded by a FILE chunk with the name,
// without the bus cycles, queue and hash.
std::string extract(std::string_view moo, const std::string& name, unsigned stride, const std::set<unsigned>& also);

}  // namespace dosrun::singlestep
