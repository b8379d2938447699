// Which of the host's standard streams carry UTF-8 rather than the
// program's own code page 932: by default (automatic) each of standard
// input, output and error that is a terminal, under a UTF-8 locale; a pipe
// or a file gets and gives the program's bytes unchanged. --console=utf8
// converts all three, --console=cp932 none.
#pragma once

#include <array>

namespace dosrun {

enum class ConsoleCode { automatic, utf8, cp932 };

struct ConsoleCodes {
  std::array<bool, 3> utf8{};  // by host descriptor 0, 1, 2
};

ConsoleCodes consoleCodes(ConsoleCode code);

}  // namespace dosrun
