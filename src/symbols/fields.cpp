#include "diagnostics/report.h"
#include "symbols/names.h"
#include "symbols/symtab.h"

namespace tolvane {

// Field trees order names byte by byte as unsigned values, a prefix before
// the longer name: exactly the order of std::string_view::compare.
bool insertField(Identifier* field, Identifier*& root) {
  std::string_view name = nameOf(field);
  Identifier** link = &root;
  while (*link != nullptr) {
    int order = name.compare(nameOf(*link));
    if (order == 0) {
      errorWithText(4, name, syntaxError);
      return false;
    }
    link = order < 0 ? &(*link)->left : &(*link)->right;
  }
  field->level = 0;
  field->left = nullptr;
  field->right = nullptr;
  *link = field;
  return true;
}

Identifier* findField(std::string_view name, Identifier* root) {
  name = identKey(name);
  Identifier* node = root;
  while (node != nullptr) {
    int order = name.compare(nameOf(node));
    if (order == 0) return node;
    node = order < 0 ? node->left : node->right;
  }
  return nullptr;
}

}  // namespace tolvane
