#include "debugger.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdarg>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "debug_info.h"
#include "disassemble.h"
#include "instruction.h"
#include "outcome.h"
#include "values.h"

namespace dosrun {

namespace {

constexpr unsigned kWindow = 16;        // bytes an instruction is decoded from
constexpr unsigned kListLines = 10;     // lines of one list
constexpr unsigned kMaxFrames = 64;     // frames a backtrace shows
constexpr unsigned kMaxExamine = 4096;  // units one x shows
// A routine's prologue: PUSH BP (1 byte), then MOV BP,SP (2 bytes).
constexpr std::uint32_t kPushBp = 1, kFrameSet = 3;

enum class Mode { stopped, run, stepi, step, next, finish };

// Ctrl-C (SIGINT) while the program runs: it stops before its next
// instruction, as in gdb, instead of ending the runner.
volatile std::sig_atomic_t interrupted = 0;

void onInterrupt(int) { interrupted = 1; }

void catchInterrupts() {
  struct sigaction a {};
  a.sa_handler = onInterrupt;
  a.sa_flags = SA_RESTART;  // a command being read goes on being read
  sigemptyset(&a.sa_mask);
  sigaction(SIGINT, &a, nullptr);
}

struct Breakpoint {
  unsigned number;
  std::uint32_t at;
};

// A number in hex (with or without 0x or h) or, with `decimal`, in decimal.
std::optional<std::uint32_t> number(std::string s, bool decimal) {
  int base = decimal ? 10 : 16;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    s = s.substr(2);
    base = 16;
  } else if (s.size() > 1 && (s.back() == 'h' || s.back() == 'H')) {
    s.pop_back();
    base = 16;
  }
  if (s.empty() || s.size() > 8) return std::nullopt;
  std::uint32_t v = 0;
  for (char c : s) {
    int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
            : std::isxdigit(static_cast<unsigned char>(c)) ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                                                           : 99;
    if (d >= base) return std::nullopt;
    v = v * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(d);
  }
  return v;
}

class Debugger : public Watch {
 public:
  Debugger(const std::string& program, const std::vector<std::string>& sourceDirs, std::FILE* commands,
           std::FILE* out, bool echo)
      : info_(readDebugInfo(program)), dirs_{std::filesystem::path(program).parent_path()},
        in_(commands), out_(out), echo_(echo) {
    dirs_.insert(dirs_.end(), sourceDirs.begin(), sourceDirs.end());
  }
  void started(Machine&, std::uint16_t imageSegment) override { info_.imageBase = imageSegment * 16u; }
  bool before(Machine& m) override;
  void after(Machine& m, const CpuEvent& e) override;
  void ended(Machine& m, const Outcome& o) override;

 private:
  bool shouldStop(Machine& m, std::uint32_t at, std::string& why);
  void prompt(Machine& m);
  void command(Machine& m, const std::string& line);
  void resume(Machine& m, Mode mode);
  void show(Machine& m, std::uint32_t at, std::uint16_t ip, bool machine);
  void showSource(const lines::Line& l);
  std::string placeOf(std::uint32_t at) const;
  bool lineStart(std::uint32_t at) const;
  std::optional<std::uint32_t> location(Machine& m, const std::string& text);
  std::optional<std::uint32_t> address(Machine& m, const std::string& text);
  void breakAt(Machine& m, const std::string& where);
  void remove(const std::string& args);
  void backtrace(Machine& m);
  void registers(Machine& m);
  void examine(Machine& m, const std::string& format, const std::string& where);
  void list(Machine& m, const std::string& args);
  const std::vector<std::string>* source(std::uint16_t file);
  void print(const char* format, ...) __attribute__((format(printf, 2, 3)));

  DebugInfo info_;
  SearchDirs dirs_;
  std::FILE* in_;
  std::FILE* out_;
  bool echo_;
  std::vector<Breakpoint> breakpoints_;
  unsigned nextBreakpoint_ = 1;
  Mode mode_ = Mode::stopped;
  bool started_ = false;
  bool killed_ = false;
  std::uint16_t stepSp_ = 0;   // next: SP where it began; finish: BP of the frame left
  std::optional<std::pair<std::uint16_t, unsigned>> listed_;  // file, last line listed
  std::map<std::uint16_t, std::vector<std::string>> sources_;
};

void Debugger::print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(out_, format, args);
  va_end(args);
}

bool Debugger::lineStart(std::uint32_t at) const {
  const lines::Line* l = lineAtLinear(info_, at);
  return l && linearOf(info_, l->at) == at;
}

