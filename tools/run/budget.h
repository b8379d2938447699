// The run's time budget: a deadline on the host's steady clock that holds
// for the emulation and for every wait of the runner on the program's behalf
// (a read of a silent standard input included).
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace dosrun {

class TimeBudget {
 public:
  explicit TimeBudget(std::uint64_t seconds);  // 0: no budget

  // What a wait is given: the time left (zero once it has passed), none for no limit.
  std::optional<timespec> waitTimeout() const;
  // "time budget of 2 s exceeded at 0104:0100"
  std::string exceeded(const std::string& at) const;

 private:
  std::chrono::steady_clock::duration left() const;

  std::uint64_t seconds_;
  std::chrono::steady_clock::time_point deadline_;
};

}  // namespace dosrun
