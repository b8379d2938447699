#include "cpu8086.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "instruction.h"

namespace dosrun {

namespace {

// Register slots (Machine::registers).
constexpr unsigned AX = 0, CX = 1, DX = 2, BX = 3, SP = 4, BP = 5, SI = 6, DI = 7;
constexpr unsigned ES = 8, CS = 9, SS = 10, DS = 11, IP = 12, FL = 13;

constexpr std::uint16_t kCF = 0x0001, kPF = 0x0004, kAF = 0x0010, kZF = 0x0040, kSF = 0x0080;
constexpr std::uint16_t kTF = 0x0100, kDF = 0x0400, kOF = 0x0800;
constexpr std::uint16_t kArith = kCF | kPF | kAF | kZF | kSF | kOF;
// What POPF and IRET load; bits 12-15 and bit 1 of the 8086's flags always
// read 1.
constexpr std::uint16_t kLoadable = 0x0FD5;
constexpr std::uint16_t kFixedOnes = 0xF002;
constexpr std::uint32_t kAddressMask = kMemorySize - 1;
constexpr std::uint32_t kParagraphSize = 1u << kParagraphBits;
constexpr std::size_t kDecodeSlots = 4096;  // a power of 2
constexpr std::uint32_t kInstructionWindow = 16;  // the bytes the decoder is given

constexpr std::array<bool, 256> kParity = [] {
  std::array<bool, 256> t{};
  for (unsigned i = 0; i < 256; ++i) {
    unsigned ones = 0;
    for (unsigned b = i; b != 0; b >>= 1) ones += b & 1;
    t[i] = ones % 2 == 0;
  }
  return t;
}();

// The width of an operation: a byte (W false) or a word.
template <bool W>
struct Width {
  static constexpr unsigned bits = W ? 16 : 8;
  static constexpr std::uint32_t mask = W ? 0xFFFF : 0xFF;
  static constexpr std::uint32_t sign = W ? 0x8000 : 0x80;
};

// SF, ZF and PF of a result.
template <bool W>
std::uint16_t signZeroParity(std::uint32_t r) {
  std::uint16_t f = kParity[r & 0xFF] ? kPF : 0;
  if ((r & Width<W>::mask) == 0) f |= kZF;
  if (r & Width<W>::sign) f |= kSF;
  return f;
}

// ADD OR ADC SBB AND SUB XOR CMP (by their number in the opcode) with the
// flags they leave; the logical ones clear CF, OF and AF.
template <bool W>
std::uint32_t arithmetic(std::uint16_t& flags, unsigned op, std::uint32_t a, std::uint32_t b) {
  constexpr unsigned bits = Width<W>::bits;
  std::uint32_t r = 0;
  std::uint16_t f = 0;
  switch (op) {
    case 0:
    case 2: {
      std::uint32_t c = op == 2 ? (flags & kCF) : 0;
      r = a + b + c;
      f = static_cast<std::uint16_t>(((r >> bits) & 1) | ((a ^ b ^ r) & kAF) |
                                     ((((a ^ r) & (b ^ r)) >> (bits - 1) & 1) << 11));
      break;
    }
    case 3:
    case 5:
    case 7: {
      std::uint32_t c = op == 3 ? (flags & kCF) : 0;
      r = a - b - c;
      f = static_cast<std::uint16_t>(((r >> bits) & 1) | ((a ^ b ^ r) & kAF) |
                                     ((((a ^ b) & (a ^ r)) >> (bits - 1) & 1) << 11));
      break;
    }
    case 1: r = a | b; break;
    case 4: r = a & b; break;
    default: r = a ^ b; break;
  }
  r &= Width<W>::mask;
  flags = static_cast<std::uint16_t>((flags & ~kArith) | f | signZeroParity<W>(r));
  return r;
}

template <bool W>
std::uint32_t incDec(std::uint16_t& flags, bool dec, std::uint32_t a) {
  std::uint32_t r = (dec ? a - 1 : a + 1) & Width<W>::mask;
  std::uint32_t overflowAt = dec ? Width<W>::sign - 1 : Width<W>::sign;
  std::uint16_t f = static_cast<std::uint16_t>((flags & kCF) | ((a ^ 1 ^ r) & kAF) | (r == overflowAt ? kOF : 0));
  flags = static_cast<std::uint16_t>((flags & ~kArith) | f | signZeroParity<W>(r));
  return r;
}

// Flags after the logical result of AAM and AAD.
std::uint16_t logicFlags(std::uint16_t flags, std::uint32_t r) {
  return static_cast<std::uint16_t>((flags & ~kArith) | signZeroParity<false>(r));
}


// The instruction being run: its decode slot and what follows from CS:IP and
// the registers.
struct Decoded {
  const DecodeSlot* s = nullptr;
  std::uint16_t start = 0;  // IP of the first prefix
  std::uint16_t next = 0;   // IP after the instruction
  std::uint32_t ea = 0;  // with DecodeSlot::memory: linear, before the 1 MiB wrap
  std::uint32_t segment = 0;  // with DecodeSlot::memory: the linear base of its segment
  std::uint16_t offset = 0;
  const std::uint8_t* imm = nullptr;  // the bytes after ModRM and displacement

