// The nesting of the recursive-descent parsers. Every construct that can
// contain itself counts one level while it is read: type denoters, further
// indexes of an array's index list and the field lists of variants; routine
// declarations and routine headings (a procedural parameter has one);
// parentheses, prefix operators, indexes and argument lists of expressions;
// statements as they come. One counter serves them all, since together they
// use one stack: a source nested without end stops with fatal error 66 at the
// construct that goes too deep, instead of overflowing the host's stack.
#pragma once

namespace tolvane {

// Levels of nesting the parsers accept, all constructs together: far above
// what a program writes, and safe for the stack of the sanitizer build
// (whose frames are the largest).
constexpr int maxNesting = 1000;
constexpr int nestingTooDeep = 66;  // message number

extern int nestingDepth;

// One level for the lifetime of the object; a fatal stop unwinds it too.
class NestingLevel {
 public:
  NestingLevel();
  ~NestingLevel() { --nestingDepth; }
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;
};

}  // namespace tolvane
