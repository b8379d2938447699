#include "program.h"

#include <algorithm>

#include "fatal.h"

namespace dosrun {

namespace {

constexpr std::uint16_t kPspParagraphs = 0x10;
constexpr std::uint16_t kTempOwner = 0xFFFF;

[[noreturn]] void refuse(const std::string& why) { throw Fatal{why, kExitLoad}; }

std::uint32_t paragraphs(std::size_t bytes) { return static_cast<std::uint32_t>((bytes + 15) / 16); }

std::uint16_t fileWord(const std::string& f, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(f[at]) |
                                    static_cast<std::uint8_t>(f[at + 1]) << 8);
}

// The strings (just a PATH), the empty string that ends them, the count 1
// and the program's full path, as DOS 3.0 and later pass them.
std::string environmentBlock(std::string_view dosPath) {
  std::string env("PATH=C:\\\0\0\1\0", 12);
  env.append(dosPath);
  env.push_back('\0');
  return env;
}

// The program block's name in its MCB: the file name without extension.
std::string blockName(std::string_view dosPath) {
  std::string_view base = dosPath.substr(dosPath.rfind('\\') + 1);
  return std::string(base.substr(0, std::min(base.find('.'), std::size_t{8})));
}

std::uint16_t allocateBlock(Arena& arena, std::uint32_t need, std::uint32_t want) {
  std::uint16_t largest = arena.allocate(0xFFFF, kTempOwner).largest;
  if (largest < need) refuse("not enough memory for the program");
  return arena.allocate(static_cast<std::uint16_t>(std::min<std::uint32_t>(largest, want)), kTempOwner)
      .segment;
}

void writePsp(Machine& m, Arena& arena, std::uint16_t psp, std::uint16_t env, std::string_view tail) {
  std::uint32_t at = linear(psp, 0);
  m.setWord(at + 0x00, 0x20CD);  // INT 20h
  m.setWord(at + 0x02, static_cast<std::uint16_t>(psp + arena.sizeOf(psp)));
  for (std::uint32_t i = 0; i < 3; ++i) {  // terminate, break and critical-error addresses
    std::uint32_t vector = (0x22 + i) * 4;
    m.setWord(at + 0x0A + 4 * i, m.word(vector));
    m.setWord(at + 0x0C + 4 * i, m.word(vector + 2));
  }
  m.setWord(at + 0x16, psp);  // parent: itself, as for a shell
  static constexpr std::uint8_t jft[5] = {1, 1, 1, 0, 2};
  for (std::uint32_t i = 0; i < 20; ++i) m.setByte(at + 0x18 + i, i < 5 ? jft[i] : 0xFF);
  m.setWord(at + 0x2C, env);
  m.setWord(at + 0x32, 20);
  m.setWord(at + 0x34, 0x18);
  m.setWord(at + 0x36, psp);
  m.copyIn(at + 0x50, "\xCD\x21\xCB", 3);  // INT 21h, RETF
  for (std::uint32_t fcb : {0x5Cu, 0x6Cu}) m.copyIn(at + fcb + 1, "           ", 11);
  m.setByte(at + 0x80, static_cast<std::uint8_t>(tail.size()));
  m.copyIn(at + 0x81, tail.data(), tail.size());
  m.setByte(at + 0x81 + static_cast<std::uint32_t>(tail.size()), '\r');
}

struct MzHeader {
  std::uint32_t imageStart, imageSize, relocStart, relocCount;
  std::uint16_t minAlloc, maxAlloc, ss, sp, ip, cs;
};

MzHeader readMzHeader(const std::string& f) {
  if (f.size() < 0x1C) refuse("the MZ header is cut short");
  std::uint16_t lastPage = fileWord(f, 2), pages = fileWord(f, 4);
  if (pages == 0 || lastPage >= 512) refuse("the MZ header gives no valid file size");
  std::uint32_t fileEnd = pages * 512u - (lastPage ? 512u - lastPage : 0u);
  MzHeader h{};
  h.imageStart = fileWord(f, 8) * 16u;
  h.relocCount = fileWord(f, 6);
  h.relocStart = fileWord(f, 0x18);
  if (fileEnd > f.size()) refuse("the file is shorter than its MZ header says");
  if (h.imageStart > fileEnd) refuse("the MZ header is longer than the file");
  if (h.relocStart + 4 * h.relocCount > f.size()) refuse("the relocation table lies outside the file");
  h.imageSize = fileEnd - h.imageStart;
  h.minAlloc = fileWord(f, 0x0A);
  h.maxAlloc = fileWord(f, 0x0C);
  h.ss = fileWord(f, 0x0E);
  h.sp = fileWord(f, 0x10);
  h.ip = fileWord(f, 0x14);
  h.cs = fileWord(f, 0x16);
  return h;
}

std::uint16_t loadExe(Machine& m, Arena& arena, const std::string& f, Entry& e) {
  MzHeader h = readMzHeader(f);
  std::uint32_t imageParas = paragraphs(h.imageSize) + kPspParagraphs;
  std::uint16_t psp = allocateBlock(arena, imageParas + h.minAlloc, imageParas + h.maxAlloc);
  auto load = static_cast<std::uint16_t>(psp + kPspParagraphs);
  std::uint32_t blockBytes = (arena.sizeOf(psp) - kPspParagraphs) * 16u;
  m.copyIn(linear(load, 0), f.data() + h.imageStart, h.imageSize);
  for (std::uint32_t i = 0; i < h.relocCount; ++i) {
    std::uint32_t r = h.relocStart + 4 * i;
    std::uint32_t at = fileWord(f, r + 2) * 16u + fileWord(f, r);
    if (at + 2 > blockBytes) refuse("a relocation lies outside the program");
    std::uint32_t where = linear(load, 0) + at;
    m.setWord(where, static_cast<std::uint16_t>(m.word(where) + load));
  }
  e = {psp, static_cast<std::uint16_t>(h.cs + load), h.ip, static_cast<std::uint16_t>(h.ss + load), h.sp};
  return psp;
}

std::uint16_t loadCom(Machine& m, Arena& arena, const std::string& f, Entry& e) {
  if (f.size() > 0xFF00 - 2) refuse("the .COM file is larger than a segment allows");
  std::uint16_t psp = allocateBlock(arena, paragraphs(0x100 + f.size() + 2), 0xFFFF);
  std::uint32_t blockBytes = arena.sizeOf(psp) * 16u;
  auto sp = static_cast<std::uint16_t>(std::min<std::uint32_t>(0x10000, blockBytes) - 2);
  m.copyIn(linear(psp, 0x100), f.data(), f.size());
  m.setWord(linear(psp, sp), 0);  // a near return ends at PSP:0, INT 20h
  e = {psp, psp, 0x100, psp, sp};
  return psp;
}

bool isMz(const std::string& f) {
  return f.size() >= 2 && ((f[0] == 'M' && f[1] == 'Z') || (f[0] == 'Z' && f[1] == 'M'));
}

}  // namespace

Entry loadProgram(Machine& m, Arena& arena, const ProgramFile& program) {
  if (program.tail.size() > kMaxTail) refuse("the command line is longer than 126 bytes");
  std::string env = environmentBlock(program.dosPath);
  Allocation envBlock = arena.allocate(static_cast<std::uint16_t>(paragraphs(env.size())), kTempOwner);
  if (envBlock.error) refuse("not enough memory for the environment");
  m.copyIn(linear(envBlock.segment, 0), env.data(), env.size());
  Entry e;
  std::uint16_t psp = isMz(program.bytes) ? loadExe(m, arena, program.bytes, e)
                                          : loadCom(m, arena, program.bytes, e);
  arena.setOwner(envBlock.segment, psp);
  arena.setOwner(psp, psp);
  arena.setName(psp, blockName(program.dosPath));
  writePsp(m, arena, psp, envBlock.segment, program.tail);
  return e;
}

}  // namespace dosrun
