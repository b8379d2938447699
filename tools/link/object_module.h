// One OMF object module as the linker keeps it after reading: its segment
// contributions with their bytes, groups, names, and the fixups and start
// address still to be resolved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tlink {

enum class Align : std::uint8_t { absolute, byte, word, para, page, dword };
enum class Combine : std::uint8_t { privateSeg, publicSeg, stack, common };

// One SEGDEF: the module's contribution to a segment.
struct SegmentDef {
  std::string name;
  std::string className;
  Align align = Align::byte;
  Combine combine = Combine::privateSeg;
  std::uint32_t length = 0;
  std::vector<std::uint8_t> bytes;  // sized to length once data arrives
  bool hasData = false;
  std::uint32_t dataEnd = 0;        // one past the highest byte written
  // Set by the layout:
  std::size_t linkSegment = 0;      // index of the combined segment
  std::uint32_t base = 0;           // linear address of this contribution in the image
};

struct GroupDef {
  std::string name;
  std::vector<std::uint16_t> segments;  // indices into ObjectModule::segments
  std::size_t linkGroup = 0;            // set by the layout
};

struct PublicDef {
  std::string name;
  std::uint16_t group = 0;    // 1-based group index, 0 for none
  std::uint16_t segment = 0;  // 1-based segment index, 0 for an absolute symbol
  std::uint16_t frame = 0;    // frame number of an absolute symbol
  std::uint32_t offset = 0;
};

enum class Location : std::uint8_t { lowByte, offset, base, pointer, highByte, offset32 };

// A frame or target method (F0..F5, T0..T3 with the displacement-less forms
// folded in) and its datum: an index, or a frame number for F3/T3.
struct MethodRef {
  std::uint8_t method = 0;
  std::uint16_t datum = 0;
};

struct Fixup {
  std::uint16_t segment = 0;  // 0-based segment of the location
  std::uint32_t offset = 0;   // location offset within this module's contribution
  Location location = Location::offset;
  bool segmentRelative = true;
  MethodRef frame;
  MethodRef target;
  std::int32_t displacement = 0;
  std::uint32_t recordOffset = 0;  // file offset of the FIXUPP record, for messages
};

struct StartAddress {
  MethodRef frame;
  MethodRef target;
  std::int32_t displacement = 0;
};

// A LINNUM pair: `line` starts at `offset` of the 0-based `segment`.
struct LineNumber {
  std::uint16_t segment = 0;
  std::uint16_t line = 0;
  std::uint32_t offset = 0;
};

// A procedure extent of tolvane-asm's comment class.
struct ProcExtent {
  std::uint16_t segment = 0;  // 0-based
  std::uint16_t start = 0;
  std::uint16_t length = 0;
  bool far = false;
  std::string name;
};

struct ObjectModule {
  std::string origin;  // file name, or library name with the module name
  std::string name;    // from THEADR
  std::vector<SegmentDef> segments;
  std::vector<GroupDef> groups;
  std::vector<std::string> externs;
  std::vector<PublicDef> publics;
  std::vector<Fixup> fixups;
  std::optional<StartAddress> start;
  std::vector<LineNumber> lines;
  std::vector<ProcExtent> procs;
};

// Frame methods and target methods of fixups and start addresses.
namespace method {
constexpr std::uint8_t segment = 0, group = 1, external = 2, frameNumber = 3, location = 4,
                       target = 5;
}

}  // namespace tlink
