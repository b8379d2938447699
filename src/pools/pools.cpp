#include "pools/pools.h"

#include <cstddef>
#include <new>
#include <type_traits>

#include "records/caseinfo.h"
#include "records/chunks.h"
#include "records/constant.h"
#include "records/evaltree.h"
#include "records/held_texts.h"
#include "records/identifier.h"
#include "records/structure.h"

namespace tolvane {

std::array<PoolCounters, poolKindCount> poolCounters;
Structure* scopeTypes = nullptr;

namespace {

constexpr std::size_t firstChunkRecords = 128;

std::int16_t plusOne(std::int16_t v) { return static_cast<std::int16_t>(v + 1); }
std::int16_t minusOne(std::int16_t v) { return static_cast<std::int16_t>(v - 1); }

// The heap side of a pool: records carved from chunks that live until the
// end of the compilation; release() gives every chunk back to the heap, so
// that the next compilation carves from fresh memory and the process does
// not grow with the number of compilations.
template <class T>
class RecordHeap {
  static_assert(std::is_trivially_destructible_v<T>, "a chunk goes back without destroying its records");

 public:
  T* carve() {
    if (left_ == 0) takeChunk();
    --left_;
    std::byte* at = next_;
    next_ += sizeof(T);
    return new (at) T();
  }

  void release() {
    chunks_.release();
    next_ = nullptr;
    left_ = 0;
  }

 private:
  // Out of line, so that taking a record from a free list, the path of
  // nearly every allocation, saves no registers for the heap's path.
  [[gnu::noinline]] void takeChunk() {
    std::size_t bytes = 0;
    next_ = onHeap([this, &bytes] { return chunks_.take(sizeof(T), &bytes); });
    left_ = bytes / sizeof(T);
  }

  ChunkStore chunks_{firstChunkRecords * sizeof(T)};
  std::byte* next_ = nullptr;
  std::size_t left_ = 0;
};

// A free list chained through the record's own pointer field Link, with the
// counters of its kind (none for routine links).
template <class T, T* T::*Link>
class Pool {
 public:
  explicit Pool(PoolCounters* counters) : counters_(counters) {}

  // Forgets every record, the free ones and those still in use.
  void reset() {
    free_ = nullptr;
    heap_.release();
  }

  T* take() {
    T* record = free_;
    if (record != nullptr) {
      free_ = record->*Link;
    } else {
      record = heap_.carve();
      if (counters_ != nullptr) counters_->max = plusOne(counters_->max);
    }
    if (counters_ != nullptr) {
      counters_->n = plusOne(counters_->n);
      counters_->total = plusOne(counters_->total);
    }
    return record;
  }

  void give(T* record) {
    record->*Link = free_;
    free_ = record;
    if (counters_ != nullptr) counters_->n = minusOne(counters_->n);
  }

 private:
  T* free_ = nullptr;
  RecordHeap<T> heap_;
  PoolCounters* counters_;
};

PoolCounters* countersOf(PoolKind kind) { return &poolCounters[static_cast<int>(kind)]; }

Pool<EvalTree, &EvalTree::left> evalTreePool{countersOf(PoolKind::evalTree)};
Pool<Identifier, &Identifier::next> identifierPool{countersOf(PoolKind::identifier)};
Pool<Structure, &Structure::scopeNext> structurePool{countersOf(PoolKind::structure)};
Pool<Constant, &Constant::next> constantPool{countersOf(PoolKind::constant)};
Pool<WithLink, &WithLink::next> withLinkPool{countersOf(PoolKind::withLink)};
Pool<ArgsLink, &ArgsLink::next> argsLinkPool{countersOf(PoolKind::argsLink)};
Pool<CaseInformation, &CaseInformation::next> caseInformationPool{
    countersOf(PoolKind::caseInformation)};
Pool<CaseLink, &CaseLink::next> caseLinkPool{countersOf(PoolKind::caseLink)};
Pool<RoutineLink, &RoutineLink::next> routineLinkPool{nullptr};

// A record type's fields go with it: left subtree, right subtree, then the
// field. The field owns its name, so the name goes too.
void releaseFieldTree(Identifier* field) {
  if (field == nullptr) return;
  releaseFieldTree(field->left);
  releaseFieldTree(field->right);
  releaseIdentifier(field);
}

}  // namespace

void initPools() {
  evalTreePool.reset();
  identifierPool.reset();
  structurePool.reset();
  constantPool.reset();
  withLinkPool.reset();
  argsLinkPool.reset();
  caseInformationPool.reset();
  caseLinkPool.reset();
  routineLinkPool.reset();
  poolCounters.fill(PoolCounters{});
  scopeTypes = nullptr;
  releaseHeldTexts();
}

EvalTree* allocEvalTree() { return evalTreePool.take(); }
Identifier* allocIdentifier() { return identifierPool.take(); }

Structure* allocStructure() {
  Structure* type = structurePool.take();
  type->scopeNext = scopeTypes;
  scopeTypes = type;
  type->packed = false;
  type->huge = false;
  return type;
}

Constant* allocConstant() {
  Constant* constant = constantPool.take();
  constant->dataLabel = -1;
  return constant;
}

WithLink* allocWithLink() { return withLinkPool.take(); }
ArgsLink* allocArgsLink() { return argsLinkPool.take(); }
CaseInformation* allocCaseInformation() { return caseInformationPool.take(); }
CaseLink* allocCaseLink() { return caseLinkPool.take(); }
RoutineLink* allocRoutineLink() { return routineLinkPool.take(); }

void disposeEvalTree(EvalTree* node) { evalTreePool.give(node); }
void releaseIdentifier(Identifier* ident) {
  releaseText(ident->name);
  ident->name = nullptr;
  disposeIdentifier(ident);
}

void disposeIdentifier(Identifier* ident) { identifierPool.give(ident); }

void disposeStructure(Structure* type) {
  if (type->form == Form::record) releaseFieldTree(type->fields);
  structurePool.give(type);
}

void disposeConstant(Constant* constant) { constantPool.give(constant); }
void disposeWithLink(WithLink* link) { withLinkPool.give(link); }
void disposeArgsLink(ArgsLink* link) { argsLinkPool.give(link); }
void disposeCaseInformation(CaseInformation* info) { caseInformationPool.give(info); }
void disposeCaseLink(CaseLink* link) { caseLinkPool.give(link); }
void disposeRoutineLink(RoutineLink* link) { routineLinkPool.give(link); }

void disposeConstantNode(EvalTree* node) {
  disposeConstant(node->constValue);
  disposeEvalTree(node);
}

}  // namespace tolvane
