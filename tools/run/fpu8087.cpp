#include "fpu8087.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace dosrun {

namespace {

constexpr std::uint32_t kAddressMask = 0xFFFFF;
constexpr std::uint16_t kConditionBits = 0x4700;  // C3 C2 C1 C0
constexpr std::uint16_t kC0 = 0x0100, kC1 = 0x0200, kC2 = 0x0400, kC3 = 0x4000;
constexpr std::uint16_t kInvalid = 0x0001, kZeroDivide = 0x0004, kSummary = 0x0080, kBusy = 0x8000;
// The largest integer of 18 decimal digits, what FBSTP stores.
constexpr long double kLargestPacked = 999'999'999'999'999'999.0L;
constexpr unsigned kEnvironmentSize = 14;  // the real-mode layout

struct Extended {
  std::uint64_t mantissa;
  std::uint16_t exponent;  // with the sign in bit 15
};

Extended bits(long double v) {
  Extended e;
  std::uint8_t raw[sizeof(long double)];
  std::memcpy(raw, &v, sizeof raw);
  std::memcpy(&e.mantissa, raw, 8);
  std::memcpy(&e.exponent, raw + 8, 2);
  return e;
}

long double fromBits(std::uint64_t mantissa, std::uint16_t exponent) {
  std::uint8_t raw[sizeof(long double)] = {};
  std::memcpy(raw, &mantissa, 8);
  std::memcpy(raw + 8, &exponent, 2);
  long double v;
  std::memcpy(&v, raw, sizeof v);
  return v;
}

// The host's x87 takes the program's rounding and precision control for
// the length of one instruction, so that every addition, subtraction,
// multiplication, division and square root, of every form, rounds as the
// 8087 rounds it (the host's own control word is the 8087's after a reset).
class HostControl {
 public:
  explicit HostControl(std::uint16_t guest) {
    if ((guest & 0x0F00) == (Fpu8087::kResetControl & 0x0F00)) return;
    asm volatile("fnstcw %0" : "=m"(saved_));
    std::uint16_t cw = static_cast<std::uint16_t>((guest & 0x0F00) | 0x003F);
    asm volatile("fldcw %0" : : "m"(cw));
    active_ = true;
  }
  ~HostControl() {
    if (active_) asm volatile("fldcw %0" : : "m"(saved_));
  }
  HostControl(const HostControl&) = delete;
  HostControl& operator=(const HostControl&) = delete;

