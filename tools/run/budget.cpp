#include "budget.h"

#include <algorithm>

namespace dosrun {

TimeBudget::TimeBudget(std::uint64_t seconds)
    : seconds_(seconds),
      deadline_(std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<std::int64_t>(seconds))) {}

std::chrono::steady_clock::duration TimeBudget::left() const {
  return std::max(deadline_ - std::chrono::steady_clock::now(), std::chrono::steady_clock::duration::zero());
}

std::optional<timespec> TimeBudget::waitTimeout() const {
  if (seconds_ == 0) return std::nullopt;
  auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(left()).count();
  return timespec{static_cast<time_t>(nanos / 1'000'000'000), static_cast<long>(nanos % 1'000'000'000)};
}

std::string TimeBudget::exceeded(const std::string& at) const {
  return "time budget of " + std::to_string(seconds_) + " s exceeded at " + at;
}

}  // namespace dosrun
