// Record types: fixed field sections and variant parts, nested to any depth,
// all fields in the one field tree of the record.
#include <algorithm>
#include <deque>

#include "asmout/data.h"
#include "declarations/sections.h"
#include "diagnostics/nesting.h"
#include "diagnostics/report.h"
#include "expressions/constant_parse.h"
#include "pools/pools.h"
#include "records/constant.h"
#include "scanner/lexer.h"
#include "symbols/names.h"
#include "symbols/symtab.h"
#include "symbols/types.h"

namespace tolvane {

namespace {

struct RecordContext {
  Structure* record;
  bool allowForward;
};

constexpr long maxRecordSize = 32767;

// Every variant part and label ever made; they are never released, and a
// stop in the middle of a record leaves none of them unreachable.
std::deque<VariantPart> allVariantParts;
std::deque<VariantLabel> allVariantLabels;

// An offset or size inside a record; beyond the 16-bit range the record is
// too large (an alignment that passed the range shows as a negative offset).
std::int16_t checkedOffset(long offset) {
  if (offset < 0 || offset > maxRecordSize) error(19, fatal);
  return static_cast<std::int16_t>(offset);
}

void raiseAlign(Structure* record, const Structure* t) {
  record->align = std::max(record->align, t->align);
}

// A new field in the record's tree; a duplicate is reported there and
// released here. Answers the field, or nil for a duplicate.
Identifier* addField(Structure* record, std::string_view name, Structure* type, std::int16_t offset) {
  Identifier* f = newIdentifier(name, IdClass::field, type);
  f->offset = offset;
  if (insertField(f, record->fields)) return f;
  releaseIdentifier(f);
  return nullptr;
}

// One group "a, b: T"; answers the offset after it.
std::int16_t fieldGroup(const RecordContext& r, std::int16_t offset) {
  Identifier* first = nullptr;
  Identifier* last = nullptr;
  do {
    expectIdent(fatal);
    CountedString<IdentName::capacity> name(id);
    getsym();
    Identifier* f = addField(r.record, name, nullptr, 0);
    if (f == nullptr) continue;
    f->next = nullptr;
    (first == nullptr ? first : last->next) = f;
    last = f;
  } while (!missingSym(Sym::commaSym));
  expectSym(Sym::colonSym, fatal);
  Structure* t = elementType(r.allowForward);
  raiseAlign(r.record, t);
  alignCounter(t, false, offset);
  for (Identifier* f = first; f != nullptr; f = f->next) {
    f->type = t;
    f->offset = offset;
    offset = checkedOffset(long{offset} + t->size);
  }
  return offset;
}

// After a ";" of a list: answers whether another entry follows.
bool anotherEntry() {
  if (sym != Sym::semicolonSym) return false;
  getsym();
  return sym != Sym::caseSym && sym != Sym::endSym;
}

std::int16_t fieldList(const RecordContext& r, std::int16_t start, VariantPart*& variants);

// The tag field or tag type after CASE; answers the offset after the tag.
Structure* variantTag(const RecordContext& r, std::int16_t& offset) {
  getsym();
  expectIdent(fatal);
  CountedString<IdentName::capacity> name(id);
  getsym();
  if (sym != Sym::colonSym) return lookupTypeName(name);
  getsym();
  expectIdent(fatal);
  Structure* tag = lookupTypeName(id);
  raiseAlign(r.record, tag);
  alignCounter(tag, false, offset);
  addField(r.record, name, tag, offset);
  offset = checkedOffset(long{offset} + tag->size);
  getsym();
  return tag;
}

void insertLabel(VariantPart* part, VariantLabel* label) {
  VariantLabel** link = &part->labels;
  while (*link != nullptr && (*link)->labelValue < label->labelValue) link = &(*link)->next;
  if (*link != nullptr && (*link)->labelValue == label->labelValue) error(35, fatal);
  label->next = *link;
  *link = label;
}

// The labels of one variant, in the order written.
VariantLabel* variantLabels(const VariantPart* part) {
  VariantLabel* first = nullptr;
  VariantLabel* last = nullptr;
  do {
    std::int16_t value = 0;
    Structure* type = parseOrdinalConstant(value);
    if (!compatible(type, part->tagType)) errorWithTypes(34, type, part->tagType, fatal);
    VariantLabel* label = &allVariantLabels.emplace_back(VariantLabel{value, 0, nullptr, nullptr});
    (first == nullptr ? first : last->next) = label;
    last = label;
  } while (!missingSym(Sym::commaSym));
  return first;
}

// One variant "labels: (fields)"; answers its end offset.
std::int16_t variant(const RecordContext& r, VariantPart* part, std::int16_t offset) {
  VariantLabel* labels = variantLabels(part);
  expectSym(Sym::colonSym, fatal);
  expectSym(Sym::lParenSym, syntaxError);
  VariantPart* nested = nullptr;
  std::int16_t end = 0;
  {
    NestingLevel deeper;
    end = fieldList(r, offset, nested);
  }
  for (VariantLabel* label = labels; label != nullptr;) {
    VariantLabel* next = label->next;
    label->endOffset = end;
    label->nested = nested;
    insertLabel(part, label);
    label = next;
  }
  expectSym(Sym::rParenSym, syntaxError);
  return end;
}

// The part becomes its owner's before its variants are read.
void variantPart(const RecordContext& r, std::int16_t offset, std::int16_t& end, VariantPart*& owner) {
  Structure* tag = variantTag(r, offset);
  VariantPart* part = &allVariantParts.emplace_back(VariantPart{tag, nullptr});
  owner = part;
  expectSym(Sym::ofSym, syntaxError);
  do {
    end = std::max(end, variant(r, part, offset));
  } while (anotherEntry());
}

std::int16_t fieldList(const RecordContext& r, std::int16_t start, VariantPart*& variants) {
  std::int16_t offset = start;
  if (sym == Sym::identSym) {
    do {
      offset = fieldGroup(r, offset);
    } while (anotherEntry());
  }
  std::int16_t end = offset;
  variants = nullptr;
  if (sym == Sym::caseSym) variantPart(r, offset, end, variants);
  return checkedOffset(roundUp(end, r.record->align));
}

}  // namespace

void releaseVariantParts() {
  allVariantParts.clear();
  allVariantLabels.clear();
}

Structure* recordType(bool allowForward) {
  Structure* s = newStructure(Form::record, 0, 1);
  RecordContext r{s, allowForward};
  s->size = fieldList(r, 0, s->variants);
  return s;
}

}  // namespace tolvane
