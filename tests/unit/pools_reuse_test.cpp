// Pool reuse: the counters, the free-list order, the stale contents a
// reused record keeps, the fields an allocation resets, record types that
// take their fields along, wrapping counters and an exhausted heap; the
// spare memory of released texts, and its poisoning under AddressSanitizer.
#include <sys/resource.h>

#include <cstdlib>
#include <map>
#include <string>

#include "records/caseinfo.h"
#include "records/constant.h"
#include "records/evaltree.h"
#include "records/held_texts.h"
#include "records/structure.h"
#include "symbols_world.h"

namespace symtest {
namespace {

using Pools = SymbolWorld;

void expectCounts(PoolKind kind, int n, int max, int total) {
  const PoolCounters& c = poolStats(kind);
  EXPECT_EQ(c.n, n);
  EXPECT_EQ(c.max, max);
  EXPECT_EQ(c.total, total);
}

TEST_F(Pools, FreedRecordsAreReusedLastFreedFirst) {
  EvalTree* a = allocEvalTree();
  EvalTree* b = allocEvalTree();
  EvalTree* c = allocEvalTree();
  disposeEvalTree(a);
  disposeEvalTree(b);
  disposeEvalTree(c);
  EXPECT_EQ(allocEvalTree(), c);
  expectCounts(PoolKind::evalTree, 1, 3, 4);
  EXPECT_EQ(allocEvalTree(), b);
  EXPECT_EQ(allocEvalTree(), a);
  EXPECT_NE(allocEvalTree(), a);
  expectCounts(PoolKind::evalTree, 4, 4, 7);
}

TEST_F(Pools, EveryKindKeepsItsOwnCounters) {
  disposeArgsLink(allocArgsLink());
  allocArgsLink();
  allocWithLink();
  disposeCaseInformation(allocCaseInformation());
  allocCaseLink();
  allocCaseLink();
  disposeIdentifier(allocIdentifier());
  disposeConstant(allocConstant());
  expectCounts(PoolKind::argsLink, 1, 1, 2);
  expectCounts(PoolKind::withLink, 1, 1, 1);
  expectCounts(PoolKind::caseInformation, 0, 1, 1);
  expectCounts(PoolKind::caseLink, 2, 2, 2);
  expectCounts(PoolKind::identifier, 0, 1, 1);
  expectCounts(PoolKind::constant, 0, 1, 1);
  expectCounts(PoolKind::evalTree, 0, 0, 0);
  expectCounts(PoolKind::structure, 0, 0, 0);
  // Routine links are uncounted.
  const auto before = poolCounters;
  disposeRoutineLink(allocRoutineLink());
  expectCounts(PoolKind::identifier, 0, 1, 1);
  for (int k = 0; k < poolKindCount; ++k) {
    EXPECT_EQ(poolCounters[k].n, before[k].n) << k;
    EXPECT_EQ(poolCounters[k].max, before[k].max) << k;
    EXPECT_EQ(poolCounters[k].total, before[k].total) << k;
  }
}

TEST_F(Pools, ReusedConstantGetsDataLabelResetOnly) {
  Constant* c = allocConstant();
  EXPECT_EQ(c->dataLabel, -1);
  ConstantText* text = holdText<ConstantText>("3.5");
  c->text = text;
  c->ordinal = 42;
  c->dataLabel = 17;
  disposeConstant(c);
  Constant* again = allocConstant();
  ASSERT_EQ(again, c);
  EXPECT_EQ(again->dataLabel, -1);
  EXPECT_EQ(again->text, text);
  EXPECT_EQ(again->ordinal, 42);
}

TEST_F(Pools, ReusedStructureIsLinkedWithFlagsClearedAndStaleShape) {
  Structure* first = allocStructure();
  EXPECT_EQ(scopeTypes, first);
  first->form = Form::array;
  first->size = 12;
  first->align = 2;
  first->packed = true;
  first->huge = true;
  scopeTypes = nullptr;  // as if its scope had released it
  disposeStructure(first);

  Structure* keep = allocStructure();
  ASSERT_EQ(keep, first);
  EXPECT_EQ(scopeTypes, keep);
  EXPECT_EQ(keep->scopeNext, nullptr);
  EXPECT_FALSE(keep->packed);
  EXPECT_FALSE(keep->huge);
  EXPECT_EQ(keep->form, Form::array);
  EXPECT_EQ(keep->size, 12);
  EXPECT_EQ(keep->align, 2);
  Structure* second = allocStructure();
  EXPECT_EQ(scopeTypes, second);
  EXPECT_EQ(second->scopeNext, keep);
}

TEST_F(Pools, ReleasingARecordTypeReleasesItsWholeFieldTree) {
  Structure* record = allocStructure();
  record->form = Form::record;
  record->fields = nullptr;
  for (std::string_view name : {"M", "D", "T", "A", "F", "W"}) {
    insertField(newIdentifier(name, IdClass::field, nullptr), record->fields);
  }
  ASSERT_EQ(poolStats(PoolKind::identifier).n, 6);
  disposeStructure(record);
  expectCounts(PoolKind::identifier, 0, 6, 6);
  expectCounts(PoolKind::structure, 0, 1, 1);

  // Any other form releases nothing else, even with a stale fields pointer.
  Identifier* field = newIdentifier("X", IdClass::field, nullptr);
  field->left = field->right = nullptr;
  Structure* array = allocStructure();
  array->form = Form::array;
  array->fields = field;
  disposeStructure(array);
  EXPECT_EQ(poolStats(PoolKind::identifier).n, 1);
  EXPECT_EQ(field->name->view(), "X");
}

// The fields go left subtree, right subtree, then the node: for the tree
// M(D(A, F), T(-, W)) the releases are A F D W T M, so the free list hands
// them out again as M T W D F A.
TEST_F(Pools, FieldTreeIsReleasedLeftRightThenNode) {
  Structure* record = allocStructure();
  record->form = Form::record;
  record->fields = nullptr;
  std::map<std::string, Identifier*> fields;
  for (std::string name : {"M", "D", "T", "A", "F", "W"}) {
    fields[name] = newIdentifier(name, IdClass::field, nullptr);
    insertField(fields[name], record->fields);
  }
  disposeStructure(record);
  for (std::string name : {"M", "T", "W", "D", "F", "A"}) EXPECT_EQ(allocIdentifier(), fields[name]) << name;
}

TEST_F(Pools, CountersWrapAt16Bits) {
  Identifier* one = allocIdentifier();
  for (int i = 0; i < 40000; ++i) {
    disposeIdentifier(one);
    one = allocIdentifier();
  }
  expectCounts(PoolKind::identifier, 1, 1, static_cast<std::int16_t>(40001));
  EXPECT_LT(poolStats(PoolKind::identifier).total, 0);
}

// A text takes a block of its own length; a released block serves the next
// text of the same block size, which holds only what it was made from.
TEST_F(Pools, ReleasedTextMemoryServesTheNextTextOfItsSize) {
  ConstantText* longText = holdText<ConstantText>(std::string(300, 'x'));
  EXPECT_EQ(longText->view(), std::string(255, 'x')) << "cut to the capacity";
  ConstantText* nil = holdText<ConstantText>("nil");
  EXPECT_GE(reinterpret_cast<char*>(nil) - reinterpret_cast<char*>(longText), 257);
  EXPECT_LE(reinterpret_cast<char*>(nil) - reinterpret_cast<char*>(longText), 264);
  releaseText(longText);
  ConstantText* other = holdText<ConstantText>("nul");
  EXPECT_NE(other, longText) << "a short text does not take a long one's block";
  ConstantText* again = holdText<ConstantText>(std::string(255, 'z'));
  EXPECT_EQ(again, longText);
  EXPECT_EQ(again->view(), std::string(255, 'z'));
  ConstantText* second = holdText<ConstantText>(*nil);
  EXPECT_NE(second, nil);
  EXPECT_EQ(second->view(), "nil");
  releaseText(second);
  releaseText(nil);
  releaseText(other);
  releaseText(again);

  Identifier* a = newIdentifier("LONGNAMEOFTHIRTYONECHARACTERSXY", IdClass::variable, nullptr);
  IdentName* name = a->name;
  releaseIdentifier(a);
  Identifier* b = newIdentifier("B", IdClass::variable, nullptr);
  EXPECT_NE(b->name, name);
  EXPECT_EQ(b->name->view(), "B");
  Identifier* c = newIdentifier("ANOTHERNAMEOFTHIRTYONELETTERSXY", IdClass::variable, nullptr);
  EXPECT_EQ(c->name, name);
  EXPECT_EQ(c->name->view(), "ANOTHERNAMEOFTHIRTYONELETTERSXY");
}

#if defined(__SANITIZE_ADDRESS__)
#define ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ADDRESS_SANITIZER 1
#endif
#endif
#ifndef ADDRESS_SANITIZER
#define ADDRESS_SANITIZER 0
#endif

// Allocates identifiers under a small address-space limit until the heap
// gives out, and ends the process with the run's exit code.
[[noreturn]] void exhaustTheHeap() {
  rlimit limit{128u << 20, 128u << 20};
  setrlimit(RLIMIT_AS, &limit);
  try {
    for (;;) allocIdentifier();
  } catch (const ProgramStop& stop) {
    std::_Exit(stop.exitCode);
  }
}

TEST(PoolHeap, ExhaustedHeapIsRunTimeError203) {
  if (ADDRESS_SANITIZER) GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(exhaustTheHeap(), ::testing::ExitedWithCode(203), "^Run time error 203 at 0000:0000\r\n$");
}

// The spare memory and the bytes past a text's end are poisoned: reading a
// released text or past the end of one is reported as surely as a read of
// freed memory would be.
TEST(HeldTexts, ReadingAReleasedTextIsCaughtUnderAddressSanitizer) {
  if (!ADDRESS_SANITIZER) GTEST_SKIP() << "only the sanitizer build catches it";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        IdentName* text = holdText<IdentName>("GONE");
        releaseText(text);
        volatile char first = (*text)[0];
        (void)first;
      },
      "use-after-poison");
  EXPECT_DEATH(
      {
        IdentName* text = holdText<IdentName>("GON");
        volatile char past = (*text)[3];
        (void)past;
      },
      "use-after-poison");
}

}  // namespace
}  // namespace symtest