// The routine's name as the source spells it, or the public below, or none.
std::string Debugger::placeOf(std::uint32_t at) const {
  if (const lines::Routine* r = routineAtLinear(info_, at)) return sourceName(r->name);
  if (const lines::Public* p = publicAtLinear(info_, at)) return p->name;
  return "";
}

bool Debugger::shouldStop(Machine& m, std::uint32_t at, std::string& why) {
  if (interrupted) {
    interrupted = 0;
    why = "\nProgram received signal SIGINT, Interrupt.\n";
    return true;
  }
  if (mode_ == Mode::stepi) return true;
  for (const Breakpoint& b : breakpoints_)
    if (b.at == at) {
      why = "Breakpoint " + std::to_string(b.number) + ", ";
      return true;
    }
  std::uint16_t sp = m.reg(Reg::sp);
  switch (mode_) {
    case Mode::step: return lineStart(at);
    case Mode::next: return lineStart(at) && sp >= stepSp_;
    case Mode::finish: return static_cast<std::uint16_t>(sp - 2) > stepSp_;
    default: return false;
  }
}

// A stop is served before the instruction it stopped at, which then runs
// first when the program goes on (a breakpoint there does not stop it again).
bool Debugger::before(Machine& m) {
  std::uint32_t at = linear(m.reg(Reg::cs), m.reg(Reg::ip));
  if (!started_) {
    started_ = true;
    print("Program stopped at its entry.\n");
    show(m, at, m.reg(Reg::ip), true);
    prompt(m);
  } else if (std::string why; !killed_ && shouldStop(m, at, why)) {
    bool machine = mode_ == Mode::stepi || !lineStart(at);
    if (mode_ == Mode::finish) machine = !lineAtLinear(info_, at);
    print("%s", why.c_str());
    show(m, at, m.reg(Reg::ip), machine);
    prompt(m);
  }
  return !killed_;
}

void Debugger::after(Machine& m, const CpuEvent& e) {
  const char* what = nullptr;
  std::uint16_t ip = e.faultIp;
  if (e.stop == CpuStop::interrupt && e.length == 0 && e.vector == 0) what = "SIGFPE, divide error";
  if (e.stop == CpuStop::invalid) {
    what = "SIGILL, invalid opcode";
    ip = m.reg(Reg::ip);
  }
  if (e.stop == CpuStop::stackOverflow) what = "SIGSEGV, stack overflow";
  if (!what || killed_) return;
  print("\nProgram received signal %s.\n", what);
  show(m, linear(m.reg(Reg::cs), ip), ip, true);
  prompt(m);
}

void Debugger::ended(Machine&, const Outcome& o) {
  if (killed_) return;
  if (o.message.empty())
    print("[program exited with code %d]\n", o.exitCode);
  else
    print("[program ended: %s (exit code %d)]\n", o.message.c_str(), o.exitCode);
}

// Where the program stands: the source line, or the instruction.
void Debugger::show(Machine& m, std::uint32_t at, std::uint16_t ip, bool machine) {
  const lines::Line* l = lineAtLinear(info_, at);
  std::string place = placeOf(at);
  if (l) {
    print("%s () at %s\n", place.c_str(), lineName(info_, *l).c_str());
    showSource(*l);
  }
  if (machine || !l) {
    std::uint8_t bytes[kWindow];
    for (unsigned i = 0; i < kWindow; ++i) bytes[i] = m.byte(linear(m.reg(Reg::cs), static_cast<std::uint16_t>(ip + i)));
    std::string in = !l && !place.empty() ? " in " + place : "";
    print("=> %s%s:  %s\n", dosrun::address(m.reg(Reg::cs), ip).c_str(), in.c_str(), disassemble(bytes, ip).c_str());
  }
}

void Debugger::showSource(const lines::Line& l) {
  const std::vector<std::string>* text = source(l.file);
  if (!text || l.line == 0 || l.line > text->size()) return;
  print("%u\t%s\n", l.line, (*text)[l.line - 1].c_str());
}

// The lines of a source file of the table, looked for beside the program
// and then in the source directories (its name as the table has it, in any
// case).
const std::vector<std::string>* Debugger::source(std::uint16_t file) {
  if (!info_.table || file >= info_.table->files.size()) return nullptr;
  auto found = sources_.find(file);
  if (found != sources_.end()) return found->second.empty() ? nullptr : &found->second;
  std::vector<std::string>& text = sources_[file];
  std::optional<std::filesystem::path> path = findFile(dirs_, info_.table->files[file]);
  if (!path) return nullptr;
  std::ifstream in(*path);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    text.push_back(line);
  }
  return text.empty() ? nullptr : &text;
}

