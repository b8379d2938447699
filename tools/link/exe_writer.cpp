#include "exe_writer.h"

#include "link_error.h"

namespace tlink {

namespace {

constexpr std::uint32_t headerFixedSize = 0x1C;

void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

std::uint32_t paragraphs(std::uint32_t bytes) { return (bytes + 15) / 16; }

}  // namespace

std::vector<std::uint8_t> writeExe(const ExeLayout& exe) {
  if (exe.relocations.size() > 0xFFFF) fail("too many segment relocations for an MZ header");
  std::uint32_t headerSize =
      paragraphs(headerFixedSize + 4 * static_cast<std::uint32_t>(exe.relocations.size())) * 16;
  std::uint32_t fileSize = headerSize + static_cast<std::uint32_t>(exe.image.size());
  std::uint32_t extra = paragraphs(exe.memoryEnd) - paragraphs(static_cast<std::uint32_t>(exe.image.size()));
  std::vector<std::uint8_t> out(headerSize, 0);
  out[0] = 'M';
  out[1] = 'Z';
  put16(out, 2, fileSize % 512);
  put16(out, 4, (fileSize + 511) / 512);
  put16(out, 6, static_cast<std::uint32_t>(exe.relocations.size()));
  put16(out, 8, headerSize / 16);
  put16(out, 10, extra);
  put16(out, 12, 0xFFFF);
  put16(out, 14, exe.stack.segment);
  put16(out, 16, exe.stack.offset);
  put16(out, 20, exe.entry.offset);
  put16(out, 22, exe.entry.segment);
  put16(out, 24, headerFixedSize);
  std::size_t at = headerFixedSize;
  for (const FarAddress& r : exe.relocations) {
    put16(out, at, r.offset);
    put16(out, at + 2, r.segment);
    at += 4;
  }
  out.insert(out.end(), exe.image.begin(), exe.image.end());
  return out;
}

}  // namespace tlink
