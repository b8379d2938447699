// The command line: options introduced by "-" or "/" in either case, and the
// source name. A later -O or source name replaces an earlier one.
#include <cctype>

#include "driver/driver.h"

namespace tolvane {

namespace {

// "エラー：不適切なオプションです：" in code page 932.
constexpr std::string_view invalidOptionText =
    "\x83\x47\x83\x89\x81\x5b\x81\x46\x95\x73\x93\x4b\x90\xd8\x82\xc8"
    "\x83\x49\x83\x76\x83\x56\x83\x87\x83\x93\x82\xc5\x82\xb7\x81\x46";

// On the host "/" is also the path separator: an argument that holds a second
// "/" (an absolute path such as /tmp/prog.pas) names a file, not an option.
bool isOption(std::string_view arg) {
  if (arg.front() == '-') return true;
  return arg.front() == '/' && arg.find('/', 1) == std::string_view::npos;
}

[[noreturn]] void invalidOption(std::string_view arg) {
  writeBytes(OUTPUT, invalidOptionText);
  writeBytes(OUTPUT, arg);
  writeLn(OUTPUT);
  ioCheck();
  halt(1);
}

void handleOption(std::string_view arg) {
  int letter = arg.size() > 1 ? std::toupper(static_cast<unsigned char>(arg[1])) : 0;
  switch (letter) {
    case 'D': debugOutput = true; break;
    case 'G': debugRecords = true; break;
    case 'Y': symbolRecords = true; break;
    case 'J': jumpsMode = true; break;
    case 'R':
      altSyntax = true;
      jumpsMode = true;
      break;
    case 'O': outputName.assign(arg.substr(2)); break;
    default: invalidOption(arg);
  }
}

}  // namespace

void processCommandLine(int argc, const char* const* argv) {
  jumpsMode = debugOutput = altSyntax = debugRecords = symbolRecords = false;
  echoSource = true;
  sourceName.clear();
  outputName.clear();
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.empty()) continue;  // the command tail has no empty words
    if (isOption(arg)) handleOption(arg);
    else sourceName.assign(arg);
  }
}

}  // namespace tolvane
