// The two kinds of comment. Neither nests, and neither closes the other.
#include "scanner/lexer_parts.h"
#include "scanner/source.h"
#include "scanner/symbols.h"

namespace tolvane {

namespace {

// A second byte of a double-byte character never closes the comment.
void skipBraceBody() {
  while (c != '}') {
    if (charClass[static_cast<unsigned char>(c)] == CharClass::leadByte) readch();
    readch();
  }
}

void skipParenBody() {
  do {
    while (c != '*') readch();
    readch();
  } while (c != ')');
}

}  // namespace

void skipComment(CommentKind kind) {
  IncludeRequest include;
  readch();
  while (c == '$') {  // a directive, and another right after it: {$I+$R+}
    directive(include);
    readch();
  }
  eofContext = 2;
  if (kind == CommentKind::brace) skipBraceBody();
  else skipParenBody();
  eofContext = 0;
  readch();
  if (include.wanted) openNamedSource(include.name, true);
}

}  // namespace tolvane