  unsigned reg() const { return (s->modrm >> 3) & 7; }
  unsigned rm() const { return s->modrm & 7; }
};

std::uint16_t imm16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

bool hasModrm(unsigned op) {
  if (op < 0x40) return (op & 7) < 4;
  return (op >= 0x80 && op <= 0x8F) || (op >= 0xC4 && op <= 0xC7) || (op >= 0xD0 && op <= 0xD3) ||
         (op >= 0xD8 && op <= 0xDF) || op == 0xF6 || op == 0xF7 || op == 0xFE || op == 0xFF;
}

// Where a ModRM byte's memory operand lies: base and index registers (each
// masked out when the form has none), a displacement and the default
// segment, which an override replaces. `disp` is the byte after ModRM.
void addressForm(DecodeSlot& slot, unsigned modrm, const std::uint8_t* disp) {
  unsigned mod = modrm >> 6;
  if (mod == 3) return;
  struct Form {
    std::uint8_t base, index, segment;
    bool hasIndex;
  };
  static constexpr Form kForms[8] = {{BX, SI, DS, true}, {BX, DI, DS, true}, {BP, SI, SS, true},
                                     {BP, DI, SS, true}, {SI, SI, DS, false}, {DI, DI, DS, false},
                                     {BP, BP, SS, false}, {BX, BX, DS, false}};
  Form form = kForms[modrm & 7];
  slot.memory = true;
  slot.eaBase = form.base;
  slot.eaBaseMask = 0xFFFF;
  slot.eaIndex = form.index;
  slot.eaIndexMask = form.hasIndex ? 0xFFFF : 0;
  slot.eaSegment = form.segment;
  if (mod == 0 && (modrm & 7) == 6) {  // a direct address
    slot.eaBaseMask = 0;
    slot.eaSegment = DS;
    slot.displacement = imm16(disp);
    slot.immAt = static_cast<std::uint8_t>(slot.immAt + 2);
  } else if (mod == 1) {
    slot.displacement = static_cast<std::uint16_t>(static_cast<std::int8_t>(disp[0]));
    slot.immAt = static_cast<std::uint8_t>(slot.immAt + 1);
  } else if (mod == 2) {
    slot.displacement = imm16(disp);
    slot.immAt = static_cast<std::uint8_t>(slot.immAt + 2);
  }
  if (slot.segment >= 0) slot.eaSegment = static_cast<std::uint8_t>(slot.segment);
}

// The execution of instructions over the registers and memory.
struct Exec {
  std::uint16_t* r;
  std::uint8_t* mem;
  CodeMarks& marks;
  Fpu8087& fpu;
  std::int32_t stackGuard;
  Decoded d;
  bool overflowed = false;  // SP of the guarded stack segment went below 0

  std::uint8_t* r8(unsigned i) const { return reinterpret_cast<std::uint8_t*>(r) + (i & 3) * 2 + (i >> 2); }
  std::uint8_t rd8(std::uint32_t a) const { return mem[a & kAddressMask]; }
  std::uint16_t rd16(std::uint32_t a) const {
    a &= kAddressMask;
    if (a == kAddressMask) return static_cast<std::uint16_t>(mem[a] | mem[0] << 8);
    std::uint16_t v;
    std::memcpy(&v, mem + a, 2);
    return v;
  }
  void wr8(std::uint32_t a, std::uint32_t v) const {
    a &= kAddressMask;
    mem[a] = static_cast<std::uint8_t>(v);
    marks.stored(a);
  }
  void wr16(std::uint32_t a, std::uint32_t v) const {
    a &= kAddressMask;
    marks.stored(a);
    if ((a & 0xF) == 0xF) marks.stored((a + 1) & kAddressMask);  // the next paragraph too
    if (a == kAddressMask) {
      mem[a] = static_cast<std::uint8_t>(v);
      mem[0] = static_cast<std::uint8_t>(v >> 8);
      return;
    }
    auto w = static_cast<std::uint16_t>(v);
    std::memcpy(mem + a, &w, 2);
  }
  // A word at segment base `seg`, offset `off`: at offset FFFFh, its high
  // byte is at offset 0 of the segment.
  std::uint16_t rdw(std::uint32_t seg, std::uint16_t off) const {
    if (off == 0xFFFF) [[unlikely]] return static_cast<std::uint16_t>(rd8(seg + off) | rd8(seg) << 8);
    return rd16(seg + off);
  }
  void wrw(std::uint32_t seg, std::uint16_t off, std::uint32_t v) const {
    if (off == 0xFFFF) [[unlikely]] {
      wr8(seg + off, v);
      wr8(seg, v >> 8);
      return;
    }
    wr16(seg + off, v);
  }
  std::uint32_t base(unsigned seg) const { return std::uint32_t{r[seg]} << 4; }
  unsigned dataSegment() const { return d.s->segment >= 0 ? static_cast<unsigned>(d.s->segment) : DS; }
  void push(std::uint32_t v) {
    lowerSp(2);
    wrw(base(SS), r[SP], v);
  }
  // SP down by `n`, below 0 an overflow in the guarded stack segment.
  void lowerSp(std::uint16_t n) {
    if (r[SP] < n) [[unlikely]] overflowed = overflowed || r[SS] == stackGuard;
    r[SP] = static_cast<std::uint16_t>(r[SP] - n);
  }
  // PUSH SP pushes the value after its decrement, as on the 8086.
  void pushRegister(unsigned i) {
    lowerSp(2);
    wrw(base(SS), r[SP], r[i]);
  }
  std::uint16_t pop() const {
    std::uint16_t v = rdw(base(SS), r[SP]);
    r[SP] = static_cast<std::uint16_t>(r[SP] + 2);
    return v;
  }
  bool flag(std::uint16_t f) const { return (r[FL] & f) != 0; }
  void setFlag(std::uint16_t f, bool on) const {
    r[FL] = static_cast<std::uint16_t>(on ? (r[FL] | f) : (r[FL] & ~f));
  }
  void loadFlags(std::uint16_t v) const { r[FL] = static_cast<std::uint16_t>((v & kLoadable) | kFixedOnes); }
  bool condition(unsigned cc) const {
    bool v = false;
    switch ((cc >> 1) & 7) {
      case 0: v = flag(kOF); break;
      case 1: v = flag(kCF); break;
      case 2: v = flag(kZF); break;
      case 3: v = flag(kCF) || flag(kZF); break;
      case 4: v = flag(kSF); break;
      case 5: v = flag(kPF); break;
      case 6: v = flag(kSF) != flag(kOF); break;
      default: v = flag(kZF) || flag(kSF) != flag(kOF); break;
    }
    return (cc & 1) ? !v : v;
  }
  void jump(std::uint32_t to) const { r[IP] = static_cast<std::uint16_t>(to); }
  void jumpShort(bool taken) const {
    if (taken) jump(d.next + static_cast<std::uint32_t>(static_cast<std::int8_t>(d.imm[0])));
  }

