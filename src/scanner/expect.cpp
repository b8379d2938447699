// The routines with which parsers require a symbol.
#include "diagnostics/report.h"
#include "scanner/lexer.h"
#include "scanner/symbols.h"

namespace tolvane {

bool missingSym(Sym s) {
  if (sym != s) return true;
  getsym();
  return false;
}

void expectSym(Sym s, int severity) {
  if (sym == s) {
    getsym();
  } else if (s == Sym::eqSym && sym == Sym::becomesSym) {
    error(1, syntaxError);  // ":=" taken as "="
    getsym();
  } else if (s == Sym::becomesSym && sym == Sym::eqSym) {
    error(2, syntaxError);  // "=" taken as ":="
    getsym();
  } else if (s == Sym::eqSym) {
    errorExpected("=", severity);
  } else if (s == Sym::becomesSym) {
    errorExpected("\":=\"", severity);
  } else {
    errorExpected(symNames[code(s)], severity);
  }
}

void expectIdent(int severity) {
  if (sym != Sym::identSym) errorExpected("identifier", severity);
}

}  // namespace tolvane
