// The own core against libunicorn, instruction by instruction: both start
// from the same registers and memory, run one instruction, and must then
// hold the same registers, flags, 8087 state and memory, or raise the same
// processor exception.
#include <gtest/gtest.h>

#include <unicorn/unicorn.h>

#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cpu8086.h"
#include "instruction.h"
#include "machine.h"

// libunicorn keeps the bitmap of a code page written to and never frees it
// (tolvane-run's main.cpp says the same to the leak checker).
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:libunicorn.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace dosrun {
namespace {

constexpr int kUnicornRegs[14] = {UC_X86_REG_AX, UC_X86_REG_CX, UC_X86_REG_DX, UC_X86_REG_BX, UC_X86_REG_SP,
                                  UC_X86_REG_BP, UC_X86_REG_SI, UC_X86_REG_DI, UC_X86_REG_ES, UC_X86_REG_CS,
                                  UC_X86_REG_SS, UC_X86_REG_DS, UC_X86_REG_IP, UC_X86_REG_FLAGS};
const char* const kNames[14] = {"AX", "CX", "DX", "BX", "SP", "BP", "SI", "DI",
                                "ES", "CS", "SS", "DS", "IP", "FLAGS"};
constexpr unsigned kCX = 1, kCS = 9, kIP = 12, kFlags = 13;
constexpr std::uint16_t kTrap = 0x0100;

// libunicorn as the reference: its own copy of the megabyte, executable,
// with the wrap above 1 MiB mapped onto its start as the runner maps it.
class Reference {
 public:
  Reference() : memory_(kMemorySize) {
    uc_open(UC_ARCH_X86, UC_MODE_16, &uc_);
    uc_mem_map_ptr(uc_, 0, kMemorySize, UC_PROT_ALL, memory_.data());
    uc_mem_map_ptr(uc_, kMemorySize, kWrapSize, UC_PROT_ALL, memory_.data());
    uc_hook h;
    uc_hook_add(uc_, &h, UC_HOOK_INTR, reinterpret_cast<void*>(&Reference::interrupt), this, 1, 0);
  }
  ~Reference() { uc_close(uc_); }
  Reference(const Reference&) = delete;
  Reference& operator=(const Reference&) = delete;

  std::uint8_t* memory() { return memory_.data(); }
  // Drops the code translated from bytes the test changed.
  void changed(std::uint32_t at, unsigned n) {
    uc_ctl_remove_cache(uc_, std::uint64_t{at}, std::uint64_t{at} + n);
    uc_ctl_remove_cache(uc_, std::uint64_t{at} + kMemorySize, std::uint64_t{at} + kMemorySize + n);
  }
  std::uint16_t reg(unsigned i) const {
    std::uint32_t v = 0;
    uc_reg_read(uc_, kUnicornRegs[i], &v);
    return static_cast<std::uint16_t>(v);
  }
  void setReg(unsigned i, std::uint16_t v) {
    std::uint32_t w = v;
    uc_reg_write(uc_, kUnicornRegs[i], &w);
  }
  void fpuRegister(unsigned i, std::uint8_t out[10]) const {
    std::uint8_t raw[16] = {};  // the mantissa's 8 bytes, then sign and exponent
    uc_reg_read(uc_, UC_X86_REG_FP0 + static_cast<int>(i), raw);
    std::memcpy(out, raw, 10);
  }
  std::uint16_t fpu(int reg) const {
    std::uint32_t v = 0;
    uc_reg_read(uc_, reg, &v);
    return static_cast<std::uint16_t>(v);
  }
  // One instruction; a repeated string instruction runs all its rounds.
  // The vector of the exception it raised, or -1.
  int step(bool repeatedString) {
    raised_ = -1;
    std::uint16_t start = reg(kIP);
    do {
      std::uint64_t pc = (std::uint64_t{reg(kCS)} << 4) + reg(kIP);
      uc_emu_start(uc_, pc, 0, 0, 1);
      // Stopped after its count, the engine leaves the linear address in EIP.
      if (raised_ < 0) {
        std::uint32_t eip = 0;
        uc_reg_read(uc_, UC_X86_REG_EIP, &eip);
        setReg(kIP, static_cast<std::uint16_t>(eip - (std::uint32_t{reg(kCS)} << 4)));
      }
    } while (repeatedString && raised_ < 0 && reg(kIP) == start);
    return raised_;
  }

 private:
  static void interrupt(uc_engine* uc, std::uint32_t n, void* self) {
    static_cast<Reference*>(self)->raised_ = static_cast<int>(n);
    uc_emu_stop(uc);
  }
  std::vector<std::uint8_t> memory_;
  uc_engine* uc_ = nullptr;

  int raised_ = -1;
};

bool isRepeatedString(const std::uint8_t* p) {
  bool rep = false;
  for (; (*p & 0xE7) == 0x26 || *p == 0xF0 || *p == 0xF2 || *p == 0xF3; ++p) rep = rep || *p >= 0xF2;
  return rep && ((*p >= 0xA4 && *p <= 0xA7) || (*p >= 0xAA && *p <= 0xAF));
}

// What the runner serves itself or stops at, and what only ends a run; a
// load of SS, after which the reference engine, stopped after one
// instruction, aborts at the next one; and the 8087's environment and state
// saves and loads, which the engine keeps in its own way.
bool leftOut(const std::uint8_t* p) {
  while ((*p & 0xE7) == 0x26 || *p == 0xF0 || *p == 0xF2 || *p == 0xF3) ++p;
  unsigned reg = (p[1] >> 3) & 7;
  bool loadsSs = *p == 0x17 || (*p == 0x8E && reg == 2);
  bool environment = (*p == 0xD9 || *p == 0xDD) && p[1] < 0xC0 && (reg == 4 || reg == 6);
  return *p == 0xCC || *p == 0xCD || *p == 0xCE || *p == 0xF4 || loadsSs || environment;
}

class Pair {
 public:
  explicit Pair(std::uint32_t seed) : own_(Core::own), cpu_(own_), random_(seed) {
    // No LOCK and no FFh: where a jump lands in these bytes, the engine
    // translates them, and some encodings with those abort it.
    for (std::uint32_t i = 0; i < kMemorySize; ++i) {
      auto b = static_cast<std::uint8_t>(random_());
      own_.memory()[i] = b == 0xF0 || b == 0xFF ? 0x90 : b;
    }
    std::memcpy(ref_.memory(), own_.memory(), kMemorySize);
    for (unsigned i = 0; i < 14; ++i) set(i, static_cast<std::uint16_t>(random_()));
    set(kCX, static_cast<std::uint16_t>(random_() % 40));  // short repeated string instructions
    set(kFlags, static_cast<std::uint16_t>((random_() & 0x0ED5) | 2));
  }

  void set(unsigned i, std::uint16_t v) {
    own_.ownRegisters()[i] = v;
    ref_.setReg(i, v);
  }
  std::uint16_t reg(unsigned i) { return own_.ownRegisters()[i]; }

  // Places the instruction at CS:IP in both memories; false when it cannot
  // run there (IP too close to the end of the segment).
  // With `elsewhere`, at a new random place.
  bool place(const std::uint8_t* bytes, unsigned length, bool elsewhere) {
    if (elsewhere || reg(kIP) + kMaxInstructionLength > kWrapSize) set(kIP, static_cast<std::uint16_t>(random_() % 0xFF00));
    std::uint32_t at = linear(reg(kCS), reg(kIP));
    // A HLT after it ends the engine's translation there: the random bytes
    // beyond might be what the engine cannot translate (the runner's code
    // guard keeps those from it).
    for (unsigned i = 0; i <= length; ++i) {
      std::uint8_t b = i < length ? bytes[i] : 0xF4;
      own_.setByte(at + i, b);
      ref_.memory()[(at + i) & (kMemorySize - 1)] = b;
    }
    ref_.changed(at, length + 1);
    return true;
  }

  // Runs the instruction at CS:IP on both; an empty string when they agree.
  std::string step(const std::uint8_t* bytes) {
    std::ostringstream why;
    bool repeated = isRepeatedString(bytes);
    std::uint16_t start = reg(kIP);
    CpuEvent e;
    do e = cpu_.run(1);
    while (repeated && e.stop == CpuStop::count && reg(kIP) == start);
    int got = e.stop == CpuStop::interrupt ? e.vector : -1;
    if (got == 0 && e.length == 0) {
      // A division fault: the reference, stopped after one instruction,
      // delivers it in its own way; the runner's programs check this one.
      std::memcpy(ref_.memory(), own_.memory(), kMemorySize);
      ref_.changed(0, kMemorySize);
      for (unsigned i = 0; i < 14; ++i) set(i, reg(i));
      return reg(kIP) == start ? "" : " the division fault left IP elsewhere";
    }
    int expected = ref_.step(repeated);
    if (e.stop == CpuStop::interrupt && e.length != 0) why << " raised by an instruction";
    if (got != expected) why << " exception " << got << " against " << expected;
    for (unsigned i = 0; i < 14; ++i) {
      std::uint16_t a = reg(i), b = ref_.reg(i);
      if (a != b) why << " " << kNames[i] << "=" << std::hex << a << " against " << b << std::dec;
    }
    for (unsigned i = 0; i < 8; ++i) {
      std::uint8_t a[10], b[10];
      cpu_.fpu().physical(i, a);
      ref_.fpuRegister(i, b);
      if (std::memcmp(a, b, 10) != 0) why << " FP" << i << " differs";
    }
    if (cpu_.fpu().status() != ref_.fpu(UC_X86_REG_FPSW))
      why << " FPSW=" << std::hex << cpu_.fpu().status() << " against " << ref_.fpu(UC_X86_REG_FPSW) << std::dec;
    if (cpu_.fpu().control() != ref_.fpu(UC_X86_REG_FPCW)) why << " FPCW differs";
    if (std::memcmp(own_.memory(), ref_.memory(), kMemorySize) != 0) {
      for (std::uint32_t i = 0; i < kMemorySize; ++i)
        if (own_.memory()[i] != ref_.memory()[i]) {
          why << " memory at " << std::hex << i << ": " << unsigned{own_.memory()[i]} << " against "
              << unsigned{ref_.memory()[i]} << std::dec;
          break;
        }
      std::memcpy(own_.memory(), ref_.memory(), kMemorySize);
      own_.written(0, kMemorySize);
    }
    if (reg(kFlags) & kTrap) set(kFlags, reg(kFlags) & ~kTrap);  // no single steps
    if (!why.str().empty()) {
      for (unsigned i = 0; i < 14; ++i) set(i, ref_.reg(i));
    }
    return why.str();
  }

  std::mt19937& random() { return random_; }

 private:
  Machine own_;
  Cpu8086 cpu_;
  Reference ref_;
  std::mt19937 random_;
};

std::string hexBytes(const std::uint8_t* p, unsigned n) {
  std::ostringstream s;
  for (unsigned i = 0; i < n; ++i) s << std::hex << (p[i] < 16 ? "0" : "") << unsigned{p[i]} << " ";
  return s.str();
}

// Random bytes after `first` until they form an instruction both cores run.
bool instruction(std::mt19937& random, std::vector<std::uint8_t> first, std::uint8_t out[16], unsigned& length) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    std::size_t i = 0;
    for (; i < first.size(); ++i) out[i] = first[i];
    for (; i < 16; ++i) out[i] = static_cast<std::uint8_t>(random());
    Instruction in = decodeInstruction(out);
    if (in.valid && !leftOut(out)) {
      length = in.length;
      return true;
    }
  }
  return false;
}