  // The ModRM operand and the register operand, a byte or a word.
  template <bool W>
  std::uint32_t getE() const {
    if constexpr (W) return d.s->memory ? rdw(d.segment, d.offset) : r[d.rm()];
    else return d.s->memory ? rd8(d.ea) : *r8(d.rm());
  }
  template <bool W>
  void setE(std::uint32_t v) const {
    if constexpr (W) {
      if (d.s->memory) wrw(d.segment, d.offset, v);
      else r[d.rm()] = static_cast<std::uint16_t>(v);
    } else {
      if (d.s->memory) wr8(d.ea, v);
      else *r8(d.rm()) = static_cast<std::uint8_t>(v);
    }
  }
  template <bool W>
  std::uint32_t getG() const {
    if constexpr (W) return r[d.reg()];
    else return *r8(d.reg());
  }
  template <bool W>
  void setG(std::uint32_t v) const {
    if constexpr (W) r[d.reg()] = static_cast<std::uint16_t>(v);
    else *r8(d.reg()) = static_cast<std::uint8_t>(v);
  }
  template <bool W>
  std::uint32_t getA() const {
    if constexpr (W) return r[AX];
    else return *r8(0);
  }
  template <bool W>
  void setA(std::uint32_t v) const {
    if constexpr (W) r[AX] = static_cast<std::uint16_t>(v);
    else *r8(0) = static_cast<std::uint8_t>(v);
  }
  template <bool W>
  std::uint32_t immediate(const std::uint8_t* p) const {
    if constexpr (W) return imm16(p);
    else return p[0];
  }

  // 00h-3Fh forms 0-5: r/m,reg  reg,r/m  acc,imm; `Op` is the opcode, so
  // that the operation and its width are known where it is inlined.
  template <unsigned Op>
  void arithmeticForm() {
    constexpr bool W = (Op & 1) != 0;
    constexpr unsigned op = (Op >> 3) & 7, form = (Op & 7) >> 1;
    if constexpr (form == 0) {
      std::uint32_t v = arithmetic<W>(r[FL], op, getE<W>(), getG<W>());
      if constexpr (op != 7) setE<W>(v);
    } else if constexpr (form == 1) {
      std::uint32_t v = arithmetic<W>(r[FL], op, getG<W>(), getE<W>());
      if constexpr (op != 7) setG<W>(v);
    } else {
      std::uint32_t v = arithmetic<W>(r[FL], op, getA<W>(), immediate<W>(d.imm));
      if constexpr (op != 7) setA<W>(v);
    }
  }

  // 80h-83h.
  template <bool W>
  void group1(bool signExtended) {
    std::uint32_t b = signExtended ? static_cast<std::uint32_t>(static_cast<std::int8_t>(d.imm[0])) & 0xFFFF
                                   : immediate<W>(d.imm);
    std::uint32_t v = arithmetic<W>(r[FL], d.reg(), getE<W>(), b);
    if (d.reg() == 7) return;
    if constexpr (W) {
      if (!d.s->memory && d.rm() == SP) [[unlikely]] {
        // SUB SP, n past 0 borrows; ADD SP, -n past 0 carries nothing.
        bool carry = (r[FL] & kCF) != 0;
        bool below = d.reg() == 5 ? carry : d.reg() == 0 && (b & 0x8000) != 0 && !carry;
        if (below) overflowed = overflowed || r[SS] == stackGuard;
      }
    }
    setE<W>(v);
  }

  // D0h-D3h by the whole count, as the 8086 shifts: one bit a step, CF the
  // last bit out, OF whether the last step changed the sign bit, SF, ZF and
  // PF of the result after the shifts (not the rotates); /6, SETMO, sets
  // every bit. A count of 0 changes nothing. Past a width of steps (its
  // period for a rotate) every further step repeats the state.
  template <bool W>
  void shift(unsigned count) {
    constexpr unsigned bits = Width<W>::bits;
    constexpr std::uint32_t mask = Width<W>::mask, sign = Width<W>::sign;
    if (count == 0) return;
    unsigned op = d.reg();
    if (op < 2) count = (count - 1) % bits + 1;
    else if (op < 4) count = (count - 1) % (bits + 1) + 1;
    else count = op == 6 ? 1 : std::min(count, bits + 1);
    std::uint32_t v = getE<W>(), before = v;
    std::uint32_t cf = r[FL] & kCF;
    for (unsigned i = 0; i < count; ++i) {
      before = v;
      std::uint32_t msb = v >> (bits - 1) & 1, lsb = v & 1;
      switch (op) {
        case 0: v = (v << 1 | msb) & mask; cf = msb; break;
        case 1: v = v >> 1 | lsb << (bits - 1); cf = lsb; break;
        case 2: v = (v << 1 | cf) & mask; cf = msb; break;
        case 3: v = v >> 1 | cf << (bits - 1); cf = lsb; break;
        case 4: v = (v << 1) & mask; cf = msb; break;
        case 5: v >>= 1; cf = lsb; break;
        case 6: v = mask; cf = 0; break;
        default: v = v >> 1 | (v & sign); cf = lsb; break;
      }
    }
    std::uint16_t& f = r[FL];
    std::uint16_t of = ((before ^ v) & sign) ? kOF : 0;
    if (op < 4) f = static_cast<std::uint16_t>((f & ~(kCF | kOF)) | cf | of);
    else f = static_cast<std::uint16_t>((f & ~kArith) | cf | of | signZeroParity<W>(v));
    setE<W>(v);
  }

