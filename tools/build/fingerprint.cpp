#include "fingerprint.h"

#include "text_hash.h"

namespace tolvane::build {

namespace {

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
    TextHash h;
    h.addValue(module.interfaceHash);
    for (std::size_t used : module.interfaceUses) h.addValue(of(used));
    state_[m] = done;
    return values_[m] = h.value();
  }

  enum State { unseen, making, done };
  const Project& project_;
  std::vector<std::uint64_t> values_;
  std::vector<State> state_;
};

}  // namespace

std::vector<std::uint64_t> interfaceFingerprints(const Project& project) { return Fingerprints(project).all(); }

}  // namespace tolvane::build
