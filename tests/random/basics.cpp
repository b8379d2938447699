// The two-spelling text, the random source and the avoidable fault patterns.
#include <array>

#include "randprog.h"

namespace randprog {

Twin same(const std::string& text) { return {text, text}; }
Twin operator+(const Twin& a, const Twin& b) { return {a.tv + b.tv, a.fp + b.fp}; }
Twin operator+(const Twin& a, const std::string& b) { return {a.tv + b, a.fp + b}; }
Twin operator+(const std::string& a, const Twin& b) { return {a + b.tv, a + b.fp}; }
Twin paren(const Twin& t) { return "(" + t + ")"; }
Twin absOf(const Twin& e) { return {"abs(" + e.tv + ")", "abs(integer(" + e.fp + "))"}; }
Twin residueOf(const Twin& e, const Twin& n) { return absOf(paren(e) + " mod " + n); }

std::string brokenLines(const std::string& text) {
  constexpr std::size_t width = 160;
  std::string out;
  std::size_t column = 0, lastBlank = std::string::npos;
  bool quoted = false;
  for (char c : text) {
    out += c;
    if (c == '\n') {
      column = 0, lastBlank = std::string::npos, quoted = false;
      continue;
    }
    ++column;
    if (c == '\'') quoted = !quoted;
    if (c == ' ' && !quoted) lastBlank = out.size() - 1;
    if (column > width && lastBlank != std::string::npos) {
      out[lastBlank] = '\n';
      column = out.size() - lastBlank - 1;
      lastBlank = std::string::npos;
    }
  }
  return out;
}

namespace {

std::uint64_t state = 1;
std::set<Pattern> avoidedPatterns;
std::set<Pattern> notedPatternSet;

constexpr std::array<const char*, static_cast<int>(Pattern::Count)> patternNames{
    "condvalue", "bigdisp", "nestedparam", "longstrarg"};

}  // namespace

bool avoided(Pattern p) { return avoidedPatterns.count(p) != 0; }
void notePattern(Pattern p) { notedPatternSet.insert(p); }

std::string notedPatterns() {
  std::string s;
  for (Pattern p : notedPatternSet) s += std::string(patternName(p)) + "\n";
  return s;
}
const char* patternName(Pattern p) { return patternNames[static_cast<int>(p)]; }

bool patternByName(const std::string& name, Pattern& p) {
  for (int i = 0; i < static_cast<int>(Pattern::Count); ++i)
    if (name == patternNames[i]) {
      p = static_cast<Pattern>(i);
      avoidedPatterns.insert(p);
      return true;
    }
  return false;
}

// splitmix64: small, fast and the same everywhere.
void seedRandom(std::uint64_t seed) { state = seed * 0x9E3779B97F4A7C15ULL + 1; }

static std::uint64_t next() {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

int pick(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
int between(int lo, int hi) { return lo + pick(hi - lo + 1); }
bool chance(int percent) { return pick(100) < percent; }

}  // namespace randprog
