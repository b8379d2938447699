// The compiler's own text files. They follow the rules of the runtime
// library's text files: a sticky I/O result that makes every operation a no-op
// until it is checked, CR LF line ends, Ctrl-Z as end of file, output to a
// device flushed at every line end, and the "Run time error" report that ends
// the run with the error number as exit code.
//
// On the host: an empty name is the standard input (reading) or the standard
// output (writing); the console "con" is the standard error stream. Any other
// name is read only when it is a regular file: a directory, a device or a
// FIFO is access denied (5). A line in
// a file also ends at a lone LF, and a last line without a line end is a line.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace tolvane {

// Thrown to end the run with an exit code; the main program catches it, and so
// can a test that drives the compiler in the same process.
struct ProgramStop {
  int exitCode;
};

enum class FileState : std::uint16_t {
  unassigned = 0,
  closed = 0x3C56,
  reading = 0x3C57,
  writing = 0x3C58,
};

// Codes of the I/O result besides the MS-DOS error codes.
enum IoCode : std::uint16_t {
  ioReadPastEnd = 100,
  ioShortWrite = 101,
  ioNotAssigned = 102,
  ioNotOpen = 103,
  ioNotOpenForReading = 104,
  ioNotOpenForWriting = 105,
  ioHeapExhausted = 203,
};

// A file's buffer. Its bytes start uninitialised: only those a read or a
// write has stored are ever read, and the pages a small file never reaches
// are never touched.
class FileBuffer {
 public:
  void resize(std::size_t n) {
    if (n == size_) return;
    bytes_ = std::make_unique_for_overwrite<unsigned char[]>(n);
    size_ = n;
  }
  std::size_t size() const { return size_; }
  unsigned char* data() { return bytes_.get(); }
  const unsigned char* data() const { return bytes_.get(); }
  unsigned char& operator[](std::size_t i) { return bytes_[i]; }

 private:
  std::unique_ptr<unsigned char[]> bytes_;
  std::size_t size_ = 0;
};

struct TextFile {
  FileState state = FileState::unassigned;
  int handle = -1;
  bool ownsHandle = false;  // false for the standard streams
  bool device = false;      // a character device: flushed at every line end
  std::string name;
  FileBuffer buffer;
  std::size_t count = 0;     // reading: bytes not yet taken; writing: bytes stored
  std::size_t position = 0;  // reading: index of the next byte to take
  std::string spill;         // reading: a line that a refill of the buffer would cut, gathered
};

extern std::uint16_t ioResult;  // the pending I/O error, 0 when none
extern TextFile OUTPUT;         // the standard text file of messages

void assignFile(TextFile& f, std::string_view name);
void resetFile(TextFile& f);    // open for reading
void rewriteFile(TextFile& f);  // create or truncate, open for writing
void closeFile(TextFile& f);    // flush if writing, then close; state closed
void flushFile(TextFile& f);    // write out what the buffer holds

// Reading. A line is the bytes up to CR, LF, Ctrl-Z or the physical end.
bool eofFile(TextFile& f);  // at the physical end, or the next byte is Ctrl-Z
void readLine(TextFile& f, std::string& line);
void skipLineEnd(TextFile& f);  // CR and one following LF, or a lone LF
// The next line with its line end taken, as readLine and skipLineEnd take
// them. The text stays in the buffer when the line and the bytes that decide
// its end lie there whole; otherwise it is gathered in f.spill. The view
// holds until the next read of f.
std::string_view takeLine(TextFile& f);

// Writing. writeBytes and writeChar copy straight into the buffer when the
// file is open for writing, no error is pending and the bytes fit; every
// other case goes through the checked paths of writeBytesChecked and
// writeCharChecked.
void writeBytesChecked(TextFile& f, std::string_view bytes);
void writeCharChecked(TextFile& f, char ch);
// Copies a piece of text to `to`. Most pieces are a few bytes long; for them
// two moves of a fixed size, overlapping in the middle, cost less than a
// call of memcpy.
inline void copyPiece(unsigned char* to, std::string_view piece) {
  std::size_t n = piece.size();
  const char* from = piece.data();
  if (n > 16) {
    std::memcpy(to, from, n);
  } else if (n >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else if (n > 0) {
    to[0] = static_cast<unsigned char>(from[0]);
    to[n / 2] = static_cast<unsigned char>(from[n / 2]);
    to[n - 1] = static_cast<unsigned char>(from[n - 1]);
  }
}
inline bool hasRoom(const TextFile& f, std::size_t n) {
  return ioResult == 0 && f.state == FileState::writing && f.buffer.size() - f.count >= n;
}
inline void writeBytes(TextFile& f, std::string_view bytes) {
  if (hasRoom(f, bytes.size())) {
    if (!bytes.empty()) std::memcpy(f.buffer.data() + f.count, bytes.data(), bytes.size());
    f.count += bytes.size();
  } else {
    writeBytesChecked(f, bytes);
  }
}
inline void writeChar(TextFile& f, char ch) {
  if (hasRoom(f, 1)) f.buffer[f.count++] = static_cast<unsigned char>(ch);
  else writeCharChecked(f, ch);
}
// A whole line, the pieces and CR LF, straight into the buffer when the file
// is open for writing and no device, no error is pending and the line fits;
// answers whether it wrote the line (otherwise nothing is written).
inline bool writeLineDirect(TextFile& f, std::initializer_list<std::string_view> pieces) {
  std::size_t n = 2;
  for (std::string_view piece : pieces) n += piece.size();
  if (f.device || !hasRoom(f, n)) return false;
  unsigned char* out = f.buffer.data() + f.count;
  for (std::string_view piece : pieces) {
    copyPiece(out, piece);
    out += piece.size();
  }
  out[0] = '\r';
  out[1] = '\n';
  f.count += n;
  return true;
}
void writeInt(TextFile& f, int value, int width = 0);  // width < 0: zero-padded
void writeLn(TextFile& f);        // CR LF, then flush if device
void writeFlushOut(TextFile& f);  // flush if device: the end of a write statement

// "Run time error NNN at 0000:0000" CR LF on the standard error, then the run
// ends with the low byte of code as exit code. Files are not flushed.
[[noreturn]] void runTimeError(int code);
// If an I/O error is pending, the run-time error report; otherwise nothing.
inline void ioCheck() {
  if (ioResult != 0) runTimeError(ioResult);
}
// Flushes OUTPUT (ignoring errors) and ends the run with the low byte of code.
[[noreturn]] void halt(int code);

// The MS-DOS error code nearest to a host errno value.
std::uint16_t dosErrorCode(int hostErrno);

}  // namespace tolvane
