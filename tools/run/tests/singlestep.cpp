#include "singlestep.h"

#include <cstring>
#include <sstream>
#include <stdexcept>

#include "cpu8086.h"
#include "interrupts.h"
#include "machine.h"

namespace dosrun::singlestep {

namespace {

// The suite's register order (bit i of a REGS mask) as the own core's slots.
constexpr unsigned kSlots[14] = {0, 3, 1, 2, 9, 10, 11, 8, 4, 5, 6, 7, 12, 13};
const char* const kNames[14] = {"AX", "BX", "CX", "DX", "CS", "SS", "DS", "ES", "SP", "BP", "SI", "DI", "IP", "FLAGS"};
constexpr unsigned kFlagsBit = 13;
constexpr std::size_t kKeptFailures = 20;

[[noreturn]] void malformed(const std::string& what) { throw std::runtime_error("malformed suite data: " + what); }

// A reader of little-endian fields and chunks.
struct Reader {
  std::string_view s;
  std::size_t at = 0;

  bool done() const { return at >= s.size(); }
  std::uint32_t u32() {
    if (s.size() - at < 4) malformed("a field past the end");
    std::uint32_t v = 0;
    for (unsigned i = 0; i < 4; ++i) v |= std::uint32_t{static_cast<std::uint8_t>(s[at + i])} << (8 * i);
    at += 4;
    return v;
  }
  std::uint16_t u16() {
    if (s.size() - at < 2) malformed("a field past the end");
    auto v = static_cast<std::uint16_t>(static_cast<std::uint8_t>(s[at]) | static_cast<std::uint8_t>(s[at + 1]) << 8);
    at += 2;
    return v;
  }
  std::string_view bytes(std::size_t n) {
    if (s.size() - at < n) malformed("a chunk past the end");
    std::string_view v = s.substr(at, n);
    at += n;
    return v;
  }
  // The next chunk: its type, and its payload in `body`.
  std::string_view chunk(Reader& body) {
    std::string_view type = bytes(4);
    std::uint32_t n = u32();
    body = Reader{bytes(n)};
    return type;
  }
};

struct State {
  std::uint16_t mask = 0;
  std::uint16_t regs[14] = {};
  std::vector<std::pair<std::uint32_t, std::uint8_t>> ram;
};

struct Test {
  std::string name;
  std::string code;
  State init, fina;
};

State readState(Reader r) {
  State st;
  while (!r.done()) {
    Reader body;
    std::string_view type = r.chunk(body);
    if (type == "REGS") {
      st.mask = body.u16();
      for (unsigned i = 0; i < 14; ++i)
        if (st.mask >> i & 1) st.regs[i] = body.u16();
    } else if (type == "RAM ") {
      std::uint32_t n = body.u32();
      for (std::uint32_t i = 0; i < n; ++i) {
        std::uint32_t a = body.u32();
        st.ram.emplace_back(a, static_cast<std::uint8_t>(body.bytes(1)[0]));
      }
    }
  }
  return st;
}

Test readTest(Reader r) {
  Test t;
  r.u32();  // its index
  while (!r.done()) {
    Reader body;
    std::string_view type = r.chunk(body);
    if (type == "NAME") t.name = body.bytes(body.u32());
    else if (type == "BYTS") t.code = body.bytes(body.u32());
    else if (type == "INIT") t.init = readState(body);
    else if (type == "FINA") t.fina = readState(body);
  }
  if ((t.init.mask & 0x3FFF) != 0x3FFF) malformed("a test without every register before it");
  return t;
}

std::string hexBytes(std::string_view code) {
  std::ostringstream s;
  s << std::hex;
  for (char c : code) s << ' ' << (static_cast<std::uint8_t>(c) < 16 ? "0" : "") << unsigned{static_cast<std::uint8_t>(c)};
  return s.str();
}

// A machine of zeros on which the tests run one after the other; each
// test's bytes are zeros again after it.
struct Bench {
  Machine m;
  Cpu8086 cpu{m};
  std::vector<std::uint8_t> zeros = std::vector<std::uint8_t>(kMemorySize);

  bool repeatedString(std::string_view code) const {
    std::size_t i = 0;
    bool rep = false;
    for (; i < code.size(); ++i) {
      auto b = static_cast<std::uint8_t>(code[i]);
      if (b == 0xF2 || b == 0xF3) rep = true;
      else if ((b & 0xE7) != 0x26 && b != 0xF0) break;
    }
    auto op = i < code.size() ? static_cast<std::uint8_t>(code[i]) : 0;
    return rep && op >= 0xA4 && op <= 0xAF && op != 0xA8 && op != 0xA9;
  }