void Debugger::prompt(Machine& m) {
  mode_ = Mode::stopped;
  char buf[1024];
  while (mode_ == Mode::stopped && !killed_) {
    print("(tdb) ");
    std::fflush(out_);
    if (!std::fgets(buf, sizeof buf, in_)) {
      print("\n");
      killed_ = true;  // the commands ended: as gdb's batch mode, the program is killed
      break;
    }
    std::string line = buf;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (echo_) print("%s\n", line.c_str());
    command(m, line);
  }
  std::fflush(out_);
}

void Debugger::resume(Machine& m, Mode mode) {
  mode_ = mode;
  stepSp_ = mode == Mode::finish ? m.reg(Reg::bp) : m.reg(Reg::sp);
}

void Debugger::command(Machine& m, const std::string& line) {
  std::istringstream words(line);
  std::string verb, rest;
  words >> verb;
  std::getline(words >> std::ws, rest);
  if (verb.empty()) return;
  if (verb == "break" || verb == "b") return breakAt(m, rest);
  if (verb == "delete" || verb == "d") return remove(rest);
  if (verb == "continue" || verb == "c") return resume(m, Mode::run);
  if (verb == "stepi" || verb == "si") return resume(m, Mode::stepi);
  if (verb == "step" || verb == "s") return resume(m, Mode::step);
  if (verb == "next" || verb == "n") return resume(m, Mode::next);
  if (verb == "finish") {
    std::uint32_t at = linear(m.reg(Reg::cs), m.reg(Reg::ip));
    print("Run till exit from %s\n", placeOf(at).empty() ? "the current frame" : placeOf(at).c_str());
    return resume(m, Mode::finish);
  }
  if (verb == "backtrace" || verb == "bt" || verb == "where") return backtrace(m);
  if (verb == "info" && (rest == "registers" || rest == "r")) return registers(m);
  if (verb == "info" && (rest == "breakpoints" || rest == "b")) {
    for (const Breakpoint& b : breakpoints_) {
      const lines::Line* l = lineAtLinear(info_, b.at);
      print("%u\tat linear %05X%s%s\n", b.number, b.at, l ? " " : "", l ? lineName(info_, *l).c_str() : "");
    }
    return;
  }
  if (verb.rfind("x", 0) == 0 && (verb.size() == 1 || verb[1] == '/')) return examine(m, verb.substr(1), rest);
  if (verb == "list" || verb == "l") return list(m, rest);
  if (verb == "kill" || verb == "k" || verb == "quit" || verb == "q") {
    killed_ = true;
    return;
  }
  if (verb == "print" || verb == "p") return (void)print("%s\n", printDesignator(m, info_, dirs_, rest).c_str());
  if (verb == "info" && rest == "locals") return (void)print("%s\n", frameLocals(m, info_, dirs_).c_str());
  print("unknown command: %s (break, delete, continue, step, next, finish, stepi, backtrace, info registers,"
        " info breakpoints, info locals, print, x, list, kill)\n", verb.c_str());
}

// An address: SEG:OFF in hex, $pc, $sp, a linear hex number, or a public.
std::optional<std::uint32_t> Debugger::address(Machine& m, const std::string& text) {
  std::string t = lower(text);
  if (t == "$pc") return linear(m.reg(Reg::cs), m.reg(Reg::ip));
  if (t == "$sp") return linear(m.reg(Reg::ss), m.reg(Reg::sp));
  std::size_t colon = t.find(':');
  if (colon != std::string::npos) {
    std::optional<std::uint32_t> seg = number(t.substr(0, colon), false), off = number(t.substr(colon + 1), false);
    if (seg && off && *seg <= 0xFFFF && *off <= 0xFFFF)
      return linear(static_cast<std::uint16_t>(*seg), static_cast<std::uint16_t>(*off));
    return std::nullopt;
  }
  if (info_.table)
    for (const lines::Public& p : info_.table->publics)
      if (lower(p.name) == t) return linearOf(info_, p.at);
  std::optional<std::uint32_t> v = number(t, false);
  if (v && *v < kMemorySize) return v;
  return std::nullopt;
}

