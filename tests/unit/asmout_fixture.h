// Shared fixture of the assembly-writer tests: the assembler file goes to a
// scratch file, the writer's and emitter's state starts fresh, and records
// of identifiers, types and routine-stack links are made on demand.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "asmout/frame.h"
#include "asmout/framework.h"
#include "asmout/labels.h"
#include "codegen/operand.h"
#include "codegen/registers.h"
#include "driver/reset.h"
#include "hostio/textfile.h"
#include "asm_lines.h"
#include "process.h"
#include "records/identifier.h"
#include "records/structure.h"
#include "session/session.h"
#include "symbols/symtab.h"
#include "symbols/types.h"

namespace tolvane {

class AsmOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    resetCompilerState();
    moduleName.assign("DEMO");
    currentLevel = 1;
    word.size = 2;
    word.align = 2;
    byteSized.size = 1;
    longWord.size = 4;
    longWord.align = 2;
    real.size = 8;
    real.align = 2;
    integerType = &word;
    byteType = &byteSized;
    realType = &real;
    assignFile(assemblerFile, dir.file("out.asm"));
    rewriteFile(assemblerFile);
  }

  void TearDown() override {
    if (assemblerFile.state == FileState::writing) closeFile(assemblerFile);
    ioResult = 0;
  }

  // Everything written so far; the file is closed.
  std::string output() {
    closeFile(assemblerFile);
    return dir.read("out.asm");
  }

  // What has been written so far; the file stays open.
  std::string written() {
    flushFile(assemblerFile);
    return dir.read("out.asm");
  }

  static std::string lines(std::initializer_list<std::string_view> texts) { return testsupport::asmLines(texts); }

  Identifier* ident(std::string_view name, IdClass cls, int level, int address = 0) {
    Identifier& id = idents.emplace_back();
    id.name = holdText<IdentName>(name);
    id.idClass = cls;
    id.level = static_cast<std::int16_t>(level);
    id.address = static_cast<std::int16_t>(address);
    id.type = &word;
    return &id;
  }

  Identifier* routine(std::string_view name, int level, std::uint8_t area = areaPrivate, int labelNo = 0) {
    Identifier* r = ident(name, IdClass::procedure, level);
    r->area = area;
    r->userRoutine = 1;
    r->labelNo = static_cast<std::int16_t>(labelNo);
    return r;
  }

  // Opens the bodies of the given routines, outermost first: the last one is
  // being compiled, and currentLevel is one more than its level.
  void openBodies(std::initializer_list<Identifier*> outermostFirst) {
    for (Identifier* r : outermostFirst) {
      RoutineLink& link = links.emplace_back();
      link.routine = r;
      link.next = routineStack;
      routineStack = &link;
      currentRoutine = r;
      currentLevel = static_cast<std::int16_t>(r->level + 1);
    }
  }

  EvalTree* variable(Identifier* id, int offset = 0) {
    EvalTree& node = nodes.emplace_back();
    node.nodeType = NodeType::variable;
    node.ident = id;
    node.offset = static_cast<std::int16_t>(offset);
    node.valueType = id->type;
    return &node;
  }

  EvalTree* indirect(int offset = 0) {
    EvalTree& node = nodes.emplace_back();
    node.nodeType = NodeType::indirect;
    node.offset = static_cast<std::int16_t>(offset);
    return &node;
  }

  // A run-time index for a designator node.
  EvalTree* indexed(EvalTree* node) {
    node->indexExpr = &nodes.emplace_back();
    return node;
  }

  testsupport::TempDir dir;
  Structure word, byteSized, longWord, real;
  std::deque<Identifier> idents;
  std::deque<RoutineLink> links;
  std::deque<EvalTree> nodes;
  std::deque<Structure> types;
};

}  // namespace tolvane