  // Runs the instruction: every round of a repeated string instruction,
  // an interrupt it raises delivered as the 8086 delivers it.
  // Where a processor exception pushed the flags, whose undefined bits are
  // masked there too; none (kMemorySize) after other instructions.
  std::uint32_t pushedFlags = kMemorySize;

  CpuStop step(const Test& t) {
    std::uint16_t* r = m.registers();
    for (unsigned i = 0; i < 14; ++i) r[kSlots[i]] = t.init.regs[i];
    for (auto [a, v] : t.init.ram) m.setByte(a, v);
    bool repeated = repeatedString(t.code);
    std::uint16_t start = r[12];
    CpuEvent e;
    do e = cpu.run(1);
    while (repeated && e.stop == CpuStop::count && r[12] == start);
    pushedFlags = kMemorySize;
    if (e.stop == CpuStop::interrupt) {
      deliverInterrupt(m, e.vector);
      if (e.length == 0) pushedFlags = linear(r[10], static_cast<std::uint16_t>(r[4] + 4));
    }
    return e.stop;
  }

  // What differs from the state after the test, empty when nothing does;
  // the memory is all zeros again after it.
  std::string compare(const Test& t, std::uint16_t flagsMask) {
    std::ostringstream why;
    why << std::hex;
    const std::uint16_t* r = m.registers();
    for (unsigned i = 0; i < 14; ++i) {
      std::uint16_t want = t.fina.mask >> i & 1 ? t.fina.regs[i] : t.init.regs[i];
      std::uint16_t got = r[kSlots[i]];
      if (i == kFlagsBit) {
        want &= flagsMask;
        got &= flagsMask;
      }
      if (want != got) why << ' ' << kNames[i] << '=' << got << " against " << want;
    }
    std::map<std::uint32_t, std::uint8_t> want;
    for (auto [a, v] : t.init.ram) want[a] = v;
    for (auto [a, v] : t.fina.ram) want[a] = v;
    for (auto [a, v] : want) {
      std::uint8_t got = m.byte(a);
      if (a == pushedFlags || a == ((pushedFlags + 1) & (kMemorySize - 1))) {
        auto byteMask = static_cast<std::uint8_t>(a == pushedFlags ? flagsMask : flagsMask >> 8);
        got &= byteMask;
        v &= byteMask;
      }
      if (got != v) why << " memory at " << a << '=' << unsigned{got} << " against " << unsigned{v};
      m.setByte(a, 0);
    }
    if (std::memcmp(m.memory(), zeros.data(), kMemorySize) != 0) {
      for (std::uint32_t a = 0; a < kMemorySize; ++a)
        if (m.memory()[a] != 0) {
          why << " memory at " << a << " written (" << unsigned{m.memory()[a]} << ")";
          break;
        }
      std::memset(m.memory(), 0, kMemorySize);
      m.written(0, kMemorySize);
    }
    return why.str();
  }

  void run(const Test& t, const std::string& file, const Metadata& meta, Tally& tally) {
    if (meta.fpu.count(file.substr(0, 2))) {
      ++tally.skipped;
      return;
    }
    auto mask = meta.flagsMask.find(file);
    CpuStop stop = step(t);
    std::string why = compare(t, mask == meta.flagsMask.end() ? 0xFFFF : mask->second);
    if (stop == CpuStop::invalid) {
      ++tally.refused;
      return;
    }
    if (why.empty()) {
      ++tally.passed;
      return;
    }
    ++tally.failed;
    if (tally.failures.size() < kKeptFailures) tally.failures.push_back(file + " " + t.name + " (" + hexBytes(t.code) + "):" + why);
  }
};

// The metadata's JSON, read for the few fields of each opcode it holds.
struct Json {
  std::string_view s;
  std::size_t at = 0;
  Metadata meta;