// Every instruction both cores run, reported with its bytes; false when
// they differ (the 8087's state cannot be made the same again).
bool expectSame(Pair& pair, std::vector<std::string>& faults, const std::uint8_t* bytes, unsigned length,
                bool elsewhere) {
  pair.place(bytes, length, elsewhere);
  std::string why = pair.step(bytes);
  if (!why.empty() && faults.size() < 40) faults.push_back(hexBytes(bytes, length) + ":" + why);
  return why.empty();
}

std::string report(const std::vector<std::string>& faults) {
  std::string s;
  for (const std::string& f : faults) s += f + "\n";
  return s;
}

TEST(OwnCore, EveryFirstByteWithRandomOperands) {
  std::vector<std::string> faults;
  for (unsigned op = 0; op < 256; ++op) {
    Pair pair(op);
    for (int k = 0; k < 16; ++k) {
      std::uint8_t bytes[16];
      unsigned length = 0;
      if (!instruction(pair.random(), {static_cast<std::uint8_t>(op)}, bytes, length)) break;
      if (!expectSame(pair, faults, bytes, length, true)) break;
    }
  }
  EXPECT_TRUE(faults.empty()) << report(faults);
}

TEST(OwnCore, EveryModrmOfTheGroupsAndThe8087) {
  const std::uint8_t groups[] = {0x80, 0x81, 0x83, 0xD0, 0xD1, 0xD2, 0xD3, 0xF6, 0xF7, 0xFE, 0xFF,
                                 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF};
  std::vector<std::string> faults;
  for (std::uint8_t op : groups) {
    Pair pair(op * 7u);
    for (unsigned modrm = 0; modrm < 256; ++modrm) {
      std::uint8_t bytes[16];
      unsigned length = 0;
      if (!instruction(pair.random(), {op, static_cast<std::uint8_t>(modrm)}, bytes, length)) continue;
      if (!expectSame(pair, faults, bytes, length, true)) break;
    }
  }
  EXPECT_TRUE(faults.empty()) << report(faults);
}

