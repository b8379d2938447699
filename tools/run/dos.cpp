#include "dos.h"

#include "dos_errors.h"

namespace dosrun {

namespace {

constexpr std::size_t kMaxPath = 128;  // longest ASCIZ name taken, terminator included
constexpr std::uint16_t kStdout = 1;

}  // namespace

void Dos::call(Outcome& outcome, const std::string& at) {
  switch (m_.high(Reg::ax)) {
    case 0x00:
      return outcome.end(kExitNoTerminate, "the program ended through INT 21h function 00h at " +
                                               at + ", not through function 4Ch");
    case 0x02:
      return writeChars(std::string(1, static_cast<char>(m_.low(Reg::dx))), m_.low(Reg::dx), outcome, at);
    case 0x09:
      return writeChars(m_.readString(m_.reg(Reg::ds), m_.reg(Reg::dx), '$', 0xFFFF), '$', outcome, at);
    case 0x25: return setVector();
    case 0x2A: return date();
    case 0x2C: return time();
    case 0x30: return version();
    case 0x35: return getVector();
    case 0x3C: return create();
    case 0x3D: return open();
    case 0x3E: return close();
    case 0x3F: return read(outcome, at);
    case 0x40: return write(outcome, at);
    case 0x41: return erase();
    case 0x42: return seek();
    case 0x44: return ioctl(outcome, at);
    case 0x48: return allocate();
    case 0x49: return release();
    case 0x4A: return resize();
    case 0x4C: return outcome.end(m_.low(Reg::ax), "");
    case 0x56: return rename();
    default:
      return outcome.end(kExitUnsupported, "unsupported DOS function " + hex2(m_.high(Reg::ax)) +
                                               " (INT 21h at " + at + ")");
  }
}

void Dos::done(std::uint16_t error) {
  m_.setCarry(error != 0);
  if (error) m_.setReg(Reg::ax, error);
}

void Dos::result(IoResult r) {
  done(r.error);
  if (!r.error) m_.setReg(Reg::ax, r.count);
}

std::string Dos::fileName() const { return fileNameAt(m_.reg(Reg::ds), m_.reg(Reg::dx)); }

std::string Dos::fileNameAt(std::uint16_t segment, std::uint16_t offset) const {
  return m_.readString(segment, offset, '\0', kMaxPath);
}

bool Dos::tooLong(const std::string& name) { return name.size() >= kMaxPath; }

void Dos::writeChars(const std::string& s, std::uint8_t al, Outcome& outcome, const std::string& at) {
  if (handles_.write(kStdout, s).timedOut) return outcome.end(kExitBudget, budget_.exceeded(at));
  m_.setReg(Reg::ax, static_cast<std::uint16_t>((m_.reg(Reg::ax) & 0xFF00) | al));
}

void Dos::setVector() {
  std::uint32_t v = m_.low(Reg::ax) * 4u;
  m_.setWord(v, m_.reg(Reg::dx));
  m_.setWord(v + 2, m_.reg(Reg::ds));
}

void Dos::getVector() {
  std::uint32_t v = m_.low(Reg::ax) * 4u;
  m_.setReg(Reg::bx, m_.word(v));
  m_.setReg(Reg::es, m_.word(v + 2));
}

// MS-DOS 5.00, as DOSBox reports itself.
void Dos::version() {
  m_.setReg(Reg::ax, 0x0005);
  m_.setReg(Reg::bx, 0xFF00);
  m_.setReg(Reg::cx, 0);
}

void Dos::create() {
  std::string name = fileName();
  result(name.size() < kMaxPath ? handles_.create(drive_, name) : IoResult{kErrPathNotFound, 0});
}

void Dos::open() {
  std::string name = fileName();
  result(name.size() < kMaxPath ? handles_.open(drive_, name, m_.low(Reg::ax))
                                : IoResult{kErrPathNotFound, 0});
}

void Dos::close() { done(handles_.close(m_.reg(Reg::bx))); }

void Dos::read(Outcome& outcome, const std::string& at) {
  IoResult r = handles_.read(m_.reg(Reg::bx), m_.reg(Reg::cx), buffer_);
  if (r.timedOut) return outcome.end(kExitBudget, budget_.exceeded(at));
  if (!r.error) m_.copyIn(linear(m_.reg(Reg::ds), m_.reg(Reg::dx)), buffer_.data(), buffer_.size());
  result(r);
}

void Dos::write(Outcome& outcome, const std::string& at) {
  buffer_.resize(m_.reg(Reg::cx));
  m_.copyOut(linear(m_.reg(Reg::ds), m_.reg(Reg::dx)), buffer_.data(), buffer_.size());
  IoResult r = handles_.write(m_.reg(Reg::bx), buffer_);
  if (r.timedOut) return outcome.end(kExitBudget, budget_.exceeded(at));
  result(r);
}

void Dos::ioctl(Outcome& outcome, const std::string& at) {
  if (m_.low(Reg::ax) != 0x00)
    return outcome.end(kExitUnsupported, "unsupported DOS function 44h subfunction " +
                                             hex2(m_.low(Reg::ax)) + " (INT 21h at " + at + ")");
  IoResult r = handles_.deviceInfo(m_.reg(Reg::bx));
  result(r);
  if (!r.error) m_.setReg(Reg::dx, r.count);
}

void Dos::allocate() {
  Allocation a = arena_.allocate(m_.reg(Reg::bx), psp_);
  done(a.error);
  if (!a.error) m_.setReg(Reg::ax, a.segment);
  if (a.error == kErrNoMemory) m_.setReg(Reg::bx, a.largest);
}

void Dos::release() { done(arena_.release(m_.reg(Reg::es))); }

void Dos::resize() {
  Allocation a = arena_.resize(m_.reg(Reg::es), m_.reg(Reg::bx));
  done(a.error);
  if (a.error == kErrNoMemory) m_.setReg(Reg::bx, a.largest);
}

}  // namespace dosrun
