#include <algorithm>

#include "diagnostics/report.h"
#include "hostio/counted_string.h"
#include "symbols/names.h"
#include "symbols/symtab.h"

namespace tolvane {

namespace {

// Field trees are kept balanced (AVL): a record whose fields come in name
// order would otherwise grow a list, and each insertion and search would walk
// it. The dumps walk the tree in name order, which no rotation changes.
int heightOf(const Identifier* node) { return node == nullptr ? 0 : node->treeHeight; }

void updateHeight(Identifier* node) {
  node->treeHeight = static_cast<std::uint8_t>(1 + std::max(heightOf(node->left), heightOf(node->right)));
}

using Side = Identifier* Identifier::*;

// The child on side `up` takes the node's place; the node goes down on the
// other side, taking the child's inner subtree along.
Identifier* rotate(Identifier* node, Side up, Side down) {
  Identifier* top = node->*up;
  node->*up = top->*down;
  top->*down = node;
  updateHeight(node);
  updateHeight(top);
  return top;
}

// The subtree's new root when its `heavy` side is two levels deeper than its
// other side: a child heavier on its inner side is turned outwards first.
Identifier* liftHeavySide(Identifier* node, Side heavy, Side light) {
  Identifier* child = node->*heavy;
  if (heightOf(child->*heavy) < heightOf(child->*light)) node->*heavy = rotate(child, light, heavy);
  return rotate(node, heavy, light);
}

// The subtree's new root after one of its sides grew by one level.
Identifier* rebalance(Identifier* node) {
  updateHeight(node);
  int balance = heightOf(node->left) - heightOf(node->right);
  if (balance > 1) return liftHeavySide(node, &Identifier::left, &Identifier::right);
  if (balance < -1) return liftHeavySide(node, &Identifier::right, &Identifier::left);
  return node;
}

// Field trees order names byte by byte as unsigned values, a prefix before
// the longer name (compareText).
bool insertBelow(Identifier*& link, Identifier* field, std::string_view name) {
  if (link == nullptr) {
    field->level = 0;
    field->left = nullptr;
    field->right = nullptr;
    field->treeHeight = 1;
    link = field;
    return true;
  }
  int order = compareText(name, nameOf(link));
  if (order == 0) {
    errorWithText(4, name, syntaxError);
    return false;
  }
  if (!insertBelow(order < 0 ? link->left : link->right, field, name)) return false;
  link = rebalance(link);
  return true;
}

}  // namespace

bool insertField(Identifier* field, Identifier*& root) {
  return insertBelow(root, field, nameOf(field));
}

Identifier* findField(std::string_view name, Identifier* root) {
  name = identKey(name);
  Identifier* node = root;
  while (node != nullptr) {
    int order = compareText(name, nameOf(node));
    if (order == 0) return node;
    node = order < 0 ? node->left : node->right;
  }
  return nullptr;
}

}  // namespace tolvane