 private:
  std::uint16_t saved_ = 0;
  bool active_ = false;
};

// Conversions to integers: a 64-bit one saturates (a NaN counts as too
// large), a 32-bit one gives the integer indefinite.
std::int64_t toInt64(long double v) {
  if (std::isnan(v)) return INT64_MAX;
  long double r = std::rint(v);
  if (r >= 0x1p63L) return INT64_MAX;
  if (r < -0x1p63L) return INT64_MIN;
  return static_cast<std::int64_t>(r);
}

std::int32_t toInt32(long double v) {
  std::int64_t r = toInt64(v);
  if (std::isnan(v) || r > INT32_MAX || r < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(r);
}

double toDouble(long double v) { return static_cast<double>(v); }

}  // namespace

void Fpu8087::physical(unsigned i, std::uint8_t out[10]) const { std::memcpy(out, &regs_[i & 7], 10); }

std::uint16_t Fpu8087::status() const {
  return static_cast<std::uint16_t>((status_ & ~0x3800) | (top_ & 7) << 11);
}

void Fpu8087::push(long double v) {
  top_ = (top_ - 1) & 7;
  regs_[top_] = v;
  empty_[top_] = false;
}

void Fpu8087::pop() {
  empty_[top_] = true;
  top_ = (top_ + 1) & 7;
}

void Fpu8087::initialize() {
  status_ = 0;
  top_ = 0;
  control_ = kResetControl;
  for (bool& e : empty_) e = true;
}

bool Fpu8087::raise(std::uint16_t exception) {
  status_ |= exception;
  if (!(exception & ~control_)) return true;
  status_ |= kSummary | kBusy;
  return false;
}

// FADD FMUL - - FSUB FSUBR FDIV FDIVR: a is the destination.
long double Fpu8087::arithmetic(unsigned op, long double a, long double b) {
  switch (op) {
    case 0: return a + b;
    case 1: return a * b;
    case 4: return a - b;
    case 5: return b - a;
    case 6:
      if (b == 0) raise(kZeroDivide);
      return a / b;
    default:
      if (a == 0) raise(kZeroDivide);
      return b / a;
  }
}

void Fpu8087::compare(long double a, long double b) {
  std::uint16_t cc = std::isunordered(a, b) ? kC3 | kC2 | kC0 : a < b ? kC0 : a == b ? kC3 : 0;
  status_ = static_cast<std::uint16_t>((status_ & ~(kC3 | kC2 | kC0)) | cc);
}

void Fpu8087::execute(unsigned op, unsigned modrm, std::uint32_t ea) {
  HostControl host(control_);
  if (modrm < 0xC0) memoryForm(op, (modrm >> 3) & 7, ea);
  else registerForm(op, modrm);
}

void Fpu8087::memoryForm(unsigned op, unsigned reg, std::uint32_t ea) {
  auto load = [&](void* to, unsigned n) {
    auto* p = static_cast<std::uint8_t*>(to);
    for (unsigned i = 0; i < n; ++i) p[i] = mem_[(ea + i) & kAddressMask];
  };
  auto store = [&](const void* from, unsigned n) {
    const auto* p = static_cast<const std::uint8_t*>(from);
    for (unsigned i = 0; i < n; ++i) mem_[(ea + i) & kAddressMask] = p[i];
  };
  auto loadAs = [&]<typename T>(T) {
    T v;
    load(&v, sizeof v);
    return static_cast<long double>(v);
  };
  auto storeAs = [&]<typename T>(T v) { store(&v, sizeof v); };
  if ((op & 1) == 0) {  // D8h DAh DCh DEh: ST op= m32real, m32int, m64real, m16int
    long double v = op == 0xD8 ? loadAs(float{}) : op == 0xDA ? loadAs(std::int32_t{})
                  : op == 0xDC ? loadAs(double{}) : loadAs(std::int16_t{});
    if (reg == 2 || reg == 3) {
      compare(st(0), v);
      if (reg == 3) pop();
    } else {
      st(0) = arithmetic(reg, st(0), v);
    }
    return;
  }
  switch (op << 4 | reg) {
    case 0xD90: push(loadAs(float{})); return;
    case 0xD92: case 0xD93: storeAs(static_cast<float>(st(0))); break;
    case 0xD94: loadEnvironment(ea); return;
    case 0xD95: {
      std::uint16_t cw;
      load(&cw, 2);
      control_ = cw;
      return;
    }
    case 0xD96: storeEnvironment(ea); return;
    case 0xD97: storeAs(control_); return;
    case 0xDB0: push(loadAs(std::int32_t{})); return;
    case 0xDB2: case 0xDB3: storeAs(toInt32(st(0))); break;
    case 0xDB5: {
      long double v = 0;
      load(&v, 10);
      push(v);
      return;
    }
    case 0xDB7: store(&st(0), 10); break;
    case 0xDD0: push(loadAs(double{})); return;
    case 0xDD2: case 0xDD3: storeAs(static_cast<double>(st(0))); break;
    case 0xDD4: {
      loadEnvironment(ea);
      for (unsigned i = 0; i < 8; ++i) {
        long double v = 0;
        for (unsigned b = 0; b < 10; ++b)
          reinterpret_cast<std::uint8_t*>(&v)[b] = mem_[(ea + kEnvironmentSize + i * 10 + b) & kAddressMask];
        st(i) = v;
      }
      return;
    }
    case 0xDD6:
      storeEnvironment(ea);
      for (unsigned i = 0; i < 8; ++i)
        for (unsigned b = 0; b < 10; ++b)
          mem_[(ea + kEnvironmentSize + i * 10 + b) & kAddressMask] = reinterpret_cast<std::uint8_t*>(&st(i))[b];
      initialize();
      return;
    case 0xDD7: storeAs(status()); return;
    case 0xDF0: push(loadAs(std::int16_t{})); return;
    case 0xDF2: case 0xDF3: {
      std::int32_t v = toInt32(st(0));
      storeAs(static_cast<std::int16_t>(v == static_cast<std::int16_t>(v) ? v : -32768));
      break;
    }
    case 0xDF4: {
      std::uint8_t b[10];
      load(b, 10);
      std::uint64_t v = 0;
      for (int i = 8; i >= 0; --i) v = v * 100 + (b[i] >> 4) * 10 + (b[i] & 0x0F);
      auto x = static_cast<long double>(static_cast<std::int64_t>(v));
      push((b[9] & 0x80) ? -x : x);
      return;
    }
    case 0xDF5: push(loadAs(std::int64_t{})); return;
    case 0xDF6: {
      long double r = std::rint(st(0));
      if (!(std::fabs(r) <= kLargestPacked)) {  // a NaN too
        if (!raise(kInvalid)) return;
        const std::uint8_t indefinite[10] = {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0xFF};
        store(indefinite, 10);
        break;
      }
      auto v = static_cast<std::int64_t>(r);
      std::uint8_t b[10] = {};
      b[9] = std::signbit(r) ? 0x80 : 0;
      std::uint64_t u = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
      for (unsigned i = 0; i < 9 && u != 0; ++i, u /= 100)
        b[i] = static_cast<std::uint8_t>((u % 100 / 10) << 4 | u % 10);
      store(b, 10);
      break;
    }
    case 0xDF7: storeAs(toInt64(st(0))); break;
    default: return;  // the decoder lets no other memory form through
  }
  if (reg != 2) pop();  // the stores that pop: FSTP, FISTP, FBSTP
}

void Fpu8087::registerForm(unsigned op, unsigned modrm) {
  unsigned reg = (modrm >> 3) & 7, i = modrm & 7;
  switch (op) {
    case 0xD8:
      if (reg == 2 || reg == 3) {
        compare(st(0), st(i));
        if (reg == 3) pop();
      } else {
        st(0) = arithmetic(reg, st(0), st(i));
      }
      return;
    case 0xDC:
    case 0xDE:
      if (op == 0xDE && modrm == 0xD9) {  // FCOMPP
        compare(st(0), st(1));
        pop();
        pop();
        return;
      }
      st(i) = arithmetic(reg >= 4 ? reg ^ 1 : reg, st(i), st(0));
      if (op == 0xDE) pop();
      return;
    case 0xDB:
      if (modrm == 0xE2) status_ &= 0x7F00;  // FCLEX
      if (modrm == 0xE3) initialize();       // FINIT; FENI and FDISI do nothing
      return;
    case 0xDD:
      if (reg == 0) empty_[(top_ + i) & 7] = true;  // FFREE
      else st(i) = st(0);                          // FST, FSTP
      if (reg == 3) pop();
      return;
    default: break;
  }
  if (reg == 0) {  // FLD ST(i)
    long double v = st(i);
    push(v);
  } else if (reg == 1) {  // FXCH
    long double v = st(i);
    st(i) = st(0);
    st(0) = v;
  } else {
    constantsAndFunctions(modrm);
  }
}

void Fpu8087::examine() {
  Extended e = bits(st(0));
  status_ &= ~kConditionBits;
  if (e.exponent & 0x8000) status_ |= kC1;
  unsigned exp = e.exponent & 0x7FFF;
  if (empty_[top_]) status_ |= kC3 | kC0;
  else if (exp == 0x7FFF) status_ |= e.mantissa == 0x8000'0000'0000'0000ull ? kC2 | kC0 : kC0;
  else if (exp == 0) status_ |= e.mantissa == 0 ? kC3 : kC3 | kC2;
  else status_ |= kC2;
}

// FPREM, in double precision.
void Fpu8087::partialRemainder() {
  double a = toDouble(st(0)), b = toDouble(st(1));
  if (std::isinf(a) || std::isnan(a) || std::isnan(b) || b == 0.0) {
    st(0) = std::bit_cast<double>(0x7FF8'0000'0000'0000ull);
    status_ &= ~kConditionBits;
    return;
  }
  int expdif = (bits(st(0)).exponent & 0x7FFF) - (bits(st(1)).exponent & 0x7FFF);
  if (expdif < 0) {
    status_ &= ~kConditionBits;
    return;
  }
  if (expdif < 53) {
    double q = a / b;
    q = q < 0.0 ? std::ceil(q) : std::floor(q);
    a = a - b * q;
    auto n = static_cast<long long>(q < 0.0 ? -q : q);
    status_ &= ~kConditionBits;
    status_ |= static_cast<std::uint16_t>((n & 4) << 6 | (n & 2) << 13 | (n & 1) << 9);
  } else {
    int n = 32 + expdif % 32;
    status_ |= kC2;
    double scale = std::pow(2.0, static_cast<double>(expdif - n));
    double q = (a / b) / scale;
    q = q < 0.0 ? -std::floor(std::fabs(q)) : std::floor(q);
    a -= b * q * scale;
  }
  st(0) = a;
}

void Fpu8087::constantsAndFunctions(unsigned modrm) {
  constexpr double kMaxTan = 9223372036854775808.0;
  long double& s0 = st(0);
  switch (modrm) {
    case 0xD0: return;                           // FNOP
    case 0xE0: s0 = -s0; return;                 // FCHS
    case 0xE1: s0 = std::fabs(s0); return;       // FABS
    case 0xE4: compare(s0, 0.0L); return;        // FTST
    case 0xE5: examine(); return;                // FXAM
    case 0xE8: push(1.0L); return;
    case 0xE9: push(fromBits(0xD49A'784B'CD1B'8AFEull, 0x4000)); return;  // log2(10)
    case 0xEA: push(fromBits(0xB8AA'3B29'5C17'F0BCull, 0x3FFF)); return;  // log2(e)
    case 0xEB: push(fromBits(0xC90F'DAA2'2168'C235ull, 0x4000)); return;  // pi
    case 0xEC: push(fromBits(0x9A20'9A84'FBCF'F799ull, 0x3FFD)); return;  // log10(2)
    case 0xED: push(fromBits(0xB172'17F7'D1CF'79ACull, 0x3FFE)); return;  // ln(2)
    case 0xEE: push(0.0L); return;
    case 0xF0: s0 = std::pow(2.0, toDouble(s0)) - 1.0; return;  // F2XM1
    case 0xF1:                                                  // FYL2X
    case 0xF9: {                                                // FYL2XP1
      double x = toDouble(s0) + (modrm == 0xF9 ? 1.0 : 0.0);
      if (x > 0.0) {
        double y = std::log(x) / std::log(2.0) * toDouble(st(1));
        st(1) = y;
        pop();
      } else {
        status_ = static_cast<std::uint16_t>((status_ & ~kConditionBits) | kC2);
      }
      return;
    }
    case 0xF2: {  // FPTAN
      double x = toDouble(s0);
      if (x > kMaxTan || x < -kMaxTan) {
        status_ |= kC2;
      } else {
        s0 = std::tan(x);
        push(1.0L);
        status_ &= ~kC2;
      }
      return;
    }
    case 0xF3: {  // FPATAN
      double y = std::atan2(toDouble(st(1)), toDouble(s0));
      st(1) = y;
      pop();
      return;
    }
    case 0xF4: {  // FXTRACT
      long double v = s0;
      if (v == 0) {
        s0 = -HUGE_VALL;
        push(v);
      } else {
        Extended e = bits(v);
        s0 = static_cast<long double>(static_cast<int>(e.exponent & 0x7FFF) - 16383);
        push(fromBits(e.mantissa, static_cast<std::uint16_t>((e.exponent & 0x8000) | 16383)));
      }
      return;
    }
    case 0xF6: top_ = (top_ - 1) & 7; status_ &= ~kConditionBits; return;  // FDECSTP
    case 0xF7: top_ = (top_ + 1) & 7; status_ &= ~kConditionBits; return;  // FINCSTP
    case 0xF8: partialRemainder(); return;
    case 0xFA:  // FSQRT
      if (bits(s0).exponent & 0x8000) status_ = static_cast<std::uint16_t>((status_ & ~kConditionBits) | kC2);
      s0 = std::sqrt(s0);
      return;
    case 0xFC: s0 = std::rint(s0); return;  // FRNDINT
    default: {                              // FD: FSCALE
      long double n = st(1);
      if (std::isnan(n)) {
        s0 = n;
        return;
      }
      long double t = std::trunc(n);
      int e = t > 65536 ? 65536 : t < -65536 ? -65536 : static_cast<int>(t);
      s0 = std::scalbn(s0, e);
      return;
    }
  }
}

void Fpu8087::storeEnvironment(std::uint32_t ea) const {
  std::uint16_t tags = 0;
  for (int i = 7; i >= 0; --i) {
    tags = static_cast<std::uint16_t>(tags << 2);
    if (empty_[i]) {
      tags |= 3;
      continue;
    }
    Extended e = bits(regs_[i]);
    unsigned exp = e.exponent & 0x7FFF;
    if (exp == 0 && e.mantissa == 0) tags |= 1;
    else if (exp == 0 || exp == 0x7FFF || (e.mantissa >> 63) == 0) tags |= 2;
  }
  const std::uint16_t words[7] = {control_, status(), tags, 0, 0, 0, 0};
  for (unsigned i = 0; i < kEnvironmentSize; ++i)
    mem_[(ea + i) & kAddressMask] = static_cast<std::uint8_t>(words[i / 2] >> (i % 2 * 8));
}

void Fpu8087::loadEnvironment(std::uint32_t ea) {
  auto word = [&](unsigned at) {
    return static_cast<std::uint16_t>(mem_[(ea + at) & kAddressMask] | mem_[(ea + at + 1) & kAddressMask] << 8);
  };
  control_ = word(0);
  std::uint16_t sw = word(2), tags = word(4);
  top_ = (sw >> 11) & 7;
  status_ = sw & ~0x3800;
  for (bool& e : empty_) {
    e = (tags & 3) == 3;
    tags = static_cast<std::uint16_t>(tags >> 2);
  }
}

}  // namespace dosrun