  // F6h/F7h. False when a division faults.
  template <bool W>
  bool group3() {
    std::uint32_t v = getE<W>();
    std::uint16_t& f = r[FL];
    switch (d.reg()) {
      case 0: arithmetic<W>(f, 4, v, immediate<W>(d.imm)); return true;
      case 2: setE<W>(~v & Width<W>::mask); return true;
      case 3: setE<W>(arithmetic<W>(f, 5, 0, v)); return true;
      case 4:
      case 5: {
        std::uint32_t lo = 0, hi = 0;
        bool cf = false;
        if (d.reg() == 4) {
          std::uint32_t p = getA<W>() * v;
          lo = p & Width<W>::mask;
          hi = p >> Width<W>::bits;
          cf = hi != 0;
        } else if constexpr (W) {
          std::int32_t p = std::int32_t{static_cast<std::int16_t>(r[AX])} * static_cast<std::int16_t>(v);
          lo = static_cast<std::uint32_t>(p) & 0xFFFF;
          hi = static_cast<std::uint32_t>(p) >> 16;
          cf = p != static_cast<std::int16_t>(p);
        } else {
          std::int32_t p = std::int32_t{static_cast<std::int8_t>(*r8(0))} * static_cast<std::int8_t>(v);
          lo = static_cast<std::uint32_t>(p) & 0xFF;
          hi = (static_cast<std::uint32_t>(p) >> 8) & 0xFF;
          cf = p != static_cast<std::int8_t>(p);
        }
        if constexpr (W) {
          r[AX] = static_cast<std::uint16_t>(lo);
          r[DX] = static_cast<std::uint16_t>(hi);
        } else {
          r[AX] = static_cast<std::uint16_t>(lo | hi << 8);
        }
        f = static_cast<std::uint16_t>((f & ~kArith) | signZeroParity<W>(lo) | (cf ? kCF | kOF : 0));
        return true;
      }
      default: return divide<W>(v, d.reg() == 7);
    }
  }

  template <bool W>
  bool divide(std::uint32_t den, bool isSigned) const {
    if (den == 0) return false;
    if (!isSigned) {
      std::uint32_t num = W ? (std::uint32_t{r[DX]} << 16 | r[AX]) : r[AX];
      std::uint32_t q = num / den, rem = num % den;
      if (q > Width<W>::mask) return false;
      store<W>(q, rem);
      return true;
    }
    std::int64_t num = W ? std::int64_t{static_cast<std::int32_t>(std::uint32_t{r[DX]} << 16 | r[AX])}
                         : std::int64_t{static_cast<std::int16_t>(r[AX])};
    std::int64_t dv = W ? std::int64_t{static_cast<std::int16_t>(den)} : std::int64_t{static_cast<std::int8_t>(den)};
    // The 8086 divides the magnitudes: a quotient of -80h (-8000h) faults
    // too; a REP prefix before IDIV negates the quotient it stores.
    std::int64_t q = num / dv, rem = num % dv;
    if ((q < 0 ? -q : q) > std::int64_t{Width<W>::sign - 1}) return false;
    if (d.s->rep != 0) q = -q;
    store<W>(static_cast<std::uint32_t>(q), static_cast<std::uint32_t>(rem));
    return true;
  }
  template <bool W>
  void store(std::uint32_t q, std::uint32_t rem) const {
    if constexpr (W) {
      r[AX] = static_cast<std::uint16_t>(q);
      r[DX] = static_cast<std::uint16_t>(rem);
    } else {
      r[AX] = static_cast<std::uint16_t>((q & 0xFF) | (rem & 0xFF) << 8);
    }
  }

  // FEh/FFh; false for an indirect far jump or call that must not run (none).
  template <bool W>
  void group45() {
    switch (d.reg()) {
      case 0: setE<W>(incDec<W>(r[FL], false, getE<W>())); return;
      case 1: setE<W>(incDec<W>(r[FL], true, getE<W>())); return;
      default: break;
    }
    std::uint16_t target = static_cast<std::uint16_t>(getE<true>());
    switch (d.reg()) {
      case 2:
        push(d.next);
        jump(target);
        return;
      case 3: {
        std::uint16_t seg = rdw(d.segment, static_cast<std::uint16_t>(d.offset + 2));
        push(r[CS]);
        push(d.next);
        r[CS] = seg;
        jump(target);
        return;
      }
      case 4: jump(target); return;
      case 5:
        r[CS] = rdw(d.segment, static_cast<std::uint16_t>(d.offset + 2));
        jump(target);
        return;
      default:
        if (!d.s->memory) pushRegister(d.rm());
        else push(target);
        return;
    }
  }

