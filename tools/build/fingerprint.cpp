#include "fingerprint.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace tolvane::build {

namespace {

constexpr std::uint64_t k1 = 0x9E3779B97F4A7C15ull, k2 = 0xC2B2AE3D27D4EB4Full;

std::uint64_t rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

// The final mix of MurmurHash3: every input bit reaches every output bit.
std::uint64_t mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 33);
}

// Eight bytes at a time, the rest padded with zeros; the length goes in
// last, so that texts which differ only in trailing zeros differ.
std::uint64_t hashBytes(std::uint64_t h, std::string_view bytes) {
  std::size_t i = 0;
  for (; i < bytes.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, std::min<std::size_t>(8, bytes.size() - i));
    h = rotl(h ^ (word * k1), 31) * k2;
  }
  return mix(h ^ bytes.size());
}

class Fingerprints {
 public:
  explicit Fingerprints(const Project& project)
      : project_(project), values_(project.modules.size()), state_(project.modules.size(), unseen) {}

  std::vector<std::uint64_t> all() {
    for (std::size_t m = 0; m < values_.size(); ++m) of(m);
    return std::move(values_);
  }

 private:
  // Interfaces that use each other (which the compiler refuses) take
  // nothing of the unit whose fingerprint is being made.
  std::uint64_t of(std::size_t m) {
    if (state_[m] == done) return values_[m];
    if (state_[m] == making) return 0;
    state_[m] = making;
    const Module& module = project_.modules[m];
    std::uint64_t h = hashBytes(k1, module.interfaceText);
    for (std::size_t used : module.interfaceUses) {
      std::uint64_t u = of(used);
      h = hashBytes(h, std::string_view(reinterpret_cast<const char*>(&u), sizeof u));
    }
    state_[m] = done;
    return values_[m] = h;
  }

  enum State { unseen, making, done };
  const Project& project_;
  std::vector<std::uint64_t> values_;
  std::vector<State> state_;
};

}  // namespace

std::vector<std::uint64_t> interfaceFingerprints(const Project& project) { return Fingerprints(project).all(); }

}  // namespace tolvane::build
