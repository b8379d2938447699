#include "asmout/data.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "asmout/frames.h"
#include "asmout/framework.h"
#include "asmout/labels.h"
#include "asmout/names.h"
#include "records/constant.h"
#include "records/identifier.h"
#include "records/structure.h"
#include "scanner/source.h"
#include "session/session.h"
#include "symbols/types.h"

namespace tolvane {

namespace {

constexpr int bytesPerLine = 12;
constexpr int paragraphsPerFarSegment = 2048;

std::string_view textOf(const Constant& constant) {
  return constant.text != nullptr ? constant.text->view() : std::string_view();
}

// Each line is made in a buffer on the stack: "\tdb\t" and at most
// bytesPerLine values of up to three digits with ", " between them.
void emitStringBytes(std::string_view bytes) {
  constexpr std::string_view head = "\tdb\t";
  for (std::size_t i = 0; i < bytes.size(); i += bytesPerLine) {
    char line[head.size() + bytesPerLine * 5];
    char* out = std::copy(head.begin(), head.end(), line);
    std::size_t end = std::min(bytes.size(), i + bytesPerLine);
    for (std::size_t k = i; k < end; ++k) {
      if (k != i) out = std::copy_n(", ", 2, out);
      out = std::to_chars(out, line + sizeof line, static_cast<unsigned char>(bytes[k])).ptr;
    }
    emitLine(std::string_view(line, static_cast<std::size_t>(out - line)));
  }
}

void emitImportedVariable(const std::string& name) {
  emitLine("\textrn\t" + name + (altSyntax ? "" : ": byte"));
}

std::string farSegmentName() { return moduleName.str() + decimal(farSegmentCounter) + "_FAR"; }

void emitHugeVariable(const Structure* type, Identifier* ident) {
  bool first = true;
  for (int p = type->size; p > 0; p -= paragraphsPerFarSegment) {
    openFarSegment();
    if (first) emitDataLabel(ident);
    int half = std::min(p, paragraphsPerFarSegment) * 8;
    emitReserve(half);
    emitReserve(half);
    closeFarSegment();
    first = false;
  }
}

}  // namespace

void emitRealConstant(const Constant& constant) {
  openSegment(dataSegment);
  emitPieces({labelText(constant.dataLabel), "\tdq\t", textOf(constant)});
}

void emitStringConstant(const Constant& constant) {
  std::string_view bytes = textOf(constant);
  openSegment(codeSegment);
  writeLabel(constant.dataLabel);
  emitPieces({altSyntax ? ":" : "", "\tdw\t", decimalText(static_cast<int>(bytes.size()))});
  emitStringBytes(bytes);
}

void emitPublicRealConstant(Identifier* ident) {
  openSegment(dataSegment);
  std::string name = assemblerName(ident);
  emitInstr("public", name);
  emitLine(name + "\tlabel\tqword");
  emitRealConstant(ident->value);
}

void emitExternRealConstant(Identifier* ident) {
  openSegment(dataSegment);
  std::string name = assemblerName(ident);
  emitLine("\textrn\t" + name + ": qword");
  writeLabel(ident->value.dataLabel);
  emitLine("\tequ\t" + name);
}

void emitExternRoutine(Identifier* ident) {
  closeSegment();
  std::string line = "\textrn\t" + assemblerName(ident);
  if (!altSyntax) line += isFarRoutine(ident) ? ": far" : ": near";
  emitLine(line);
  ident->forward = false;
}

void emitReserve(std::int32_t n) {
  if (n <= 0) return;
  emitPieces({altSyntax ? "\tRS\t" : "\tdb\t", decimalText(n), altSyntax ? "" : " dup (?)"});
}

void emitDataLabel(Identifier* ident) {
  std::string name = assemblerName(ident);
  bool exported = ident->area == areaExported;
  if (altSyntax) {
    emitText(name + (exported ? "::" : ":"));
    return;
  }
  if (exported) emitInstr("public", name);
  emitText(name);
}

// Under -Y a private global also gets a public label, its alias, for the
// debugger; an exported one is public already, and the compiler's own (whose
// names start with "@") are no program's variables.
void emitGlobalAlias(const Identifier* ident) {
  if (!symbolRecords || ident->area == areaExported || ident->name->view().front() == '@') return;
  std::string alias = globalAliasName(ident);
  if (altSyntax) {
    emitLine(alias + "::");
    return;
  }
  emitInstr("public", alias);
  emitLine(alias + "\tlabel\tbyte");
}

void emitGlobalVariable(Structure* type, Identifier* ident) {
  bool external = ident->area == areaExternal;
  if (type->huge) {
    if (external) {
      closeSegment();
      emitImportedVariable(assemblerName(ident));
    } else {
      emitHugeVariable(type, ident);
    }
    return;
  }
  openSegment(bssSegment);
  if (external) {
    emitImportedVariable(assemblerName(ident));
    return;
  }
  emitGlobalAlias(ident);
  emitDataLabel(ident);
  if (type->size > 0) {
    emitReserve(type->size);
  } else {
    // A variable without storage (FILE OF, SET OF): its label names the next byte.
    if (!altSyntax) emitText("\tlabel\tbyte");
    endLine();
  }
}

void openFarSegment() {
  closeSegment();
  emitLine(farSegmentName() + (altSyntax ? "\teseg\tpara" : "\tsegment para public 'EXTRA'"));
}

void closeFarSegment() {
  if (!altSyntax) emitLine(farSegmentName() + "\tends");
  currentSegment = noSegment;
  ++farSegmentCounter;
}

void emitLineRecord() {
  if (currentSegment == codeSegment) emitPieces({"\t?debug\tL ", decimalText(lineNumber)});
}

void alignCounter(const Structure* t, bool emit, std::int16_t& counter) {
  std::int16_t aligned = roundUp(counter, t->align);
  if (emit && aligned != counter) emitReserve(aligned - counter);
  counter = aligned;
}

}  // namespace tolvane
