// The source reader: lines of the current file one character at a time, the
// echo of each line into the assembler file, and the stack of interrupted
// files that include files, unit interfaces and the error table push.
#include "scanner/source.h"

#include <memory>
#include <utility>

#include "diagnostics/report.h"
#include "hostio/paths.h"
#include "scanner/lexer.h"
#include "session/session.h"

namespace tolvane {

char c = ' ';
CountedString<255> line(" ");
std::int16_t cp = 1;
std::int16_t lineNumber = 0;
std::string displayName;
std::string sourceDirectory;
TextFile* currentFile = nullptr;
bool autoResume = false;
std::uint8_t eofContext = 0;
void (*endOfFileStop)() = nullptr;

namespace {

// The part of a physical line that fits in `line`; the rest follows under the
// same line number, joined to it without a gap: only the last piece of a line
// gets the blank that ends a line, so that a symbol or a string constant that
// runs over the cut reads as written.
constexpr std::size_t pieceLength = 254;

// The physical line being read and where its next piece starts. The text
// lies in its file's buffer (or spill), which no read touches before the
// line is used up: a file opened in the middle of a line has its own.
struct LineText {
  std::string_view text;
  std::size_t next = 0;
  bool more() const { return next < text.size(); }
};

LineText physical;

// An interrupted file. `opened` owns the file read while this frame is on top.
struct SourceFrame {
  std::unique_ptr<SourceFrame> next;
  std::unique_ptr<TextFile> opened;
  Sym sym;
  std::int16_t lineNumber;
  char c;
  std::int16_t cp;
  CountedString<255> line;
  TextFile* file;
  std::string displayName;
  std::string sourceDirectory;
  bool autoResume;
  LineText physical;
};

std::unique_ptr<SourceFrame> frames;
int frameCount = 0;  // frames on the stack

void takePiece() {
  std::string_view rest = physical.text.substr(physical.next);
  std::string_view piece = rest.substr(0, wholeCharactersLength(rest, pieceLength));
  physical.next += piece.size();
  line.assign(piece);
  if (!physical.more()) line.push_back(' ');
  cp = 1;
}

void echoLine() {
  if (!writeLineDirect(assemblerFile, {";", physical.text})) {
    writeBytes(assemblerFile, ";");
    writeBytes(assemblerFile, physical.text);
    writeLn(assemblerFile);
  }
  ioCheck();
}

void readLineOfFile() {
  physical.text = takeLine(*currentFile);
  ioCheck();
  physical.next = 0;
  if (echoSource) echoLine();
  ++lineNumber;
  takePiece();
}

void endOfFile() {
  if (autoResume) {
    closeSource();
    unreadch();
    return;
  }
  if (endOfFileStop != nullptr) endOfFileStop();
  if (eofContext > 2) systemError("readch");
  error(22 + eofContext, fatal);  // 22 text, 23 string constant, 24 comment
}

void traceResume() {
  writeBytes(OUTPUT, "line = ");
  writeBytes(OUTPUT, line);
  writeLn(OUTPUT);
  writeBytes(OUTPUT, "cp   = ");
  writeInt(OUTPUT, cp);
  writeLn(OUTPUT);
  writeBytes(OUTPUT, "c    = ");
  writeChar(OUTPUT, c);
  writeLn(OUTPUT);
  writeBytes(OUTPUT, "sym = ");
  writeBytes(OUTPUT, symNames[code(sym)]);
  writeLn(OUTPUT);
  ioCheck();
}

// Takes the top frame's state back; answers the frame, now off the stack.
std::unique_ptr<SourceFrame> popFrame() {
  std::unique_ptr<SourceFrame> top = std::move(frames);
  frames = std::move(top->next);
  --frameCount;
  sym = top->sym;
  lineNumber = top->lineNumber;
  c = top->c;
  cp = top->cp;
  line = top->line;
  currentFile = top->file;
  displayName = std::move(top->displayName);
  sourceDirectory = std::move(top->sourceDirectory);
  autoResume = top->autoResume;
  physical = std::move(top->physical);
  return top;
}

// Saves the current file's state and makes a new file record current.
void pushFrame() {
  frames = std::make_unique<SourceFrame>(SourceFrame{
      std::move(frames), std::make_unique<TextFile>(), sym, lineNumber, c, cp, line, currentFile,
      std::move(displayName), std::move(sourceDirectory), autoResume, std::move(physical)});
  currentFile = frames->opened.get();
  physical = LineText{};
  ++frameCount;
}

}  // namespace

void resetScanner() {
  while (frames) {
    closeFile(*currentFile);
    popFrame();
  }
  c = ' ';
  line.assign(" ");
  cp = 1;
  lineNumber = 0;
  eofContext = 0;
  autoResume = false;
  physical = LineText{};
}

void readNextLine() {
  while (static_cast<std::size_t>(cp) > line.size()) {
    if (physical.more()) takePiece();
    else if (!eofFile(*currentFile)) readLineOfFile();
    else endOfFile();
  }
  c = line[static_cast<std::size_t>(cp - 1)];
  ++cp;
}

void unreadch() { --cp; }

LineCursor cursorOnNextLine(LineCursor at) {
  at.store();
  readNextLine();
  return LineCursor{};
}

namespace {

void openFile(std::string path, std::string shown, bool resume) {
  if (frameCount >= maxSourceNesting) error(filesNestedTooDeep, fatal);
  pushFrame();
  c = ' ';
  line.assign(" ");
  cp = 1;
  lineNumber = 0;
  autoResume = resume;
  displayName = shown;
  sourceDirectory = directoryOf(path);
  assignFile(*currentFile, path);
  // An empty name would be the standard input: no nested file has it.
  if (!shown.empty()) resetFile(*currentFile);
  if (shown.empty() || ioResult != 0) {
    ioResult = 0;
    errorWithText(55, shown, fatal);
  }
}

}  // namespace

// The names are copied first: their text may lie in state that pushFrame moves.
void openSource(std::string_view path, bool resume) { openFile(std::string(path), std::string(path), resume); }

void openNamedSource(std::string_view name, bool resume) {
  openFile(pathFrom(sourceDirectory, name), std::string(name), resume);
}

void closeSource() {
  closeFile(*currentFile);
  ioCheck();
  popFrame();
  if (debugOutput) traceResume();
}

}  // namespace tolvane
