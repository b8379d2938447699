#include "profile.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "debug_info.h"
#include "fatal.h"
#include "instruction.h"
#include "outcome.h"
#include "timings.h"
#include "zero_pages.h"

namespace dosrun {

namespace {

constexpr double kPcHz = 4'772'727.0;  // the IBM PC's 8088: 14.31818 MHz / 3
constexpr double k8086Hz = 8'000'000.0;
constexpr std::size_t kMaxRows = 20;  // rows of each list
constexpr unsigned kWindow = 16;      // the bytes an instruction is decoded from

struct Counts {
  std::uint64_t instructions = 0;
  std::uint64_t clocks86 = 0;
  std::uint64_t clocks88 = 0;
  std::uint16_t cs = 0;  // of the first run at the address
  void add(const Counts& c) {
    instructions += c.instructions;
    clocks86 += c.clocks86;
    clocks88 += c.clocks88;
  }
};

class Profiler : public Watch {
 public:
  Profiler(const std::string& program, const std::string& out)
      : info_(readDebugInfo(program)), out_(out), counts_(kMemorySize * sizeof(Counts)) {}
  void started(Machine&, std::uint16_t imageSegment) override { info_.imageBase = imageSegment * 16u; }
  bool before(Machine& m) override;
  void after(Machine&, const CpuEvent&) override {}
  void ended(Machine& m, const Outcome& o) override;

 private:
  Counts& at(std::uint32_t a) { return reinterpret_cast<Counts*>(counts_.get())[a]; }
  std::string placeName(std::uint32_t a) const;
  void write(std::FILE* f) const;

  DebugInfo info_;
  std::string out_;
  ZeroPages counts_;  // a Counts for every linear address
  std::vector<std::uint32_t> seen_;  // the addresses that ran, in the order of their first run
  bool havePrevious_ = false;
  std::uint32_t previous_ = 0, previousNext_ = 0;
  Timing previousTiming_;
};

// An instruction is charged when it starts; a jump that went elsewhere than
// the next instruction is charged its taken clocks when the next one starts,
// and a round of a repeated string instruction that follows its own round
// does not pay the start again.
bool Profiler::before(Machine& m) {
  std::uint16_t cs = m.reg(Reg::cs), ip = m.reg(Reg::ip);
  std::uint32_t a = linear(cs, ip);
  std::uint8_t bytes[kWindow];
  for (unsigned i = 0; i < kWindow; ++i) bytes[i] = m.byte(linear(cs, static_cast<std::uint16_t>(ip + i)));
  if (havePrevious_ && a != previousNext_ && a != previous_) {
    at(previous_).clocks86 += previousTiming_.taken;
    at(previous_).clocks88 += previousTiming_.taken;
  }
  Timing t = instructionTiming(bytes);
  bool nextRound = havePrevious_ && a == previous_;
  std::uint64_t clocks = t.clocks + (nextRound ? 0 : t.repStart) + std::uint64_t{t.perCount} * m.low(Reg::cx);
  Counts& c = at(a);
  if (c.instructions == 0) {
    seen_.push_back(a);
    c.cs = cs;
  }
  c.instructions += 1;
  c.clocks86 += clocks;
  c.clocks88 += clocks + 4 * t.transfers;
  havePrevious_ = true;
  previous_ = a;
  previousNext_ = linear(cs, static_cast<std::uint16_t>(ip + decodeInstruction(bytes).length));
  previousTiming_ = t;
  return true;
}

std::string Profiler::placeName(std::uint32_t a) const {
  if (const lines::Routine* r = routineAtLinear(info_, a)) return sourceName(r->name);
  if (const lines::Public* p = publicAtLinear(info_, a)) return p->name + " (public)";
  return "(below every public)";
}

using Rows = std::map<std::string, Counts>;

void writeRows(std::FILE* f, const char* what, const Rows& rows, const Counts& total) {
  std::vector<std::pair<std::string, Counts>> sorted(rows.begin(), rows.end());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& x, const auto& y) { return x.second.instructions > y.second.instructions; });
  std::fprintf(f, "\n%14s %6s %14s  %s, hottest first\n", "instructions", "%", "8088 clocks", what);
  for (std::size_t i = 0; i < sorted.size() && i < kMaxRows; ++i) {
    const Counts& c = sorted[i].second;
    double share = total.instructions ? 100.0 * static_cast<double>(c.instructions) / static_cast<double>(total.instructions) : 0;
    std::fprintf(f, "%14llu %5.1f%% %14llu  %s\n", static_cast<unsigned long long>(c.instructions), share,
                 static_cast<unsigned long long>(c.clocks88), sorted[i].first.c_str());
  }
}

void Profiler::write(std::FILE* f) const {
  Rows routines, places;
  Counts total;
  bool byLine = info_.table && !info_.table->lines.empty();  // else by CS:IP
  for (std::uint32_t a : seen_) {
    const Counts& c = reinterpret_cast<const Counts*>(counts_.get())[a];
    total.add(c);
    if (info_.table) routines[placeName(a)].add(c);
    if (byLine) {
      if (const lines::Line* l = lineAtLinear(info_, a)) places[lineName(info_, *l) + " (" + placeName(a) + ")"].add(c);
    } else {
      places[address(c.cs, static_cast<std::uint16_t>(a - c.cs * 16u))].add(c);
    }
  }
  std::fprintf(f, "profile: %llu instructions; estimated time: %.6f s on an IBM PC (8088 at 4.77 MHz, %llu clocks),"
               " %.6f s on an 8086 at 8 MHz (%llu clocks)\n",
               static_cast<unsigned long long>(total.instructions), static_cast<double>(total.clocks88) / kPcHz,
               static_cast<unsigned long long>(total.clocks88), static_cast<double>(total.clocks86) / k8086Hz,
               static_cast<unsigned long long>(total.clocks86));
  if (info_.table) writeRows(f, "routine", routines, total);
  writeRows(f, byLine ? "source line" : "address", places, total);
}

void Profiler::ended(Machine&, const Outcome&) {
  if (out_.empty()) return write(stderr);
  std::FILE* f = std::fopen(out_.c_str(), "w");
  if (!f) throw Fatal{"cannot write the profile to " + out_, kExitLoad};
  write(f);
  std::fclose(f);
}

}  // namespace

std::unique_ptr<Watch> makeProfiler(const std::string& program, const std::string& out) {
  return std::make_unique<Profiler>(program, out);
}

}  // namespace dosrun
