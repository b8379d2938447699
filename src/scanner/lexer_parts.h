// The pieces of getsym that live in their own files: constants, comments.
#pragma once

#include <string>

namespace tolvane {

enum class CommentKind { brace, paren };

// Each is entered with c the character after the one that started it.
void readDecimalNumber();  // c is the first digit
void readHexNumber();      // c is the "$"
void readStringConstant(); // c is the opening quote
// c is the "{" or the "*" of "(*"; leaves c after the comment. Directives in
// the comment take effect, and an include file is opened at its end.
void skipComment(CommentKind kind);

// An include file named by a directive, opened once its comment is skipped.
struct IncludeRequest {
  bool wanted = false;
  std::string name;
};
// c is the "$" that starts a directive; leaves c at its last character.
void directive(IncludeRequest& include);

}  // namespace tolvane
