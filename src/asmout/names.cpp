#include "asmout/names.h"

#include <string_view>

#include "asmout/framework.h"
#include "asmout/labels.h"
#include "records/identifier.h"
#include "scanner/symbols.h"

namespace tolvane {

AsmNameText assemblerNameText(Identifier* ident) {
  ident->used = true;
  return unmarkedAssemblerNameText(ident);
}

AsmNameText unmarkedAssemblerNameText(const Identifier* ident) {
  std::string_view name = ident->name != nullptr ? ident->name->view() : std::string_view();
  // The cut looks at no byte past the limit: one more byte is enough of the name.
  char text[asmNameLimit + 1];
  std::size_t n = 0;
  if (ident->level > 1) {
    LabelText label = labelText(ident->labelNo);
    n = std::string_view(label).copy(text, label.size);
  }
  text[n++] = '_';
  n += name.copy(text + n, sizeof text - n);
  std::string_view whole(text, n);
  return AsmNameText(whole.substr(0, wholeCharactersLength(whole, asmNameLimit)));
}

std::string assemblerName(Identifier* ident) { return std::string(assemblerNameText(ident)); }

std::string globalAliasName(const Identifier* ident) {
  std::string whole = std::string(moduleName.view()) + "@" + std::string(ident->name->view());
  return whole.substr(0, wholeCharactersLength(whole, asmNameLimit));
}

}  // namespace tolvane
