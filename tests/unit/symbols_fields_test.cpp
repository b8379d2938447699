// Field trees: the byte order of names, the shape a declaration order
// builds, and duplicates that leave the tree alone.
#include "symbols_world.h"

namespace symtest {
namespace {

using FieldTree = SymbolWorld;

// A field record as a reused pool record may come: stale links and level.
Identifier* staleField(std::string_view name) {
  Identifier* f = newIdentifier(name, IdClass::field, nullptr);
  f->left = f;
  f->right = f;
  f->level = 7;
  return f;
}

TEST_F(FieldTree, DeclarationOrderBuildsTheTree) {
  Identifier* root = nullptr;
  Identifier* b = staleField("B");
  Identifier* a = staleField("A");
  Identifier* c = staleField("C");
  for (Identifier* f : {b, a, c}) EXPECT_TRUE(insertField(f, root));
  EXPECT_EQ(root, b);
  EXPECT_EQ(b->left, a);
  EXPECT_EQ(b->right, c);
  for (Identifier* f : {a, b, c}) EXPECT_EQ(f->level, 0);
  EXPECT_EQ(a->left, nullptr);
  EXPECT_EQ(a->right, nullptr);
  EXPECT_EQ(c->left, nullptr);
  EXPECT_EQ(c->right, nullptr);
  EXPECT_EQ(anyMessage, false);

  Identifier* again = staleField("B");
  EXPECT_FALSE(insertField(again, root));
  EXPECT_EQ(errorCount, 1);
  EXPECT_NE(output().find("Syntax error(4): (B)"), std::string::npos);
  EXPECT_EQ(root, b);
  EXPECT_EQ(b->left, a);
  EXPECT_EQ(b->right, c);
  EXPECT_EQ(a->left, nullptr);
  EXPECT_EQ(c->right, nullptr);
  EXPECT_EQ(findField("B", root), b);
}

TEST_F(FieldTree, NamesOrderByUnsignedBytesAndPrefixesFirst) {
  Identifier* root = nullptr;
  Identifier* abc = staleField("ABC");
  Identifier* ab = staleField("AB");
  Identifier* z = staleField("Z");
  Identifier* kana = staleField("\x82\xa0");  // あ: its first byte is above every letter
  Identifier* abcd = staleField("ABCD");
  for (Identifier* f : {abc, ab, z, kana, abcd}) insertField(f, root);
  EXPECT_EQ(root, abc);
  EXPECT_EQ(abc->left, ab);
  EXPECT_EQ(abc->right, z);
  EXPECT_EQ(z->right, kana);
  EXPECT_EQ(z->left, abcd);
  for (Identifier* f : {abc, ab, z, kana, abcd}) EXPECT_EQ(findField(f->name->view(), root), f);
  EXPECT_EQ(findField("A", root), nullptr);
  EXPECT_EQ(findField("ABCDE", root), nullptr);
  EXPECT_EQ(findField("B", nullptr), nullptr);
  EXPECT_EQ(anyMessage, false);
  // Fields are not in the hash table.
  EXPECT_EQ(lookupIdentifier("ABC", syntaxError), nullptr);
}

}  // namespace
}  // namespace symtest