  // One round of a string instruction; false when a REPE/REPNE ends on it.
  template <bool W>
  bool stringRound(unsigned op) {
    constexpr std::uint16_t size = W ? 2 : 1;
    auto delta = static_cast<std::uint16_t>(flag(kDF) ? -size : size);
    std::uint32_t srcSeg = base(dataSegment()), dstSeg = base(ES);
    std::uint32_t src = srcSeg + r[SI];
    std::uint32_t dst = dstSeg + r[DI];
    auto load = [&](std::uint32_t seg, std::uint32_t at, std::uint16_t off) -> std::uint32_t {
      if constexpr (W) return rdw(seg, off);
      else return rd8(at);
    };
    bool compares = false;
    switch (op & 0xFE) {
      case 0xA4:
        if constexpr (W) wrw(dstSeg, r[DI], rdw(srcSeg, r[SI]));
        else wr8(dst, rd8(src));
        r[SI] = static_cast<std::uint16_t>(r[SI] + delta);
        r[DI] = static_cast<std::uint16_t>(r[DI] + delta);
        break;
      case 0xA6:
        arithmetic<W>(r[FL], 7, load(srcSeg, src, r[SI]), load(dstSeg, dst, r[DI]));
        r[SI] = static_cast<std::uint16_t>(r[SI] + delta);
        r[DI] = static_cast<std::uint16_t>(r[DI] + delta);
        compares = true;
        break;
      case 0xAA:
        if constexpr (W) wrw(dstSeg, r[DI], r[AX]);
        else wr8(dst, *r8(0));
        r[DI] = static_cast<std::uint16_t>(r[DI] + delta);
        break;
      case 0xAC:
        setA<W>(load(srcSeg, src, r[SI]));
        r[SI] = static_cast<std::uint16_t>(r[SI] + delta);
        break;
      default:
        arithmetic<W>(r[FL], 7, getA<W>(), load(dstSeg, dst, r[DI]));
        r[DI] = static_cast<std::uint16_t>(r[DI] + delta);
        compares = true;
        break;
    }
    if (!compares || d.s->rep == 0) return true;
    return flag(kZF) == (d.s->rep == 0xF3);
  }

  // A string instruction, with its repeat prefix: each round
  // (and the final look at CX that finds it 0) counts as an instruction.
  // Under the trap flag, each round is a step of its own.
  template <bool W>
  void string(unsigned op, std::uint64_t& left, std::uint64_t& ran) {
    if (d.s->rep == 0) {
      stringRound<W>(op);
      return;
    }
    for (;;) {
      if (r[CX] == 0) return;
      bool more = stringRound<W>(op);
      r[CX] = static_cast<std::uint16_t>(r[CX] - 1);
      if (!more) return;
      if (flag(kTF) && r[CX] != 0) {
        // The single step after this round interrupts the instruction; the
        // 8086 returns to the prefix just before the opcode, so that a
        // prefix before that one is lost.
        jump(d.start + d.s->immAt - 2u);
        return;
      }
      if (left == 0) {
        jump(d.start);
        return;
      }
      --left;
      ++ran;
    }
  }

  // DAA, DAS, AAA and AAS as the 8086 adjusts: DAA and DAS take the high
  // digit past 9Fh instead of 99h when AF was set, and CF comes from that
  // step alone; AAA and AAS step AH by one whatever AL's carry.
  void decimalAdjust(unsigned op) {
    std::uint8_t& al = *r8(0);
    std::uint8_t& ah = *r8(4);
    bool af = flag(kAF), cf = flag(kCF);
    std::uint16_t& f = r[FL];
    bool sub = (op & 0x08) != 0;
    bool low = (al & 0x0F) > 9 || af;
    if (op == 0x27 || op == 0x2F) {
      std::uint8_t old = al;
      std::uint16_t nf = 0;
      if (low) {
        al = static_cast<std::uint8_t>(sub ? al - 6 : al + 6);
        nf |= kAF;
      }
      if (old > (af ? 0x9F : 0x99) || cf) {
        al = static_cast<std::uint8_t>(sub ? al - 0x60 : al + 0x60);
        nf |= kCF;
      }
      f = static_cast<std::uint16_t>((f & ~kArith) | nf | signZeroParity<false>(al));
      return;
    }
    if (low) {
      al = static_cast<std::uint8_t>(sub ? al - 6 : al + 6);
      ah = static_cast<std::uint8_t>(sub ? ah - 1 : ah + 1);
    }
    al &= 0x0F;
    f = static_cast<std::uint16_t>((f & ~kArith) | (low ? kCF | kAF : 0) | signZeroParity<false>(al));
  }

