#include "runner.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "arena.h"
#include "bios.h"
#include "budget.h"
#include "cpu8086.h"
#include "dos.h"
#include "drive.h"
#include "handles.h"
#include "interrupts.h"
#include "located.h"
#include "machine.h"
#include "program.h"
#include "unique_fd.h"

namespace dosrun {

namespace {

constexpr std::uint16_t kFirstMcb = 0x0100;
constexpr std::uint16_t kMemoryTop = 0xA000;  // 640 KiB
constexpr std::size_t kMaxProgram = 0xA0000;
// The core looks at the clock after this many instructions at the most.
constexpr std::uint64_t kTimeCheckInstructions = 1 << 20;

std::string readProgram(const std::string& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) throw Fatal{"cannot open " + path, kExitLoad};
  std::string bytes;
  char buf[1 << 16];
  ssize_t n;
  while ((n = ::read(fd.get(), buf, sizeof buf)) > 0) {
    bytes.append(buf, static_cast<std::size_t>(n));
    if (bytes.size() > kMaxProgram) throw Fatal{path + " is too large for 640 KiB", kExitLoad};
  }
  if (n < 0) throw Fatal{"cannot read " + path, kExitLoad};
  return bytes;
}

ProgramFile programFile(const RunSpec& spec) {
  ProgramFile p;
  p.bytes = readProgram(spec.program);
  p.dosPath = "C:\\" + dosUpper(spec.program.substr(spec.program.rfind('/') + 1));
  for (const std::string& a : spec.args) p.tail += " " + a;
  return p;
}

void start(Machine& m, const Entry& e) {
  m.setReg(Reg::cs, e.cs);
  m.setReg(Reg::ip, e.ip);
  m.setReg(Reg::ss, e.ss);
  m.setReg(Reg::sp, e.sp);
  m.setReg(Reg::ds, e.psp);
  m.setReg(Reg::es, e.psp);
  // Bits 12-15 of the 8086's flags read 1 (a program tells it from a 286
  // by them).
  m.setReg(Reg::flags, static_cast<std::uint16_t>(kInterruptFlag | 0xF002));
  m.setWord(linear(0x0040, 0x0013), 640);  // BIOS: KiB of conventional memory
}

// Why the core stopped when nothing in the program's run ended it: a HLT.
void explain(Machine& m, Outcome& outcome) {
  std::uint16_t cs = m.reg(Reg::cs), ip = m.reg(Reg::ip);
  std::string at = address(cs, ip);
  if (m.byte(linear(cs, static_cast<std::uint16_t>(ip - 1))) == 0xF4)
    at = "a HLT at " + address(cs, static_cast<std::uint16_t>(ip - 1));
  outcome.end(kExitNoTerminate, "the program stopped at " + at + " without INT 21h function 4Ch");
}

bool timeIsUp(const TimeBudget& budget) {
  std::optional<timespec> left = budget.waitTimeout();
  return left && left->tv_sec == 0 && left->tv_nsec == 0;
}

// The run; it comes back with the outcome ended, or after a HLT. An .EXE's
// stack segment (one of its own, and not the whole 64 KiB, whose first push
// wraps SP from 0) is guarded: a push below its bottom is a stack overflow.
void run(Machine& m, Interrupts& interrupts, Bios& bios, const RunSpec& spec, const Entry& entry,
         const TimeBudget& budget, Outcome& outcome, Locator& locator) {
  Cpu8086 cpu(m);
  if (entry.ss != entry.psp && entry.sp != 0) cpu.guardStack(entry.ss);
  std::uint64_t done = 0;
  while (!outcome.ended) {
    std::uint64_t chunk = kTimeCheckInstructions;
    std::string at = address(m.reg(Reg::cs), m.reg(Reg::ip));
    if (spec.maxInstructions > 0) {
      if (done == spec.maxInstructions)
        return outcome.end(kExitBudget, "instruction budget of " + std::to_string(spec.maxInstructions) +
                                            " exceeded at " + at);
      chunk = std::min(chunk, spec.maxInstructions - done);
    }
    if (spec.watch) {
      if (!spec.watch->before(m)) return outcome.end(kExitBudget, "the program was killed from the debugger at " + at);
      chunk = 1;
    }
    CpuEvent e = cpu.run(chunk);
    done += e.ran;
    bios.idle();
    if (spec.watch) spec.watch->after(m, e);
    at = address(m.reg(Reg::cs), m.reg(Reg::ip));
    switch (e.stop) {
      case CpuStop::count: break;
      case CpuStop::interrupt:
        if (e.vector == 3 && e.length == 1 && locator.takeBreak(m)) break;
        interrupts.raise(e.vector, e.length, e.faultIp);
        if (outcome.ended && e.length == 0) locator.fault(m, m.reg(Reg::cs), e.faultIp);
        break;
      case CpuStop::halt: return;
      case CpuStop::invalid:
        locator.fault(m, m.reg(Reg::cs), m.reg(Reg::ip));
        return outcome.end(kExitFault, "invalid opcode at " + at);
      case CpuStop::stackOverflow:
        locator.fault(m, m.reg(Reg::cs), e.faultIp);
        return outcome.end(kExitStack, "stack overflow at " + address(m.reg(Reg::cs), e.faultIp) +
                                           " (SP went below 0 in the program's stack segment)");
    }
    if (!outcome.ended && timeIsUp(budget)) return outcome.end(kExitBudget, budget.exceeded(at));
  }
}

}  // namespace

Outcome runProgram(const RunSpec& spec) {
  ProgramFile file = programFile(spec);
  Drive drive(spec.driveC);
  Machine m;
  installVectors(m);
  Arena arena(m, kFirstMcb, kMemoryTop);
  Entry entry = loadProgram(m, arena, file);
  TimeBudget timeBudget(spec.maxSeconds);
  ConsoleCodes codes = consoleCodes(spec.console);
  ConsoleOut console(timeBudget, codes);
  ConsoleIn input(timeBudget, codes.utf8[0]);
  DiskQuota quota(spec.maxDiskBytes);
  Handles handles(console, input, timeBudget, quota);
  Dos dos(m, arena, handles, drive, entry.psp, timeBudget);
  Bios bios(m, input, timeBudget, codes);
  console.showOn([&bios](int fd, std::string_view bytes) { return bios.show(fd, bytes); });
  Outcome outcome;
  Interrupts interrupts(m, dos, bios, outcome);
  Locator locator(file.bytes, static_cast<std::uint16_t>(entry.psp + 0x10));
  locator.arm(m);
  start(m, entry);
  if (spec.watch) spec.watch->started(m, static_cast<std::uint16_t>(entry.psp + 0x10));
  run(m, interrupts, bios, spec, entry, timeBudget, outcome, locator);
  outcome.located = locator.report(m);
  bios.finish(spec.screenFile);
  bool flushed = console.finish();
  if (!outcome.ended) explain(m, outcome);
  // Output the host did not take in time: the budget ends the run after all.
  if (!flushed && outcome.message.empty())
    outcome.end(kExitBudget, timeBudget.exceeded(address(m.reg(Reg::cs), m.reg(Reg::ip))));
  if (spec.watch) spec.watch->ended(m, outcome);
  return outcome;
}

}  // namespace dosrun
