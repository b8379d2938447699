// The DOS error codes the runner's services return in AX with the carry set.
#pragma once

#include <cstdint>

namespace dosrun {

constexpr std::uint16_t kErrInvalidFunction = 1;
constexpr std::uint16_t kErrFileNotFound = 2;
constexpr std::uint16_t kErrPathNotFound = 3;
constexpr std::uint16_t kErrTooManyOpen = 4;
constexpr std::uint16_t kErrAccessDenied = 5;
constexpr std::uint16_t kErrBadHandle = 6;
constexpr std::uint16_t kErrArenaTrashed = 7;
constexpr std::uint16_t kErrNoMemory = 8;
constexpr std::uint16_t kErrBadBlock = 9;
constexpr std::uint16_t kErrBadAccessCode = 12;

}  // namespace dosrun