  void space() {
    while (at < s.size() && (s[at] == ' ' || s[at] == '\n' || s[at] == '\r' || s[at] == '\t')) ++at;
  }
  char peek() {
    space();
    if (at >= s.size()) malformed("metadata ends early");
    return s[at];
  }
  void expect(char c) {
    if (peek() != c) malformed(std::string("metadata lacks '") + c + "'");
    ++at;
  }
  std::string string() {
    expect('"');
    std::size_t end = s.find('"', at);
    if (end == std::string_view::npos) malformed("metadata string without its end");
    std::string v(s.substr(at, end - at));
    at = end + 1;
    return v;
  }
  // A value at `path` (the keys from the top, joined by '/').
  void value(const std::string& path) {
    char c = peek();
    if (c == '{') {
      ++at;
      if (peek() == '}') return static_cast<void>(++at);
      for (;;) {
        std::string key = string();
        expect(':');
        value(path + "/" + key);
        if (peek() == '}') return static_cast<void>(++at);
        expect(',');
      }
    }
    if (c == '"') return noteString(path, string());
    std::size_t start = at;
    while (at < s.size() && s[at] != ',' && s[at] != '}' && s[at] != ']' && s[at] != ' ' && s[at] != '\n') ++at;
    noteNumber(path, std::string(s.substr(start, at - start)));
  }
  // "/opcodes/80/reg/1/flags-mask" as the file name "80.1", or "" for
  // anything but an opcode's field `field`.
  static std::string fileOf(const std::string& path, const std::string& field) {
    const std::string top = "/opcodes/";
    if (path.rfind(top, 0) != 0 || path.size() < top.size() + field.size() + 3) return "";
    if (path.compare(path.size() - field.size() - 1, std::string::npos, "/" + field) != 0) return "";
    std::string op = path.substr(top.size(), 2);
    std::string rest = path.substr(top.size() + 2, path.size() - top.size() - 2 - field.size() - 1);
    if (rest.empty()) return op;
    if (rest.size() == 6 && rest.rfind("/reg/", 0) == 0) return op + "." + rest.substr(5);
    return "";
  }
  void noteString(const std::string& path, const std::string& v) {
    std::string file = fileOf(path, "status");
    if (!file.empty() && v == "fpu") meta.fpu[file] = true;
  }
  void noteNumber(const std::string& path, const std::string& v) {
    std::string file = fileOf(path, "flags-mask");
    if (file.empty()) return;
    try {
      meta.flagsMask[file] = static_cast<std::uint16_t>(std::stoul(v));
    } catch (const std::logic_error&) {
      malformed("flags-mask " + v);
    }
  }
};

}  // namespace

Metadata readMetadata(std::string_view json) {
  Json j{json, 0, {}};
  j.value("");
  // A mask of an opcode holds for each of its ModRM forms that has none of its own.
  for (auto& [file, mask] : std::map<std::string, std::uint16_t>(j.meta.flagsMask))
    if (file.size() == 2)
      for (char reg = '0'; reg <= '7'; ++reg) j.meta.flagsMask.emplace(file + "." + reg, mask);
  if (j.meta.flagsMask.empty()) malformed("metadata without flags masks");
  return j.meta;
}

void runMoo(std::string_view moo, const std::string& name, const Metadata& meta, Tally& tally) {
  Bench bench;
  std::string file = name;
  Reader r{moo};
  while (!r.done()) {
    Reader body;
    std::string_view type = r.chunk(body);
    if (type == "FILE") file = body.s;
    else if (type == "TEST") bench.run(readTest(body), file, meta, tally);
  }
}

std::string extract(std::string_view moo, const std::string& name, unsigned stride, const std::set<unsigned>& also) {
  auto chunk = [](std::string_view type, std::string_view payload) {
    std::string c(type);
    auto n = static_cast<std::uint32_t>(payload.size());
    for (unsigned i = 0; i < 4; ++i) c += static_cast<char>(n >> (8 * i));
    return c.append(payload);
  };
  std::string out = chunk("FILE", name);
  Reader r{moo};
  for (unsigned i = 0; !r.done();) {
    Reader body;
    std::string_view type = r.chunk(body);
    if (type != "TEST") continue;
    unsigned number = i++;
    if (number % stride != 0 && also.count(number) == 0) continue;
    std::string kept(body.bytes(4));  // its index
    while (!body.done()) {
      Reader sub;
      std::string_view t = body.chunk(sub);
      if (t == "NAME" || t == "BYTS") kept += chunk(t, sub.s);
      if (t != "INIT" && t != "FINA") continue;
      std::string state;
      while (!sub.done()) {
        Reader part;
        std::string_view pt = sub.chunk(part);
        if (pt != "QUEU") state += chunk(pt, part.s);
      }
      kept += chunk(t, state);
    }
    out += chunk("TEST", kept);
  }
  return out;
}

}  // namespace dosrun::singlestep
