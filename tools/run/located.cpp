#include "located.h"

#include <span>
#include <vector>

namespace dosrun {

namespace {

constexpr std::uint8_t kInt3 = 0xCC;
constexpr const char* kErrorRoutine = "RT@RUNERROR";
// The prologue of a routine: PUSH BP (1 byte), MOV BP,SP (2 bytes).
constexpr std::uint32_t kPushBp = 1, kFrameSet = 3;
// Callers listed before the rest are only counted.
constexpr std::size_t kMaxCallers = 16;

// The routine's name as the source spells it: the compiler's labels are the
// name after "_", nested routines' after "_NNN_" as well.
std::string sourceName(const std::string& label) {
  std::string s = label;
  if (!s.empty() && s[0] == '_') s.erase(0, 1);
  std::size_t digits = 0;
  while (digits < s.size() && s[digits] >= '0' && s[digits] <= '9') ++digits;
  if (digits > 0 && digits + 1 < s.size() && s[digits] == '_') s.erase(0, digits + 1);
  return s;
}

}  // namespace

Locator::Locator(const std::string& file, std::uint16_t imageSegment) : image_(imageSegment) {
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

std::string Locator::report(const Machine& m) const {
  if (!table_ || !stop_) return {};
  const lines::LineTable& t = *table_;
  std::uint32_t base = linear(image_, 0);
  std::uint32_t at = linear(stop_->cs, stop_->ip) - base;
  // A run-time error's address is the one after the failing instruction.
  std::uint32_t code = stop_->runError ? at - 1 : at;
  const lines::Routine* r = lines::routineAt(t, code);
  if (!r) return {};
  auto describe = [&](const char* how, std::uint32_t code, const lines::Routine& in) {
    std::string s = std::string("  ") + how + " " + t.files[in.file];
    if (const lines::Line* l = lines::lineAt(t, code)) s += " line " + std::to_string(l->line);
    return s + " in " + sourceName(in.name) + "\n";
  };
  // The return address stored at SS:`sp` by a call into `callee`.
  auto returnAt = [&](std::uint16_t sp, const lines::Routine& callee, std::uint16_t codeSeg) {
    std::uint16_t off = m.word(linear(stop_->ss, sp));
    std::uint16_t seg = callee.far ? m.word(linear(stop_->ss, static_cast<std::uint16_t>(sp + 2))) : codeSeg;
    return linear(seg, off) - base;
  };
  std::string out = describe("at", code, *r);
  std::vector<std::uint32_t> callers;
  const lines::Routine* owner = r;
  std::uint16_t codeSeg = static_cast<std::uint16_t>(image_ + r->start.segment);
  std::uint32_t into = code - r->start.linear();
  if (!stop_->runError && into < kFrameSet) {
    // Stopped in the prologue: the routine has no frame yet.
    std::uint32_t ret = returnAt(static_cast<std::uint16_t>(stop_->sp + (into < kPushBp ? 0 : 2)), *r, codeSeg);
    if (const lines::Routine* c = lines::routineAt(t, ret - 1)) {
      callers.push_back(ret);
      owner = c;
    }
  }
  std::uint32_t bp = stop_->bp, last = 0;
  bool first = true;
  while (bp > last && bp < 0xFFFC) {  // callers' frames lie higher
    std::uint32_t ret = returnAt(static_cast<std::uint16_t>(bp + 2), *owner, static_cast<std::uint16_t>(image_ + owner->start.segment));
    last = bp;
    bp = m.word(linear(stop_->ss, static_cast<std::uint16_t>(bp)));
    // The frame of a runtime routine that reports the error at its own
    // return address is not one of the program's.
    if (first && stop_->runError && ret == at) {
      first = false;
      continue;
    }
    first = false;
    const lines::Routine* c = lines::routineAt(t, ret - 1);
    if (!c) break;
    callers.push_back(ret);
    owner = c;
  }
  for (std::size_t i = 0; i < callers.size() && i < kMaxCallers; ++i)
    out += describe("called from", callers[i] - 1, *lines::routineAt(t, callers[i] - 1));
  if (callers.size() > kMaxCallers)
    out += "  ... " + std::to_string(callers.size() - kMaxCallers) + " more callers\n";
  return out;
}

}  // namespace dosrun
