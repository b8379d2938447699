// The banner, printed on the console when the compiler is started without
// any argument.
#include "driver/driver.h"

namespace tolvane {

void writeBanner() {
  writeBytes(OUTPUT, "tolvane Pascal compiler for 8086/8087, version " TOLVANE_VERSION);
  writeLn(OUTPUT);
  writeBytes(OUTPUT, "usage: tolvane [-D] [-G] [-J] [-R] [-Oname] [source[.pas]]");
  writeLn(OUTPUT);
  ioCheck();
}

}  // namespace tolvane
