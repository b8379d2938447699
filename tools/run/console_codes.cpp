#include "console_codes.h"

#include <unistd.h>

#include "codepage/codepage.h"

namespace dosrun {

ConsoleCodes consoleCodes(ConsoleCode code) {
  ConsoleCodes c;
  bool utf8Locale = code == ConsoleCode::automatic && tolvane::codepage::localeIsUtf8();
  for (int fd = 0; fd < 3; ++fd)
    c.utf8[static_cast<std::size_t>(fd)] =
        code == ConsoleCode::utf8 || (utf8Locale && ::isatty(fd) == 1);
  return c;
}

}  // namespace dosrun
