#include "gdb_stub.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>

#include "fatal.h"
#include "unique_fd.h"

namespace dosrun {

namespace {

// gdb's signal numbers in stop replies.
constexpr int kSigInt = 2, kSigIll = 4, kSigTrap = 5, kSigFpe = 8, kSigSegv = 11;
constexpr unsigned kGdbRegisters = 16;
// Reg of each gdb register number (FS and GS, which the 8086 lacks, read 0).
constexpr Reg kGdbOrder[] = {Reg::ax, Reg::cx, Reg::dx, Reg::bx, Reg::sp, Reg::bp,
                             Reg::si, Reg::di, Reg::ip, Reg::flags, Reg::cs, Reg::ss,
                             Reg::ds, Reg::es};
constexpr unsigned kEip = 8, kCs = 10;
constexpr std::size_t kMaxTransfer = 0x1000;  // bytes of one m or M packet
constexpr std::size_t kMaxPacket = 2 * kMaxTransfer + 64;  // the longest packet taken
// Instructions between two looks for gdb's interrupt (Ctrl-C) while running.
constexpr unsigned kPollInterval = 1 << 16;

std::string hexByte(unsigned v) {
  static const char digits[] = "0123456789abcdef";
  return {digits[(v >> 4) & 15], digits[v & 15]};
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A stop or exit reply: its letter and a byte.
std::string letterByte(char letter, int v) {
  std::string s(1, letter);
  s += hexByte(static_cast<unsigned>(v));
  return s;
}

// The number in hex at text[pos...], pos left after it; false without digits.
bool hexNumber(const std::string& text, std::size_t& pos, std::uint32_t& v) {
  std::size_t start = pos;
  v = 0;
  while (pos < text.size() && hexDigit(text[pos]) >= 0 && pos - start < 8)
    v = v << 4 | static_cast<std::uint32_t>(hexDigit(text[pos++]));
  return pos > start;
}

// A register as gdb has it: 4 bytes little-endian.
std::string hexRegister(std::uint32_t v) {
  std::string s;
  for (unsigned i = 0; i < 4; ++i) s += hexByte(v >> (8 * i));
  return s;
}

bool readRegister(const std::string& text, std::size_t pos, std::uint32_t& v) {
  v = 0;
  if (pos + 8 > text.size()) return false;
  for (unsigned i = 0; i < 4; ++i) {
    int hi = hexDigit(text[pos + 2 * i]), lo = hexDigit(text[pos + 2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    v |= static_cast<std::uint32_t>(hi << 4 | lo) << (8 * i);
  }
  return true;
}

class GdbDoor : public Watch {
 public:
  explicit GdbDoor(UniqueFd link) : link_(std::move(link)) {}
  void started(Machine&, std::uint16_t) override {}
  bool before(Machine& m) override;
  void after(Machine& m, const CpuEvent& e) override;
  void ended(Machine& m, const Outcome& o) override;

 private:
  void serve(Machine& m, int signal, bool announce);
  // One command; false when it resumes the program.
  bool command(Machine& m, const std::string& p);
  std::string reply(Machine& m, const std::string& p);
  std::uint32_t registerValue(Machine& m, unsigned n) const;
  bool setRegister(Machine& m, unsigned n, std::uint32_t v);
  std::string readMemory(Machine& m, const std::string& p) const;
  std::string writeMemory(Machine& m, const std::string& p);
  std::string breakpoint(const std::string& p);
  bool interrupted();
  bool receive(std::string& packet);
  void send(const std::string& data);

  UniqueFd link_;
  std::set<std::uint32_t> breakpoints_;
  bool started_ = false;
  bool stepping_ = false;
  bool killed_ = false;
  bool detached_ = false;
  int signal_ = kSigTrap;  // of the last stop
  int faultSignal_ = 0;    // the fault reported after the last instruction, 0 for none
  unsigned sincePoll_ = 0;
};

// A stop is served before the instruction it stopped at, which then runs
// when gdb resumes: a breakpoint there does not stop it again.
bool GdbDoor::before(Machine& m) {
  if (detached_) return true;
  if (!started_) {
    started_ = true;
    serve(m, kSigTrap, false);
  } else if (stepping_ || breakpoints_.count(linear(m.reg(Reg::cs), m.reg(Reg::ip)))) {
    serve(m, kSigTrap, true);
  } else if (++sincePoll_ == kPollInterval) {
    sincePoll_ = 0;
    if (interrupted()) serve(m, kSigInt, true);
  }
  return !killed_;
}

void GdbDoor::after(Machine& m, const CpuEvent& e) {
  faultSignal_ = 0;
  if (e.stop == CpuStop::interrupt && e.length == 0 && e.vector == 0) faultSignal_ = kSigFpe;
  if (e.stop == CpuStop::invalid) faultSignal_ = kSigIll;
  if (e.stop == CpuStop::stackOverflow) faultSignal_ = kSigSegv;
  if (faultSignal_ != 0 && !detached_) serve(m, faultSignal_, true);
}

// The end goes to gdb as an exit with the program's code, or, when the fault
// gdb was told of ended the run, as that signal.
void GdbDoor::ended(Machine&, const Outcome& o) {
  if (killed_ || detached_ || !link_) return;
  if (faultSignal_ != 0 && !o.message.empty())
    send(letterByte('X', faultSignal_));
  else
    send(letterByte('W', o.exitCode));
}

void GdbDoor::serve(Machine& m, int signal, bool announce) {
  signal_ = signal;
  if (announce) send(letterByte('S', signal));
  std::string p;
  while (receive(p))
    if (!command(m, p)) return;
  killed_ = true;  // gdb went away
}

bool GdbDoor::command(Machine& m, const std::string& p) {
  char c = p.empty() ? 0 : p[0];
  // c/s [addr], and C/S sig[;addr]: the signal is the fault just reported,
  // which the run goes on with as it would without gdb.
  if (c == 'c' || c == 's' || c == 'C' || c == 'S') {
    std::size_t pos = 1;
    if (c == 'C' || c == 'S') pos = p.find(';') == std::string::npos ? p.size() : p.find(';') + 1;
    std::uint32_t at;
    if (hexNumber(p, pos, at)) setRegister(m, kEip, at);
    stepping_ = c == 's' || c == 'S';
    return false;
  }
  if (c == 'k') {
    killed_ = true;
    return false;
  }
  if (c == 'D') {
    send("OK");
    detached_ = true;
    return false;
  }
  send(reply(m, p));
  return true;
}

std::string GdbDoor::reply(Machine& m, const std::string& p) {
  char c = p.empty() ? 0 : p[0];
  if (c == '?') return letterByte('S', signal_);
  if (c == 'g') {
    std::string s;
    for (unsigned n = 0; n < kGdbRegisters; ++n) s += hexRegister(registerValue(m, n));
    return s;
  }
  if (c == 'G') {
    for (unsigned n = 0; n < kGdbRegisters; ++n) {
      std::uint32_t v;
      if (readRegister(p, 1 + 8 * n, v) && !setRegister(m, n, v)) return "E01";
    }
    return "OK";
  }
  std::size_t pos = 1;
  std::uint32_t n, v;
  if (c == 'p') return hexNumber(p, pos, n) && n < kGdbRegisters ? hexRegister(registerValue(m, n)) : "E01";
  if (c == 'P') {
    bool ok = hexNumber(p, pos, n) && pos < p.size() && p[pos] == '=' && readRegister(p, pos + 1, v);
    return ok && n < kGdbRegisters && setRegister(m, n, v) ? "OK" : "E01";
  }
  if (c == 'm') return readMemory(m, p);
  if (c == 'M') return writeMemory(m, p);
  if (c == 'Z' || c == 'z') return breakpoint(p);
  if (c == 'H') return "OK";
  if (p.rfind("qSupported", 0) == 0) {  // the size in hex
    char size[32];
    std::snprintf(size, sizeof size, "PacketSize=%zx", kMaxPacket);
    return size;
  }
  if (p == "qAttached") return "0";
  return "";  // not served
}

std::uint32_t GdbDoor::registerValue(Machine& m, unsigned n) const {
  if (n == kEip) return linear(m.reg(Reg::cs), m.reg(Reg::ip));
  return n < std::size(kGdbOrder) ? m.reg(kGdbOrder[n]) : 0;
}

bool GdbDoor::setRegister(Machine& m, unsigned n, std::uint32_t v) {
  if (n == kEip) {
    std::uint32_t base = static_cast<std::uint32_t>(m.reg(Reg::cs)) << 4;
    if (v < base || v - base > 0xFFFF) return false;
    m.setReg(Reg::ip, static_cast<std::uint16_t>(v - base));
    return true;
  }
  if (n >= std::size(kGdbOrder)) return v == 0;
  if (n == kCs) {  // CS moves, the linear EIP stays where it was
    std::uint32_t at = registerValue(m, kEip);
    m.setReg(Reg::cs, static_cast<std::uint16_t>(v));
    return setRegister(m, kEip, at);
  }
  m.setReg(kGdbOrder[n], static_cast<std::uint16_t>(v));
  return true;
}

std::string GdbDoor::readMemory(Machine& m, const std::string& p) const {
  std::size_t pos = 1;
  std::uint32_t at, n;
  if (!hexNumber(p, pos, at) || pos >= p.size() || p[pos++] != ',' || !hexNumber(p, pos, n)) return "E01";
  std::string s;
  for (std::uint32_t i = 0; i < n && i < kMaxTransfer; ++i) s += hexByte(m.byte(at + i));
  return s;
}

std::string GdbDoor::writeMemory(Machine& m, const std::string& p) {
  std::size_t pos = 1;
  std::uint32_t at, n;
  if (!hexNumber(p, pos, at) || pos >= p.size() || p[pos++] != ',' || !hexNumber(p, pos, n) ||
      pos >= p.size() || p[pos++] != ':' || p.size() - pos != 2 * std::size_t{n})
    return "E01";
  for (std::uint32_t i = 0; i < n; ++i) {
    int hi = hexDigit(p[pos + 2 * i]), lo = hexDigit(p[pos + 2 * i + 1]);
    if (hi < 0 || lo < 0) return "E01";
    m.setByte(at + i, static_cast<std::uint8_t>(hi << 4 | lo));
  }
  return "OK";
}

// Z0/z0: software breakpoints, kept here and checked before every
// instruction (memory stays as the program has it).
std::string GdbDoor::breakpoint(const std::string& p) {
  if (p.size() < 3 || p[1] != '0' || p[2] != ',') return "";
  std::size_t pos = 3;
  std::uint32_t at;
  if (!hexNumber(p, pos, at)) return "E01";
  if (p[0] == 'Z')
    breakpoints_.insert(at & (kMemorySize - 1));
  else
    breakpoints_.erase(at & (kMemorySize - 1));
  return "OK";
}

// Whether gdb sent its interrupt byte (Ctrl-C) while the program ran.
bool GdbDoor::interrupted() {
  pollfd pfd{link_.get(), POLLIN, 0};
  if (::poll(&pfd, 1, 0) <= 0) return false;
  char c;
  if (::recv(link_.get(), &c, 1, 0) != 1) {
    killed_ = true;
    return false;
  }
  return c == 0x03;
}

// The next packet's data, acknowledged; false when gdb went away.
bool GdbDoor::receive(std::string& packet) {
  char c;
  for (;;) {
    if (::recv(link_.get(), &c, 1, 0) != 1) return false;
    if (c != '$') continue;  // acks, the interrupt byte while stopped
    packet.clear();
    unsigned sum = 0;
    while (::recv(link_.get(), &c, 1, 0) == 1 && c != '#') {
      if (packet.size() == kMaxPacket) return false;  // no gdb sends such a packet
      packet += c;
      sum += static_cast<unsigned char>(c);
    }
    char check[2];
    if (c != '#' || ::recv(link_.get(), check, 2, MSG_WAITALL) != 2) return false;
    bool good = hexDigit(check[0]) * 16 + hexDigit(check[1]) == static_cast<int>(sum & 0xFF);
    if (::send(link_.get(), good ? "+" : "-", 1, MSG_NOSIGNAL) != 1) return false;
    if (good) return true;
  }
}

void GdbDoor::send(const std::string& data) {
  unsigned sum = 0;
  for (char c : data) sum += static_cast<unsigned char>(c);
  std::string frame = "$" + data + "#" + hexByte(sum);
  for (int tries = 0; tries < 3; ++tries) {
    if (::send(link_.get(), frame.data(), frame.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(frame.size())) return;
    char c;
    do {
      if (::recv(link_.get(), &c, 1, 0) != 1) return;
    } while (c != '+' && c != '-');
    if (c == '+') return;
  }
}

}  // namespace

std::unique_ptr<Watch> openGdbDoor(unsigned port) {
  UniqueFd listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!listener) throw Fatal{"cannot open a socket for gdb", kExitLoad};
  int on = 1;
  ::setsockopt(listener.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // the loopback interface only
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  socklen_t len = sizeof a;
  if (::bind(listener.get(), reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener.get(), 1) != 0 ||
      ::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&a), &len) != 0)
    throw Fatal{"cannot listen on 127.0.0.1:" + std::to_string(port) + " for gdb", kExitLoad};
  std::fprintf(stderr, "tolvane-run: waiting for gdb on 127.0.0.1:%u\n", ntohs(a.sin_port));
  std::fflush(stderr);
  UniqueFd link(::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
  if (!link) throw Fatal{"no connection from gdb", kExitLoad};
  ::setsockopt(link.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return std::make_unique<GdbDoor>(std::move(link));
}

}  // namespace dosrun
