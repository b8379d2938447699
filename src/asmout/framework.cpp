#include "asmout/framework.h"

#include <charconv>

#include "hostio/textfile.h"
#include "scanner/source.h"
#include "session/session.h"

namespace tolvane {

CountedString<31> moduleName;
std::uint8_t currentSegment = noSegment;
std::array<bool, 4> segmentOpened{};
std::int16_t farSegmentCounter = 1;

namespace {

constexpr std::array<std::string_view, 4> segmentSuffix = {"", "_TEXT", "_DATA", "_BSS"};
constexpr std::array<std::string_view, 4> segmentClass = {"", "CODE", "DATA", "DATA"};

void openLine(int n) {
  std::string name = segmentName(n);
  if (altSyntax) {
    emitPieces({name, n == codeSegment ? "\tCSEG" : "\tDSEG"});
  } else if (n == codeSegment) {
    emitPieces({name, "\tsegment\tbyte public 'CODE'"});
    if (jumpsMode) emitLine("\tJUMPS");
  } else {
    emitPieces({name, "\tsegment\tword public '", segmentClass[n], "'"});
  }
}

}  // namespace

void emitText(std::string_view text) {
  writeBytes(assemblerFile, text);
  ioCheck();
}

void endLine() {
  writeLn(assemblerFile);
  ioCheck();
}

void emitLineChecked(std::string_view text) {
  emitText(text);
  endLine();
}

void emitPiecesChecked(std::initializer_list<std::string_view> pieces) {
  for (std::string_view piece : pieces) emitText(piece);
  endLine();
}

void emitInstrChecked(std::string_view mnemonic, std::string_view operands) {
  writeChar(assemblerFile, '\t');
  writeBytes(assemblerFile, mnemonic);
  writeChar(assemblerFile, '\t');
  writeBytes(assemblerFile, operands);
  ioCheck();
  endLine();
}

DecimalText decimalText(int value) {
  DecimalText number;
  number.size = static_cast<std::uint8_t>(std::to_chars(number.text, number.text + sizeof number.text, value).ptr - number.text);
  return number;
}

std::string decimal(int value) { return std::string(decimalText(value)); }

std::string segmentName(int n) {
  std::string name = n == codeSegment ? moduleName.str() : std::string();
  name += segmentSuffix[n];
  return name;
}

void initSegments() {
  currentSegment = noSegment;
  segmentOpened.fill(false);
  farSegmentCounter = 1;
}

void openSegment(int n) {
  if (n == currentSegment) return;
  closeSegment();
  if (n != codeSegment) segmentOpened[n] = true;
  openLine(n);
  currentSegment = static_cast<std::uint8_t>(n);
}

void closeSegment() {
  if (altSyntax || currentSegment == noSegment) return;
  emitPieces({segmentName(currentSegment), "\tends"});
  endLine();
  currentSegment = noSegment;
}

void ensureSegment(int n) {
  if (!segmentOpened[n]) openSegment(n);
  closeSegment();
}

void writeFileHeader() {
  if (!altSyntax && debugRecords) {
    emitLine("\tifndef\t??version");
    emitLine("?debug\tmacro");
    emitLine("\tendm");
    emitLine("\tendif");
    emitLine("\t?debug\tS \"" + displayName + "\"");
  }
  openSegment(codeSegment);
  openSegment(dataSegment);
  closeSegment();
  emitLine("DGROUP\tgroup\t_DATA, _BSS");
  if (!altSyntax) emitLine("\tassume\tcs: " + segmentName(codeSegment) + ", ds: DGROUP");
}

void writeFileEnd() {
  ensureSegment(dataSegment);
  ensureSegment(bssSegment);
  emitLine("\tend");
}

}  // namespace tolvane