  // Runs the instruction decoded in `s` from the bytes at `p` (CS:IP); false
  // when it ended the run (the event says why).
  bool execute(const DecodeSlot& s, const std::uint8_t* p, CpuEvent& e, std::uint64_t& left) {
    std::uint16_t ip = r[IP];
    if (!s.valid) [[unlikely]] {
      e.stop = CpuStop::invalid;
      return false;
    }
    d.s = &s;
    d.start = ip;
    d.next = static_cast<std::uint16_t>(ip + s.length);
    d.imm = p + s.immAt;
    if (s.memory) {
      d.offset = static_cast<std::uint16_t>((r[s.eaBase] & s.eaBaseMask) + (r[s.eaIndex] & s.eaIndexMask) +
                                            s.displacement);
      d.segment = base(s.eaSegment);
      d.ea = d.segment + d.offset;
    }
    r[IP] = d.next;
    unsigned op = s.op;
    const std::uint8_t* imm = d.imm;
    std::uint16_t& f = r[FL];
    auto fault = [&](std::uint8_t vector) {  // as the 8086: IP stays past the instruction
      e.faultIp = d.start;
      e.stop = CpuStop::interrupt;
      e.vector = vector;
      e.length = 0;
      return false;
    };
    auto interrupt = [&](std::uint8_t vector) {
      e.stop = CpuStop::interrupt;
      e.vector = vector;
      e.length = d.s->length;
      return false;
    };
    switch (op) {
      // 00h-3Fh: the arithmetic forms 0-5 of ADD OR ADC SBB AND SUB XOR CMP
      case 0x00: arithmeticForm<0x00>(); return true; case 0x01: arithmeticForm<0x01>(); return true;
      case 0x02: arithmeticForm<0x02>(); return true; case 0x03: arithmeticForm<0x03>(); return true;
      case 0x04: arithmeticForm<0x04>(); return true; case 0x05: arithmeticForm<0x05>(); return true;
      case 0x08: arithmeticForm<0x08>(); return true; case 0x09: arithmeticForm<0x09>(); return true;
      case 0x0A: arithmeticForm<0x0A>(); return true; case 0x0B: arithmeticForm<0x0B>(); return true;
      case 0x0C: arithmeticForm<0x0C>(); return true; case 0x0D: arithmeticForm<0x0D>(); return true;
      case 0x10: arithmeticForm<0x10>(); return true; case 0x11: arithmeticForm<0x11>(); return true;
      case 0x12: arithmeticForm<0x12>(); return true; case 0x13: arithmeticForm<0x13>(); return true;
      case 0x14: arithmeticForm<0x14>(); return true; case 0x15: arithmeticForm<0x15>(); return true;
      case 0x18: arithmeticForm<0x18>(); return true; case 0x19: arithmeticForm<0x19>(); return true;
      case 0x1A: arithmeticForm<0x1A>(); return true; case 0x1B: arithmeticForm<0x1B>(); return true;
      case 0x1C: arithmeticForm<0x1C>(); return true; case 0x1D: arithmeticForm<0x1D>(); return true;
      case 0x20: arithmeticForm<0x20>(); return true; case 0x21: arithmeticForm<0x21>(); return true;
      case 0x22: arithmeticForm<0x22>(); return true; case 0x23: arithmeticForm<0x23>(); return true;
      case 0x24: arithmeticForm<0x24>(); return true; case 0x25: arithmeticForm<0x25>(); return true;
      case 0x28: arithmeticForm<0x28>(); return true; case 0x29: arithmeticForm<0x29>(); return true;
      case 0x2A: arithmeticForm<0x2A>(); return true; case 0x2B: arithmeticForm<0x2B>(); return true;
      case 0x2C: arithmeticForm<0x2C>(); return true; case 0x2D: arithmeticForm<0x2D>(); return true;
      case 0x30: arithmeticForm<0x30>(); return true; case 0x31: arithmeticForm<0x31>(); return true;
      case 0x32: arithmeticForm<0x32>(); return true; case 0x33: arithmeticForm<0x33>(); return true;
      case 0x34: arithmeticForm<0x34>(); return true; case 0x35: arithmeticForm<0x35>(); return true;
      case 0x38: arithmeticForm<0x38>(); return true; case 0x39: arithmeticForm<0x39>(); return true;
      case 0x3A: arithmeticForm<0x3A>(); return true; case 0x3B: arithmeticForm<0x3B>(); return true;
      case 0x3C: arithmeticForm<0x3C>(); return true; case 0x3D: arithmeticForm<0x3D>(); return true;
      case 0x06: case 0x0E: case 0x16: case 0x1E: push(r[ES + ((op >> 3) & 3)]); return true;
      case 0x07: case 0x17: case 0x1F: r[ES + ((op >> 3) & 3)] = pop(); return true;
      case 0x27: case 0x2F: case 0x37: case 0x3F: decimalAdjust(op); return true;
      case 0x40: case 0x41: case 0x42: case 0x43: case 0x44: case 0x45: case 0x46: case 0x47:
        r[op & 7] = static_cast<std::uint16_t>(incDec<true>(f, false, r[op & 7]));
        return true;
      case 0x48: case 0x49: case 0x4A: case 0x4B: case 0x4C: case 0x4D: case 0x4E: case 0x4F:
        r[op & 7] = static_cast<std::uint16_t>(incDec<true>(f, true, r[op & 7]));
        return true;
      case 0x50: case 0x51: case 0x52: case 0x53: case 0x54: case 0x55: case 0x56: case 0x57:
        pushRegister(op & 7);
        return true;
      case 0x58: case 0x59: case 0x5A: case 0x5B: case 0x5C: case 0x5D: case 0x5E: case 0x5F: {
        std::uint16_t v = pop();
        r[op & 7] = v;
        return true;
      }
      case 0x80: case 0x82: group1<false>(false); return true;
      case 0x81: group1<true>(false); return true;
      case 0x83: group1<true>(true); return true;
      case 0x84: arithmetic<false>(f, 4, getE<false>(), getG<false>()); return true;
      case 0x85: arithmetic<true>(f, 4, getE<true>(), getG<true>()); return true;
      case 0x86: {
        std::uint32_t v = getE<false>();
        setE<false>(getG<false>());
        setG<false>(v);
        return true;
      }
      case 0x87: {
        std::uint32_t v = getE<true>();
        setE<true>(getG<true>());
        setG<true>(v);
        return true;
      }
      case 0x88: setE<false>(getG<false>()); return true;
      case 0x89: setE<true>(getG<true>()); return true;
      case 0x8A: setG<false>(getE<false>()); return true;
      case 0x8B: setG<true>(getE<true>()); return true;
      case 0x8C: setE<true>(r[ES + (d.reg() & 3)]); return true;
      case 0x8D: r[d.reg()] = d.offset; return true;
      case 0x8E: r[ES + (d.reg() & 3)] = static_cast<std::uint16_t>(getE<true>()); return true;
      case 0x8F: {
        std::uint16_t v = rdw(base(SS), r[SP]);
        if (d.s->memory) {
          wrw(d.segment, d.offset, v);
          r[SP] = static_cast<std::uint16_t>(r[SP] + 2);
        } else {
          r[SP] = static_cast<std::uint16_t>(r[SP] + 2);
          r[d.rm()] = v;
        }
        return true;
      }
      case 0x90: return true;
      case 0x91: case 0x92: case 0x93: case 0x94: case 0x95: case 0x96: case 0x97: {
        std::uint16_t v = r[AX];
        r[AX] = r[op & 7];
        r[op & 7] = v;
        return true;
      }
      case 0x98: r[AX] = static_cast<std::uint16_t>(static_cast<std::int8_t>(r[AX] & 0xFF)); return true;
      case 0x99: r[DX] = (r[AX] & 0x8000) ? 0xFFFF : 0; return true;
      case 0x9A: {  // the target as fetched before the pushes, which may overwrite it
        std::uint16_t to = imm16(imm), seg = imm16(imm + 2);
        push(r[CS]);
        push(d.next);
        r[CS] = seg;
        jump(to);
        return true;
      }
      case 0x9B: return true;
      case 0x9C: push(f); return true;
      case 0x9D: loadFlags(pop()); return true;
      case 0x9E:
        f = static_cast<std::uint16_t>((f & ~(kSF | kZF | kAF | kPF | kCF)) |
                                       (*r8(4) & (kSF | kZF | kAF | kPF | kCF)));
        return true;
      case 0x9F: *r8(4) = static_cast<std::uint8_t>(f); return true;
      case 0xA0: *r8(0) = rd8(base(dataSegment()) + imm16(imm)); return true;
      case 0xA1: r[AX] = rdw(base(dataSegment()), imm16(imm)); return true;
      case 0xA2: wr8(base(dataSegment()) + imm16(imm), *r8(0)); return true;
      case 0xA3: wrw(base(dataSegment()), imm16(imm), r[AX]); return true;
      case 0xA4: case 0xA6: case 0xAA: case 0xAC: case 0xAE: string<false>(op, left, e.ran); return true;
      case 0xA5: case 0xA7: case 0xAB: case 0xAD: case 0xAF: string<true>(op, left, e.ran); return true;
      case 0xA8: arithmetic<false>(f, 4, *r8(0), imm[0]); return true;
      case 0xA9: arithmetic<true>(f, 4, r[AX], imm16(imm)); return true;
      case 0xB0: case 0xB1: case 0xB2: case 0xB3: case 0xB4: case 0xB5: case 0xB6: case 0xB7:
        *r8(op & 7) = imm[0];
        return true;
      case 0xB8: case 0xB9: case 0xBA: case 0xBB: case 0xBC: case 0xBD: case 0xBE: case 0xBF:
        r[op & 7] = imm16(imm);
        return true;
      case 0xC2: case 0xC3: {
        std::uint16_t to = pop();
        if (op == 0xC2) r[SP] = static_cast<std::uint16_t>(r[SP] + imm16(imm));
        jump(to);
        return true;
      }
      case 0xC4: case 0xC5:
        r[d.reg()] = rdw(d.segment, d.offset);
        r[op == 0xC4 ? ES : DS] = rdw(d.segment, static_cast<std::uint16_t>(d.offset + 2));
        return true;
      case 0xC6: setE<false>(imm[0]); return true;
      case 0xC7: setE<true>(imm16(imm)); return true;
      case 0xCA: case 0xCB: {
        std::uint16_t to = pop();
        r[CS] = pop();
        if (op == 0xCA) r[SP] = static_cast<std::uint16_t>(r[SP] + imm16(imm));
        jump(to);
        return true;
      }
      case 0xCC: return interrupt(3);
      case 0xCD: return interrupt(imm[0]);
      case 0xCE: return flag(kOF) ? interrupt(4) : true;
      case 0xCF: {
        std::uint16_t to = pop();
        r[CS] = pop();
        loadFlags(pop());
        jump(to);
        return true;
      }
      case 0xD0: shift<false>(1); return true;
      case 0xD1: shift<true>(1); return true;
      case 0xD2: shift<false>(r[CX] & 0xFF); return true;
      case 0xD3: shift<true>(r[CX] & 0xFF); return true;
      case 0xD4: {
        if (imm[0] == 0) {  // the 8086 sets SF, ZF and PF as for a zero result first
          f = logicFlags(f, 0);
          return fault(0);
        }
        std::uint8_t al = *r8(0);
        *r8(4) = static_cast<std::uint8_t>(al / imm[0]);
        *r8(0) = static_cast<std::uint8_t>(al % imm[0]);
        f = logicFlags(f, *r8(0));
        return true;
      }
      case 0xD5:
        r[AX] = static_cast<std::uint8_t>(*r8(4) * imm[0] + *r8(0));
        f = logicFlags(f, r[AX]);
        return true;
      case 0xD6: *r8(0) = flag(kCF) ? 0xFF : 0; return true;
      case 0xD7:
        *r8(0) = rd8(base(dataSegment()) + static_cast<std::uint16_t>(r[BX] + (r[AX] & 0xFF)));
        return true;
      case 0xD8: case 0xD9: case 0xDA: case 0xDB: case 0xDC: case 0xDD: case 0xDE: case 0xDF:
        fpu.execute(op, d.s->modrm, d.ea);
        if (d.s->modrm < 0xC0) {  // it may have stored up to kLargestStore bytes there: every paragraph
          std::uint32_t end = d.ea + Fpu8087::kLargestStore;
          for (std::uint32_t a = d.ea & ~(kParagraphSize - 1); a < end; a += kParagraphSize) marks.stored(a & kAddressMask);
        }
        return true;
      case 0xE0: case 0xE1: case 0xE2: {
        r[CX] = static_cast<std::uint16_t>(r[CX] - 1);
        bool go = r[CX] != 0 && (op == 0xE2 || flag(kZF) == (op == 0xE1));
        jumpShort(go);
        return true;
      }
      case 0xE3: jumpShort(r[CX] == 0); return true;
      case 0xE4: case 0xEC: *r8(0) = 0xFF; return true;  // no devices: a port nothing answers reads FFh
      case 0xE5: case 0xED: r[AX] = 0xFFFF; return true;
      case 0xE6: case 0xE7: case 0xEE: case 0xEF: return true;
      case 0xE8: {
        std::uint16_t to = static_cast<std::uint16_t>(d.next + imm16(imm));
        push(d.next);
        jump(to);
        return true;
      }
      case 0xE9: jump(d.next + imm16(imm)); return true;
      case 0xEA: r[CS] = imm16(imm + 2); jump(imm16(imm)); return true;
      case 0xEB: jumpShort(true); return true;
      case 0xF4: e.stop = CpuStop::halt; return false;
      case 0xF5: f ^= kCF; return true;
      case 0xF6: return group3<false>() || fault(0);
      case 0xF7: return group3<true>() || fault(0);
      case 0xF8: setFlag(kCF, false); return true;
      case 0xF9: setFlag(kCF, true); return true;
      case 0xFA: setFlag(0x0200, false); return true;
      case 0xFB: setFlag(0x0200, true); return true;
      case 0xFC: setFlag(kDF, false); return true;
      case 0xFD: setFlag(kDF, true); return true;
      case 0xFE: group45<false>(); return true;
      case 0xFF: group45<true>(); return true;
      case 0x70: case 0x71: case 0x72: case 0x73: case 0x74: case 0x75: case 0x76: case 0x77:
      case 0x78: case 0x79: case 0x7A: case 0x7B: case 0x7C: case 0x7D: case 0x7E: case 0x7F:
        jumpShort(condition(op & 0x0F));
        return true;
      default: return true;  // the decoder lets nothing else through
    }
  }
};

bool loadsStackSegment(const DecodeSlot& s) { return s.op == 0x17 || (s.op == 0x8E && (s.modrm >> 3 & 7) == 2); }

}  // namespace

Cpu8086::Cpu8086(Machine& m)
    : decodePages_(kDecodeSlots * sizeof(DecodeSlot)),
      decodeCache_(reinterpret_cast<DecodeSlot*>(decodePages_.get())),
      r_(m.registers()),
      mem_(m.memory()),
      marks_(m.codeMarks()),
      fpu_(m.memory()) {}

void Cpu8086::decode(DecodeSlot& slot, const std::uint8_t* bytes, std::uint32_t at) {
  Instruction in = decodeInstruction(bytes);
  slot = DecodeSlot{};
  slot.valid = in.valid;
  slot.length = static_cast<std::uint8_t>(in.length);
  slot.segment = -1;
  unsigned i = 0;
  for (; in.valid; ++i) {  // the prefixes: a valid instruction ends in its opcode
    unsigned b = bytes[i];
    if ((b & 0xE7) == 0x26) slot.segment = static_cast<std::int8_t>(ES + ((b >> 3) & 3));
    else if (b == 0xF2 || b == 0xF3) slot.rep = static_cast<std::uint8_t>(b);
    else if (b != 0xF0) break;
  }
  slot.op = bytes[i];
  slot.immAt = static_cast<std::uint8_t>(i + 1);
  if (in.valid && hasModrm(slot.op)) {
    unsigned modrm = slot.modrm = bytes[i + 1];
    slot.immAt = static_cast<std::uint8_t>(i + 2);
    addressForm(slot, modrm, bytes + i + 2);
  }
  // A valid instruction's answer depends on its own bytes alone, an invalid
  // one's on as many as the decoder may have looked at.
  std::uint32_t span = in.valid ? in.length : kInstructionWindow;
  slot.at = at > kMemorySize - kInstructionWindow ? kMemorySize : at;
  slot.epoch = marks_.epoch;
  marks_.decoded[at >> kParagraphBits] = 1;
  marks_.decoded[((at + span - 1) & kAddressMask) >> kParagraphBits] = 1;
}

// Flattened: the interpreter loop is one function, its helpers inlined. The
// state it works on is held in locals, which the stores into the guest's
// memory cannot alias.
[[gnu::flatten]] CpuEvent Cpu8086::run(std::uint64_t limit) {
  CpuEvent e;
  Exec x{r_, mem_, marks_, fpu_, stackGuard_, {}};
  DecodeSlot* const cache = decodeCache_;
  std::uint64_t left = limit;
  while (left > 0) {
    --left;
    std::uint32_t at = (x.base(CS) + x.r[IP]) & kAddressMask;
    const std::uint8_t* p = x.mem + at;
    DecodeSlot* slot = &cache[at & (kDecodeSlots - 1)];
    std::uint8_t window[kInstructionWindow];
    DecodeSlot wrapped;
    if (x.r[IP] > kWrapSize - sizeof window) [[unlikely]] {
      // Near offset FFFFh: the bytes go on at offset 0 of the code segment,
      // decoded from a copy and never kept.
      for (unsigned i = 0; i < sizeof window; ++i)
        window[i] = x.mem[(x.base(CS) + ((x.r[IP] + i) & (kWrapSize - 1))) & kAddressMask];
      p = window;
      slot = &wrapped;
      decode(wrapped, p, at);
    } else if (slot->at != at || slot->epoch != x.marks.epoch) [[unlikely]] {
      if (at > kMemorySize - sizeof window) {  // the bytes wrap at 1 MiB: never kept
        for (unsigned i = 0; i < sizeof window; ++i) window[i] = x.mem[(at + i) & kAddressMask];
        p = window;
      }
      decode(*slot, p, at);
    }
    // With the trap flag set before it, an instruction that ran is followed
    // by the single-step interrupt (one round of a repeated string
    // instruction too); an interrupt or fault it raised comes first. After
    // a load of SS the 8086 takes no interrupt until the next instruction
    // (the one that loads SP) has run.
    bool traced = x.r[FL] & kTF;
    if (!x.execute(*slot, p, e, left)) break;
    if (x.overflowed) [[unlikely]] {
      e.faultIp = x.d.start;
      e.stop = CpuStop::stackOverflow;
      break;
    }
    if (traced && !loadsStackSegment(*slot)) [[unlikely]] {
      e.faultIp = x.r[IP];
      e.stop = CpuStop::interrupt;
      e.vector = 1;
      e.length = 0;
      break;
    }
  }
  e.ran = limit - left;
  return e;
}

}  // namespace dosrun