// A breakpoint's place: *ADDRESS, FILE:LINE, LINE (of the current file), or
// a routine (its first line).
std::optional<std::uint32_t> Debugger::location(Machine& m, const std::string& text) {
  if (!text.empty() && text[0] == '*') return address(m, text.substr(1));
  if (!info_.table) return std::nullopt;
  const lines::LineTable& t = *info_.table;
  std::size_t colon = text.rfind(':');
  std::optional<std::uint32_t> line = number(colon == std::string::npos ? text : text.substr(colon + 1), true);
  if (line) {
    std::optional<std::uint16_t> file;
    if (colon != std::string::npos) {
      for (std::uint16_t i = 0; i < t.files.size(); ++i)
        if (lower(t.files[i]) == lower(text.substr(0, colon))) file = i;
      if (!file) return std::nullopt;
    } else if (const lines::Line* here = lineAtLinear(info_, linear(m.reg(Reg::cs), m.reg(Reg::ip)))) {
      file = here->file;
    } else if (listed_) {
      file = listed_->first;
    } else {
      file = 0;
    }
    // The first code of that line, or else of the next line that has code.
    const lines::Line* best = nullptr;
    for (const lines::Line& l : t.lines)
      if (l.file == *file && l.line >= *line && (!best || l.line < best->line)) best = &l;
    return best ? std::optional(linearOf(info_, best->at)) : std::nullopt;
  }
  for (const lines::Routine& r : t.routines) {
    if (lower(sourceName(r.name)) != lower(text) && lower(r.name) != lower(text)) continue;
    std::uint32_t start = linearOf(info_, r.start);
    const lines::Line* first = lineAtLinear(info_, start);
    return first ? linearOf(info_, first->at) : start;
  }
  return std::nullopt;
}

void Debugger::breakAt(Machine& m, const std::string& where) {
  std::optional<std::uint32_t> at = location(m, where.empty() ? "*$pc" : where);
  if (!at) return (void)print("No place \"%s\" in the program.\n", where.c_str());
  breakpoints_.push_back({nextBreakpoint_, *at});
  print("Breakpoint %u at linear %05X", nextBreakpoint_++, *at);
  if (const lines::Line* l = lineAtLinear(info_, *at)) print(": %s", lineName(info_, *l).c_str());
  print("\n");
}

void Debugger::remove(const std::string& args) {
  if (args.empty()) return breakpoints_.clear();
  std::istringstream numbers(args);
  for (std::string n; numbers >> n;) {
    std::optional<std::uint32_t> v = number(n, true);
    auto it = std::find_if(breakpoints_.begin(), breakpoints_.end(), [&](const Breakpoint& b) { return v && b.number == *v; });
    if (it == breakpoints_.end()) {
      print("No breakpoint number %s.\n", n.c_str());
    } else {
      breakpoints_.erase(it);
    }
  }
}

// The frames by the BP chain: each routine's frame holds the caller's BP at
// [BP] and the return address above it (IP, and CS for a far routine). In
// a routine's prologue (PUSH BP, MOV BP,SP) the frame is not made yet: the
// return address lies at SP, or above the BP just pushed, and BP is still
// the caller's.
void Debugger::backtrace(Machine& m) {
  std::uint16_t cs = m.reg(Reg::cs), ip = m.reg(Reg::ip), bp = m.reg(Reg::bp), ss = m.reg(Reg::ss);
  std::uint32_t at = linear(cs, ip);
  for (unsigned frame = 0; frame < kMaxFrames; ++frame) {
    std::uint32_t code = frame == 0 ? at : at - 1;  // a caller's line is the call's
    const lines::Line* l = lineAtLinear(info_, code);
    std::string place = placeOf(code);
    print("#%u  %s in %s", frame, dosrun::address(cs, ip).c_str(), place.empty() ? "??" : place.c_str());
    if (l) print(" () at %s", lineName(info_, *l).c_str());
    print("\n");
    const lines::Routine* r = routineAtLinear(info_, code);
    if (!r) return;
    std::uint32_t into = code - linearOf(info_, r->start);
    bool prologue = frame == 0 && into < kFrameSet;
    std::uint16_t slot = prologue ? static_cast<std::uint16_t>(m.reg(Reg::sp) + (into < kPushBp ? 0 : 2))
                                  : static_cast<std::uint16_t>(bp + 2);
    std::uint16_t callerBp = prologue ? bp : m.word(linear(ss, bp));
    ip = m.word(linear(ss, slot));
    if (r->far) cs = m.word(linear(ss, static_cast<std::uint16_t>(slot + 2)));
    at = linear(cs, ip);
    if (!routineAtLinear(info_, at - 1) || (!prologue && callerBp <= bp)) return;
    bp = callerBp;
  }
}

