// Counted strings: a 16-bit length and at most Capacity bytes, no terminator.
// Every text of the compiler has this form; storing past the capacity cuts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane {

// Names and keywords are short: a loop over their bytes costs less than a
// call of memcmp and the registers the caller saves around it.
inline bool sameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (a[k] != b[k]) return false;
  }
  return true;
}

// The order of std::string_view::compare (bytes as unsigned values, a
// prefix before the longer text), by the same kind of loop; only the sign
// of the answer counts.
inline int compareText(std::string_view a, std::string_view b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t k = 0; k < n; ++k) {
    if (a[k] != b[k]) return static_cast<unsigned char>(a[k]) < static_cast<unsigned char>(b[k]) ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

template <std::size_t Capacity>
class CountedString {
  static_assert(Capacity <= 0xFFFF, "the length is a 16-bit count");

 public:
  static constexpr std::size_t capacity = Capacity;

  CountedString() = default;
  CountedString(std::string_view s) { assign(s); }  // NOLINT: texts convert freely

  void assign(std::string_view s) {
    length_ = static_cast<std::uint16_t>(s.size() < Capacity ? s.size() : Capacity);
    s.copy(bytes_.data(), length_);
  }
  // Appends as much of s as fits.
  void append(std::string_view s) {
    std::size_t n = s.size();
    if (n > Capacity - length_) n = Capacity - length_;
    s.copy(bytes_.data() + length_, n);
    length_ = static_cast<std::uint16_t>(length_ + n);
  }
  // Appends one byte; answers false (and stores nothing) when full.
  bool push_back(char ch) {
    if (length_ == Capacity) return false;
    bytes_[length_++] = ch;
    return true;
  }
  void clear() { length_ = 0; }
  void resize(std::size_t n) { length_ = static_cast<std::uint16_t>(n < Capacity ? n : Capacity); }

  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  bool full() const { return length_ == Capacity; }
  // Zero-based access; callers that follow 1-based positions subtract one.
  char operator[](std::size_t i) const { return bytes_[i]; }
  char& operator[](std::size_t i) { return bytes_[i]; }
  std::string_view view() const { return {bytes_.data(), length_}; }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const { return view(); }  // NOLINT

  friend bool operator==(const CountedString& a, std::string_view b) { return a.view() == b; }

 private:
  std::uint16_t length_ = 0;
  std::array<char, Capacity> bytes_;  // past length_: not read, so left uninitialised
};

}  // namespace tolvane
