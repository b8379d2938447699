// Code generation in process: the predefined environment as the driver
// builds it, the body of a level-1 procedure F open (so locals live in its
// frame), hand-built trees of variables and constants, the text that one
// generation step writes, and a whole module around generated code that the
// project's assembler must accept.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "asm_lines.h"
#include "asmout/data.h"
#include "asmout/frames.h"
#include "asmout/labels.h"
#include "asmout/pending.h"
#include "codegen/registers.h"
#include "declarations/scopes.h"
#include "declarations_fixture.h"
#include "pools/pools.h"
#include "records/constant.h"
#include "records/held_texts.h"
#include "trees/evaltree.h"

namespace cgtest {

using namespace tolvane;

// The forms of output that generated code is assembled in.
struct SyntaxVariant {
  bool alt, jumps;
  std::string name() const { return std::string(alt ? "-R" : "") + (jumps ? " -J" : ""); }
};
inline constexpr SyntaxVariant syntaxVariants[] = {{false, false}, {false, true}, {true, true}};

// Ends the routine's body and the module: the pending constants, the import
// lines of everything used and the file end. Answers the messages of the
// project's assembler with the file, or "" when it accepts the file.
inline std::string finishAndAssemble(Identifier* routine, const testsupport::TempDir& dir) {
  emitEpilogue(static_cast<std::int16_t>(routine->labelNo + 1), routine);
  flushPendingConstants();
  currentLevel = 0;
  closeCurrentScope();
  writeFileEnd();
  flushFile(assemblerFile);
  testsupport::RunResult r = testsupport::runProgram({testsupport::binFile("tolvane-asm"), "out.asm"}, "", dir.path());
  return r.exitCode == 0 && r.err.empty() ? "" : r.err + "\n" + dir.read("out.asm");
}

// The text with each label numbered firstLabel or later spelled "$0", "$1",
// ... by its distance from firstLabel, so that expected code does not
// depend on the labels taken before it.
inline std::string labelsAsPlaceholders(std::string text, std::int16_t firstLabel) {
  for (int n = labelCounter - firstLabel - 1; n >= 0; --n) {
    std::string name = std::string(labelText(static_cast<std::int16_t>(firstLabel + n)));
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at)) {
      text.replace(at, name.size(), "$" + std::to_string(n));
    }
  }
  return text;
}

class Codegen : public symtest::Declarations {
 protected:
  void SetUp() override {
    Declarations::SetUp();
    read("begin");
    moduleName.assign("DEMO");
    procedure = newIdentifier("F", IdClass::procedure, nullptr);
    procedure->level = 1;
    procedure->userRoutine = 1;
    procedure->labelNo = newLabel(3);
    currentRoutine = procedure;
    pushRoutine();
    currentLevel = 2;
  }

  static std::string lines(std::initializer_list<std::string_view> texts) { return testsupport::asmLines(texts); }

  // After a stop, which closes the files: the console and the assembler file
  // start again, empty.
  void reopenFiles() {
    for (auto [file, name] : {std::pair{&OUTPUT, "output.txt"}, std::pair{&assemblerFile, "out.asm"}}) {
      assignFile(*file, dir.file(name));
      rewriteFile(*file);
    }
    ioResult = 0;
  }

  // What f writes into the assembler file.
  std::string emitted(const std::function<void()>& f) {
    std::size_t before = assembler().size();
    f();
    return assembler().substr(before);
  }

  // A variable of F's frame, or of the program (level 1) when address is absent.
  Identifier* local(std::string_view name, Structure* type, int address) {
    Identifier* v = newIdentifier(name, IdClass::variable, type);
    v->level = 2;
    v->address = static_cast<std::int16_t>(address);
    return v;
  }
  Identifier* global(std::string_view name, Structure* type) {
    Identifier* v = newIdentifier(name, IdClass::variable, type);
    v->level = 1;
    return v;
  }
  static EvalTree* var(Identifier* ident, int offset = 0) {
    EvalTree* node = makeVariableNode(ident);
    node->offset = static_cast<std::int16_t>(offset);
    return node;
  }

  static EvalTree* constant(Structure* type, int ordinal, ConstantText* text = nullptr) {
    Constant value;
    value.ordinal = static_cast<std::int16_t>(ordinal);
    value.text = text;
    return makeConstantNode(type, value);
  }
  static EvalTree* integer(int value) { return makeIntConstant(static_cast<std::int16_t>(value)); }
  static EvalTree* nil() {
    EvalTree* node = newEvalTree(untypedPointerType);
    node->nodeType = NodeType::constant;
    return node;
  }
  // A real literal as the scanner keeps it: the first character is the sign.
  static EvalTree* realLiteral(std::string_view text) { return constant(realType, 0, holdText<ConstantText>(text)); }
  static EvalTree* stringLiteral(std::string_view text) {
    Structure* type = newStructure(Form::stringConstant, static_cast<int>(text.size()) + 2, 1);
    type->element = charType;
    type->length = static_cast<std::int16_t>(text.size());
    return constant(type, text.empty() ? 0 : static_cast<unsigned char>(text[0]), holdText<ConstantText>(text));
  }

  static Structure* stringOf(int capacity, Structure* element = charType) {
    Structure* type = newStructure(Form::string, capacity + 2, element->align);
    type->element = element;
    type->length = static_cast<std::int16_t>(capacity);
    return type;
  }
  static Structure* pointerTo(Structure* pointed) {
    Structure* type = newStructure(Form::pointer, 4, 2);
    type->pointed = pointed;
    return type;
  }
  static Structure* record(int size) { return newStructure(Form::record, size, 1); }

  // A module whose procedure F holds the code that body writes, with the
  // pending constants after it and the import lines of everything used; the
  // project's assembler must accept it. Answers the assembler's messages.
  std::string assembleModule(const std::function<void()>& body) {
    writeFileHeader();
    emitGlobalVariable(integerType, global("G", integerType));
    emitPrologue(static_cast<std::int16_t>(procedure->labelNo + 1), procedure);
    maxLocalSize = 64;
    body();
    return finishAndAssemble(procedure, dir);
  }

  Identifier* procedure = nullptr;
};

}  // namespace cgtest
