// The heap texts of records (identifier names, constant texts): each one is
// held in a list of its kind from holdText until releaseText, so that
// releaseHeldTexts can free those a compilation left behind (a stopped run's,
// the constants' kept for the whole run) before the next one starts. A
// released text's memory waits in a spare list for the next text of its
// kind, as the record pools keep theirs: the names and literals of every
// statement cost no heap traffic after the first high-water mark. Under
// AddressSanitizer a spare text is poisoned, so that a use after its release
// is still caught.
#pragma once

#include <sanitizer/asan_interface.h>

#include <memory>
#include <type_traits>
#include <utility>

namespace tolvane {

template <class Text>
class HeldTexts {
 public:
  template <class... Args>
  static Text* hold(Args&&... args) {
    Held* held = spare_;
    if (held != nullptr) {
      spare_ = held->next;
      ASAN_UNPOISON_MEMORY_REGION(&held->text, sizeof(Text));
      std::construct_at(&held->text, std::forward<Args>(args)...);
    } else {
      held = new Held{Text(std::forward<Args>(args)...), nullptr, nullptr};
    }
    held->previous = nullptr;
    held->next = first_;
    if (first_ != nullptr) first_->previous = held;
    first_ = held;
    return &held->text;
  }

  static void release(Text* text) {
    if (text == nullptr) return;
    Held* held = reinterpret_cast<Held*>(text);  // the text is the first member
    if (held->previous != nullptr) held->previous->next = held->next;
    else first_ = held->next;
    if (held->next != nullptr) held->next->previous = held->previous;
    held->next = spare_;
    spare_ = held;
    ASAN_POISON_MEMORY_REGION(&held->text, sizeof(Text));
  }

  // Frees the held texts and the spare memory.
  static void releaseAll() {
    while (first_ != nullptr) release(&first_->text);
    while (spare_ != nullptr) {
      Held* held = std::exchange(spare_, spare_->next);
      ASAN_UNPOISON_MEMORY_REGION(&held->text, sizeof(Text));
      delete held;
    }
  }

 private:
  struct Held {
    Text text;
    Held* previous;
    Held* next;
  };
  static_assert(std::is_standard_layout_v<Held>, "a text must convert to its Held and back");
  static_assert(std::is_trivially_destructible_v<Text>, "a spare text is built over without destroying it");
  inline static Held* first_ = nullptr;
  inline static Held* spare_ = nullptr;  // released, chained through next
};

// A new heap text, made from args as Text's constructor takes them.
template <class Text, class... Args>
Text* holdText(Args&&... args) {
  return HeldTexts<Text>::hold(std::forward<Args>(args)...);
}

// Frees a text made by holdText; nil is allowed.
template <class Text>
void releaseText(Text* text) {
  HeldTexts<Text>::release(text);
}

// A deleter for std::unique_ptr of a held text.
struct TextReleaser {
  template <class Text>
  void operator()(Text* text) const {
    releaseText(text);
  }
};

// Frees every text of that kind still held, and the spare memory of its kind.
template <class Text>
void releaseHeldTexts() {
  HeldTexts<Text>::releaseAll();
}

}  // namespace tolvane
