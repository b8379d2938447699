// What ended a run, recorded by whichever part of the runner saw it.
#pragma once

#include <cstdint>
#include <string>

#include "fatal.h"

namespace dosrun {

struct Outcome {
  bool ended = false;
  int exitCode = 0;     // the program's code, or one of the runner's (fatal.h)
  std::string message;  // empty when the program ended through function 4Ch
  std::string located;  // where a fault stopped the program (located.h), after the message

  void end(int code, std::string why) {
    ended = true;
    exitCode = code;
    message = std::move(why);
  }
};

// "1234:00AF"
std::string address(std::uint16_t seg, std::uint16_t off);
std::string hex2(unsigned v);

}  // namespace dosrun