void Debugger::registers(Machine& m) {
  static const std::pair<const char*, Reg> regs[] = {
      {"ax", Reg::ax}, {"bx", Reg::bx}, {"cx", Reg::cx}, {"dx", Reg::dx}, {"si", Reg::si},
      {"di", Reg::di}, {"bp", Reg::bp}, {"sp", Reg::sp}, {"cs", Reg::cs}, {"ds", Reg::ds},
      {"es", Reg::es}, {"ss", Reg::ss}, {"ip", Reg::ip}, {"flags", Reg::flags}};
  for (const auto& [name, reg] : regs) print("%-6s %04X\n", name, m.reg(reg));
  static const char* const flagNames[] = {"CF", "", "PF", "", "AF", "", "ZF", "SF", "TF", "IF", "DF", "OF"};
  std::string set;
  for (unsigned bit = 0; bit < 12; ++bit)
    if (*flagNames[bit] && (m.reg(Reg::flags) >> bit & 1)) set += std::string(set.empty() ? "" : " ") + flagNames[bit];
  print("       [ %s ]\n", set.c_str());
}

// x/NFU ADDRESS: N units (b bytes, w words) in x (hex) or d (decimal), or
// N instructions with i.
void Debugger::examine(Machine& m, const std::string& format, const std::string& where) {
  std::string f = format.empty() ? "" : format.substr(1);
  std::size_t digits = 0;
  while (digits < f.size() && std::isdigit(static_cast<unsigned char>(f[digits]))) ++digits;
  std::optional<std::uint32_t> n = digits ? number(f.substr(0, digits), true) : std::optional<std::uint32_t>(1);
  unsigned count = std::min<unsigned>(n ? *n : kMaxExamine, kMaxExamine);
  std::string letters = f.substr(digits);
  std::optional<std::uint32_t> at = address(m, where.empty() ? "$pc" : where);
  if (!at) return (void)print("No address \"%s\".\n", where.c_str());
  if (letters.find('i') != std::string::npos) {
    std::uint16_t cs = m.reg(Reg::cs);
    std::uint32_t base = static_cast<std::uint32_t>(cs) << 4;
    std::uint16_t ip = static_cast<std::uint16_t>(*at - base);
    for (unsigned i = 0; i < count; ++i) {
      std::uint8_t bytes[kWindow];
      for (unsigned k = 0; k < kWindow; ++k) bytes[k] = m.byte(linear(cs, static_cast<std::uint16_t>(ip + k)));
      print("   %s:  %s\n", dosrun::address(cs, ip).c_str(), disassemble(bytes, ip).c_str());
      Instruction in = decodeInstruction(bytes);
      ip = static_cast<std::uint16_t>(ip + (in.valid ? in.length : 1));
    }
    return;
  }
  bool words = letters.find('w') != std::string::npos, decimal = letters.find('d') != std::string::npos;
  unsigned perRow = words ? 8 : 16;
  for (unsigned i = 0; i < count; ++i) {
    std::uint32_t a = (*at + i * (words ? 2 : 1)) & (kMemorySize - 1);
    if (i % perRow == 0) print("%s%05X:", i ? "\n" : "", a);
    unsigned v = words ? m.word(a) : m.byte(a);
    if (decimal)
      print(" %u", v);
    else
      print(words ? " %04X" : " %02X", v);
  }
  print("\n");
}

// list: the lines around the current one (or a LINE, FILE:LINE or routine),
// then on from the last listed.
void Debugger::list(Machine& m, const std::string& args) {
  std::uint16_t file = 0;
  unsigned centre = 0;
  if (!args.empty()) {
    std::optional<std::uint32_t> at = location(m, args);
    const lines::Line* l = at ? lineAtLinear(info_, *at) : nullptr;
    if (!l) return (void)print("No line \"%s\".\n", args.c_str());
    file = l->file;
    centre = l->line;
  } else if (listed_) {
    file = listed_->first;
    centre = listed_->second + kListLines / 2 + 1;
  } else if (const lines::Line* l = lineAtLinear(info_, linear(m.reg(Reg::cs), m.reg(Reg::ip)))) {
    file = l->file;
    centre = l->line;
  } else {
    return (void)print("No source line here.\n");
  }
  const std::vector<std::string>* text = source(file);
  if (!text) return (void)print("The source of this code is neither beside the program nor in a --source-dir.\n");
  unsigned first = centre > kListLines / 2 ? centre - kListLines / 2 : 1;
  unsigned last = std::min<unsigned>(first + kListLines - 1, static_cast<unsigned>(text->size()));
  for (unsigned n = first; n <= last; ++n) print("%u\t%s\n", n, (*text)[n - 1].c_str());
  listed_ = std::pair(file, last);
}

}  // namespace

std::unique_ptr<Watch> makeDebugger(const std::string& program, const std::vector<std::string>& sourceDirs,
                                    std::FILE* commands, std::FILE* out, bool echo) {
  catchInterrupts();
  return std::make_unique<Debugger>(program, sourceDirs, commands, out, echo);
}

}  // namespace dosrun
