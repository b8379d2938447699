// The heap texts of records (identifier names, constant texts): each one is
// stored at its own length, carved from large chunks, from holdText until
// releaseText; releaseHeldTexts gives the chunks back to the heap before the
// next compilation starts, and with them every text a compilation left
// behind (a stopped run's, the constants' kept for the whole run). A
// released text's memory waits in a spare list of its size for the next
// text of that size, as the record pools keep theirs: the names and literals
// of every statement cost no heap traffic after the first high-water mark.
// Under AddressSanitizer a spare text and the bytes past a text's length are
// poisoned, so that a use after its release or past its end is still caught.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>

namespace tolvane {

// The memory of one text of n bytes (n counting its length word, at most
// largestTextBlock), and its return.
constexpr std::size_t largestTextBlock = 512;
void* carveTextBlock(std::size_t n);
void returnTextBlock(void* block, std::size_t n);

// A text of at most Capacity bytes that occupies only its length word and
// its own bytes: the bytes follow the length word in the block holdText
// carves. It is made only by holdText; its length never changes.
template <std::size_t Capacity>
class HeldText {
  static_assert(Capacity + sizeof(std::uint16_t) <= largestTextBlock, "the longest text must fit a block");

 public:
  static constexpr std::size_t capacity = Capacity;

  HeldText(const HeldText&) = delete;
  HeldText& operator=(const HeldText&) = delete;

  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  // Zero-based access; callers that follow 1-based positions subtract one.
  char operator[](std::size_t i) const { return bytes()[i]; }
  char& operator[](std::size_t i) { return bytes()[i]; }
  std::string_view view() const { return {bytes(), length_}; }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const { return view(); }  // NOLINT

  // The block a text of that many bytes occupies.
  static std::size_t blockSize(std::size_t length) { return sizeof(HeldText) + length; }

  // Builds the text over a block of blockSize(s.size()) bytes, s cut to the
  // capacity beforehand.
  static HeldText* buildAt(void* block, std::string_view s) {
    auto* text = new (block) HeldText(static_cast<std::uint16_t>(s.size()));
    s.copy(text->bytes(), s.size());
    return text;
  }

 private:
  explicit HeldText(std::uint16_t length) : length_(length) {}
  const char* bytes() const { return reinterpret_cast<const char*>(this) + sizeof(HeldText); }
  char* bytes() { return reinterpret_cast<char*>(this) + sizeof(HeldText); }

  std::uint16_t length_;
};

// A new heap text holding s, cut to the capacity of Text.
template <class Text>
Text* holdText(std::string_view s) {
  s = s.substr(0, Text::capacity);
  return Text::buildAt(carveTextBlock(Text::blockSize(s.size())), s);
}

// Frees a text made by holdText; nil is allowed.
template <class Text>
void releaseText(Text* text) {
  if (text == nullptr) return;
  returnTextBlock(text, Text::blockSize(text->size()));
}

// A deleter for std::unique_ptr of a held text.
struct TextReleaser {
  template <class Text>
  void operator()(Text* text) const {
    releaseText(text);
  }
};

// Frees every text still held, of every kind, and the spare memory.
void releaseHeldTexts();

}  // namespace tolvane
