#include "console_in.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace dosrun {

ConsoleIn::ConsoleIn(const TimeBudget& budget, bool utf8) : budget_(budget), utf8_(utf8) {}

bool ConsoleIn::read(std::optional<timespec> wait) {
  if (ended_) return false;
  pollfd p{0, POLLIN, 0};
  int ready;
  do {
    std::optional<timespec> left = wait ? wait : budget_.waitTimeout();
    ready = ::ppoll(&p, 1, left ? &*left : nullptr, nullptr);
  } while (ready < 0 && errno == EINTR);
  if (ready <= 0) return false;
  char buffer[4096];
  ssize_t n;
  do {
    n = ::read(0, buffer, sizeof buffer);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) {
    ended_ = true;
    std::string rest = utf8_ ? converter_.finish() : std::string();
    queue_ += rest;
    return !rest.empty();
  }
  std::size_t before = queue_.size();
  std::string_view got(buffer, static_cast<std::size_t>(n));
  queue_ += utf8_ ? converter_.feed(got) : std::string(got);
  // A character cut short by the read is whole with the next one: read on.
  return queue_.size() > before || read(wait);
}

bool ConsoleIn::readForDos(std::size_t count, std::string& into) {
  if (editor_) {
    if (line_.empty() && !editor_(line_)) return false;
    into = line_.substr(0, std::min(count, line_.size()));
    line_.erase(0, into.size());
    return true;
  }
  if (!fill(std::nullopt) && !ended_) return false;
  into = take(count);
  return true;
}

std::string ConsoleIn::take(std::size_t count) {
  std::string bytes = queue_.substr(0, std::min(count, queue_.size()));
  queue_.erase(0, bytes.size());
  return bytes;
}

}  // namespace dosrun
