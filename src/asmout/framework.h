// The assembler file's framework: the one line writer every emitting routine
// uses, the numbered segments and the moves between them, the file header and
// the file end.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "hostio/counted_string.h"
#include "hostio/textfile.h"
#include "session/session.h"

namespace tolvane {

// Segment numbers; far segments of huge variables stand outside them.
enum Segment : std::uint8_t { noSegment = 0, codeSegment = 1, dataSegment = 2, bssSegment = 3 };

extern CountedString<31> moduleName;       // set by the program or unit heading
extern std::uint8_t currentSegment;        // the segment now open, noSegment for none
extern std::array<bool, 4> segmentOpened;  // entries 2 and 3: that segment was ever opened
extern std::int16_t farSegmentCounter;     // number of the next far segment

// The line writer. Every piece goes to assemblerFile at once, followed by the
// I/O check; lines end with CR LF.
void emitText(std::string_view text);
void endLine();
// The line writers are inline, so that each call copies its own number of
// pieces, of sizes often known where it is made, straight into the buffer;
// a line that does not fit goes through the checked writes, out of line.
void emitLineChecked(std::string_view text);
void emitPiecesChecked(std::initializer_list<std::string_view> pieces);
void emitInstrChecked(std::string_view mnemonic, std::string_view operands);
inline void emitLine(std::string_view text) {
  if (!writeLineDirect(assemblerFile, {text})) emitLineChecked(text);
}
// The pieces one after the other, then the line end.
inline void emitPieces(std::initializer_list<std::string_view> pieces) {
  if (!writeLineDirect(assemblerFile, pieces)) emitPiecesChecked(pieces);
}
// A TAB, the mnemonic, a TAB, the operands, the line end.
inline void emitInstr(std::string_view mnemonic, std::string_view operands) {
  if (!writeLineDirect(assemblerFile, {"\t", mnemonic, "\t", operands})) emitInstrChecked(mnemonic, operands);
}
// The operands in two parts, as "ax, " and a memory operand's text.
inline void emitInstr(std::string_view mnemonic, std::string_view operandsHead, std::string_view operandsTail) {
  emitPieces({"\t", mnemonic, "\t", operandsHead, operandsTail});
}
// A number in signed decimal with the fewest digits, in a buffer of its own.
struct DecimalText {
  char text[11];
  std::uint8_t size;
  operator std::string_view() const {  // NOLINT: a text
    return {text, size < sizeof text ? size : sizeof text};
  }
};
DecimalText decimalText(int value);
std::string decimal(int value);  // decimalText as a string

// The segment's name as written ("_TEXT" follows moduleName).
std::string segmentName(int n);

void initSegments();
void openSegment(int n);
void closeSegment();
void ensureSegment(int n);

void writeFileHeader();
void writeFileEnd();

}  // namespace tolvane
