#include "asmout/symbol_file.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "asmout/frame.h"
#include "asmout/frames.h"
#include "asmout/names.h"
#include "pools/pools.h"
#include "records/identifier.h"
#include "records/structure.h"
#include "session/session.h"
#include "symbols/symtab.h"
#include "symbols/types.h"

namespace tolvane {

namespace {

// The numbers of the types written so far that are still alive; a scope's
// types leave when it closes (their records go back to the pool).
std::unordered_map<const Structure*, int> typeNumbers;
std::vector<const Structure*> typesToWrite;
int lastTypeNumber = 0;

void put(std::string_view text) { writeBytes(symbolFile, text); }
void putWord(std::string_view text) {
  writeChar(symbolFile, ' ');
  put(text);
}
void putNumber(int n) { putWord(std::to_string(n)); }
void endLine() { writeLn(symbolFile); }

int typeNumber(const Structure* t) {
  if (t == nullptr) return 0;
  auto [at, added] = typeNumbers.try_emplace(t, lastTypeNumber + 1);
  if (added) {
    ++lastTypeNumber;
    typesToWrite.push_back(t);
  }
  return at->second;
}

std::string_view nameOf(const Identifier* ident) {
  return ident->name != nullptr ? ident->name->view() : std::string_view();
}

void scalarType(const Structure* t) {
  if (t->enumerated && t->firstConst != nullptr && t != booleanType) {
    put(" enum");
    putNumber(t->lastConst->value.ordinal + 1);
    for (const Identifier* c = t->firstConst;; c = c->next) {
      putWord(nameOf(c));
      if (c == t->lastConst) break;
    }
    return;
  }
  std::string_view kind = t == integerType ? "integer" : t == byteType ? "byte" : t == charType ? "char"
                        : t == booleanType ? "boolean" : t == realType ? "real" : "other";
  putWord(kind);
  putNumber(t->size);
}

void collectFields(const Identifier* node, std::vector<const Identifier*>& fields) {
  if (node == nullptr) return;
  collectFields(node->left, fields);
  fields.push_back(node);
  collectFields(node->right, fields);
}

void recordType(const Structure* t) {
  std::vector<const Identifier*> fields;
  collectFields(t->fields, fields);
  std::stable_sort(fields.begin(), fields.end(),
                   [](const Identifier* a, const Identifier* b) { return a->offset < b->offset; });
  put(" record");
  putNumber(t->size);
  putNumber(static_cast<int>(fields.size()));
  endLine();
  for (const Identifier* f : fields) {
    put("field");
    putWord(nameOf(f));
    putNumber(f->offset);
    putNumber(typeNumber(f->type));
    endLine();
  }
}

void typeLine(const Structure* t) {
  put("type");
  putNumber(typeNumbers[t]);
  switch (t->form) {
    case Form::scalar: scalarType(t); break;
    case Form::subrange:
      put(" subrange");
      putNumber(t->low);
      putNumber(t->high);
      putNumber(typeNumber(t->base));
      break;
    case Form::string:
      put(" string");
      putNumber(t->length);
      break;
    case Form::pointer:
      put(" pointer");
      putNumber(typeNumber(t->pointed));
      break;
    case Form::array: {
      Bounds b = boundOfType(const_cast<Structure*>(t->index));
      put(" array");
      putNumber(b.low);
      putNumber(b.high);
      putNumber(typeNumber(t->element));
      break;
    }
    case Form::record: recordType(t); return;
    default:
      put(" other");
      putNumber(t->size);
  }
  endLine();
}

// The types named since the last call, and those they name in turn; then
// the open scope's types are forgotten, as its end releases them.
void writeTypes() {
  for (std::size_t i = 0; i < typesToWrite.size(); ++i) typeLine(typesToWrite[i]);
  typesToWrite.clear();
  for (const Structure* t = scopeTypes; t != nullptr; t = t->scopeNext) typeNumbers.erase(t);
}

bool isOwnVariable(const Identifier* v) {
  return v->idClass == IdClass::variable && v->area != areaExternal;
}

// The open scope's variables in the order of their declarations (its list
// holds the latest first).
std::vector<const Identifier*> scopeVariables() {
  std::vector<const Identifier*> out;
  for (const Identifier* v = scopeIdents; v != nullptr; v = v->next) {
    if (isOwnVariable(v)) out.push_back(v);
  }
  std::reverse(out.begin(), out.end());
  return out;
}

void globals() {
  for (const Identifier* v : scopeVariables()) {
    put("global");
    putWord(nameOf(v));
    putWord(v->area == areaExported ? std::string(unmarkedAssemblerNameText(v)) : globalAliasName(v));
    putNumber(typeNumber(v->type));
    endLine();
  }
}

void frameVariables(const Identifier* routine) {
  for (const Identifier* p = routine->params; p != nullptr; p = p->next) {
    if (p->idClass != IdClass::variable) continue;
    put("param");
    putWord(nameOf(p));
    putWord(p->formal ? "var" : "value");
    putNumber(p->address);
    putNumber(typeNumber(p->type));
    endLine();
  }
  for (const Identifier* v : scopeVariables()) {
    put("local");
    putWord(nameOf(v));
    putNumber(v->address);
    putNumber(typeNumber(v->type));
    endLine();
  }
}

}  // namespace

void writeRoutineSymbols(Identifier* routine) {
  if (!symbolRecords) return;
  bool program = routine->idClass == IdClass::program;
  put("routine");
  putWord(routineAsmName);
  putNumber(currentLevel);
  putWord(isFarRoutine(routine) ? "far" : "near");
  putNumber(maxLocalSize);
  putNumber(routine->level >= 2 ? staticLinkOffset(routine) : 0);
  endLine();
  if (program) globals();
  else frameVariables(routine);
  writeTypes();
}

void writeUnitSymbols() {
  if (!symbolRecords) return;
  globals();
  writeTypes();
}

}  // namespace tolvane
