#include "located.h"

#include <span>
#include <vector>

#include "debug_info.h"

namespace dosrun {

namespace {

constexpr std::uint8_t kInt3 = 0xCC;
constexpr const char* kErrorRoutine = "RT@RUNERROR";
// The prologue of a routine: PUSH BP (1 byte), MOV BP,SP (2 bytes).
constexpr std::uint32_t kPushBp = 1, kFrameSet = 3;
// Of more callers than twice this, the innermost and the outermost as many
// are listed and the others counted.
constexpr std::size_t kEndCallers = 8;
// The frames walked at most (a stack of 64 KiB holds fewer).
constexpr std::size_t kMaxFrames = 0x8000;

}  // namespace

Locator::Locator(const std::string& file, std::uint16_t imageSegment) : image_(imageSegment) {
  if (file.starts_with("MZ"))  // the linker appends tables to executables only
    table_ = lines::decode(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
}

void Locator::arm(Machine& m) {
  if (!table_) return;
  const lines::Public* p = lines::publicNamed(*table_, kErrorRoutine);
  if (!p) return;
  armed_ = linear(image_, 0) + p->at.linear();
  saved_ = m.byte(*armed_);
  m.setByte(*armed_, kInt3);
}

bool Locator::takeBreak(Machine& m) {
  std::uint16_t cs = m.reg(Reg::cs), ip = static_cast<std::uint16_t>(m.reg(Reg::ip) - 1);
  if (!armed_ || linear(cs, ip) != *armed_) return false;
  m.setByte(*armed_, saved_);
  m.setReg(Reg::ip, ip);
  armed_.reset();
  stop_ = Stop{m.reg(Reg::dx), m.reg(Reg::ax), m.reg(Reg::bp), m.reg(Reg::sp), m.reg(Reg::ss), true};
  return true;
}

void Locator::fault(const Machine& m, std::uint16_t cs, std::uint16_t ip) {
  if (table_ && !stop_) stop_ = Stop{cs, ip, m.reg(Reg::bp), m.reg(Reg::sp), m.reg(Reg::ss), false};
}

namespace {

// Reading the stack of the stopped program.
struct Stack {
  const Machine& m;
  const lines::LineTable& t;
  std::uint16_t ss, sp, image;

  std::uint32_t base() const { return linear(image, 0); }
  std::uint16_t word(std::uint16_t at) const { return m.word(linear(ss, at)); }
  // The return address (image-relative) that a call into `callee` left at SS:`at`.
  std::uint32_t returnAt(std::uint16_t at, const lines::Routine& callee) const {
    std::uint16_t off = word(at);
    std::uint16_t seg = callee.far ? word(static_cast<std::uint16_t>(at + 2))
                                   : static_cast<std::uint16_t>(image + callee.start.segment);
    return linear(seg, off) - base();
  }
  // The frames lie ever higher above SP; after a stack overflow SP has
  // wrapped, so heights are taken modulo 64 KiB.
  std::uint16_t height(std::uint16_t x) const { return static_cast<std::uint16_t>(x - sp); }
};

std::string describe(const lines::LineTable& t, const char* how, std::uint32_t code, const lines::Routine& in) {
  std::string s = std::string("  ") + how + " " + t.files[in.file];
  if (const lines::Line* l = lines::lineAt(t, code)) s += " line " + std::to_string(l->line);
  return s + " in " + sourceName(in.name) + "\n";
}

// Of a long chain (a deep recursion) the innermost and the outermost callers.
std::string callerLines(const lines::LineTable& t, const std::vector<std::uint32_t>& callers) {
  std::string out;
  std::size_t shown = callers.size() > 2 * kEndCallers ? kEndCallers : callers.size();
  for (std::size_t i = 0; i < callers.size(); ++i) {
    if (i == shown && shown < callers.size()) {
      out += "  ... " + std::to_string(callers.size() - 2 * kEndCallers) + " more callers\n";
      i = callers.size() - kEndCallers;
    }
    out += describe(t, "called from", callers[i] - 1, *lines::routineAt(t, callers[i] - 1));
  }
  return out;
}

}  // namespace

std::vector<std::uint32_t> Locator::callers(const Machine& m, const lines::Routine& r, std::uint32_t code) const {
  const lines::LineTable& t = *table_;
  Stack st{m, t, stop_->ss, stop_->sp, image_};
  std::vector<std::uint32_t> found;
  const lines::Routine* owner = &r;
  std::uint32_t into = code - r.start.linear();
  if (!stop_->runError && into < kFrameSet) {
    // Stopped in the entry code: the routine has no frame yet.
    std::uint32_t ret = st.returnAt(static_cast<std::uint16_t>(stop_->sp + (into < kPushBp ? 0 : 2)), r);
    if (const lines::Routine* c = lines::routineAt(t, ret - 1)) {
      found.push_back(ret);
      owner = c;
    }
  }
  std::uint16_t bp = stop_->bp;
  std::uint32_t errorAt = code + 1;
  for (std::size_t frame = 0; found.size() < kMaxFrames; ++frame) {
    std::uint32_t ret = st.returnAt(static_cast<std::uint16_t>(bp + 2), *owner);
    // The frame of a runtime routine that reports the error at its own
    // return address is not one of the program's.
    if (!(frame == 0 && stop_->runError && ret == errorAt)) {
      const lines::Routine* c = lines::routineAt(t, ret - 1);
      if (!c) break;
      found.push_back(ret);
      owner = c;
    }
    std::uint16_t next = st.word(bp);
    if (st.height(next) <= st.height(bp)) break;
    bp = next;
  }
  return found;
}

std::string Locator::report(const Machine& m) const {
  if (!table_ || !stop_) return {};
  const lines::LineTable& t = *table_;
  std::uint32_t at = linear(stop_->cs, stop_->ip) - linear(image_, 0);
  // A run-time error's address is the one after the failing instruction.
  std::uint32_t code = stop_->runError ? at - 1 : at;
  const lines::Routine* r = lines::routineAt(t, code);
  if (r) return describe(t, "at", code, *r) + callerLines(t, callers(m, *r, code));
  // Objects without procedure extents (the -R syntax has no PROC): the line alone.
  const lines::Line* l = lines::lineAt(t, code);
  return l ? "  at " + t.files[l->file] + " line " + std::to_string(l->line) + "\n" : std::string();
}

}  // namespace dosrun