TEST(OwnCore, RandomSequences) {
  std::vector<std::string> faults;
  for (std::uint32_t seed = 1; seed <= 80; ++seed) {
    Pair pair(seed * 1000003u);
    for (int k = 0; k < 40; ++k) {
      std::uint8_t bytes[16];
      unsigned length = 0;
      if (!instruction(pair.random(), {}, bytes, length)) continue;
      if (!expectSame(pair, faults, bytes, length, false)) break;
    }
  }
  EXPECT_TRUE(faults.empty()) << report(faults);
}

// FSAVE stores 94 bytes, over up to seven paragraphs: code decoded in a
// middle one, with none decoded in the first and last, must be decoded again.
TEST(OwnCore, CodeUnderTheMiddleOfAnFsaveIsDecodedAgain) {
  Machine m(Core::own);
  Cpu8086 cpu(m);
  std::uint16_t* r = m.ownRegisters();
  const std::uint8_t code[] = {0x40, 0xF4};                    // 0500h: inc ax; hlt
  const std::uint8_t save[] = {0xDD, 0x36, 0xE0, 0x04, 0xF4};  // 0600h: fnsave [04E0h]; hlt
  m.copyIn(0x500, code, sizeof code);
  m.copyIn(0x600, save, sizeof save);
  r[kIP] = 0x500;
  ASSERT_EQ(cpu.run(10).stop, CpuStop::halt);
  ASSERT_EQ(r[0], 1);
  r[0] = 0;
  r[kIP] = 0x600;
  ASSERT_EQ(cpu.run(10).stop, CpuStop::halt);
  ASSERT_NE(m.byte(0x500), 0x40) << "the save covers the code";
  r[kIP] = 0x500;
  cpu.run(1);
  EXPECT_EQ(r[0], 0) << "ran the old inc ax";
}

// A new core's decode slots are zeros, as a decode of linear address 0 in
// epoch 0 would be: code at address 0 is decoded all the same.
TEST(OwnCore, CodeAtAddressZeroOfANewMachineIsDecoded) {
  Machine m(Core::own);
  Cpu8086 cpu(m);
  std::uint16_t* r = m.ownRegisters();
  const std::uint8_t code[] = {0x40, 0x40, 0xF4};  // 0000:0000: inc ax; inc ax; hlt
  m.copyIn(0, code, sizeof code);
  r[kIP] = 0;
  ASSERT_EQ(cpu.run(10).stop, CpuStop::halt);
  EXPECT_EQ(r[0], 2);
  EXPECT_EQ(r[kIP], 3);
}

}  // namespace
}  // namespace dosrun
