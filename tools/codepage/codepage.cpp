#include "codepage.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace tolvane::codepage {

bool localeIsUtf8() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    std::string v;
    for (const char* p = value; *p != '\0'; ++p) {
      if (*p != '-') v.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*p))));
    }
    return v.find("utf8") != std::string::npos;
  }
  return false;
}

Conversion::Conversion(const char* to, const char* from) : cd_(iconv_open(to, from)) {}

Conversion::~Conversion() {
  if (valid()) iconv_close(cd_);
}

std::size_t convertSome(iconv_t cd, std::string_view in, std::string& out, int& errorCode) {
  char* inPtr = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  errorCode = 0;
  while (inLeft > 0) {
    char buffer[4096];
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
      errorCode = errno;
      break;
    }
  }
  return in.size() - inLeft;
}

StreamConverter::StreamConverter(const char* to, const char* from, std::string_view replacement, bool fromUtf8)
    : conversion_(to, from), replacement_(replacement), fromUtf8_(fromUtf8) {}

std::string StreamConverter::feed(std::string_view bytes) {
  if (!conversion_.valid()) return std::string(bytes);
  pending_.append(bytes);
  std::string out;
  std::size_t at = 0;
  while (at < pending_.size()) {
    int errorCode = 0;
    at += convertSome(conversion_.handle(), std::string_view(pending_).substr(at), out, errorCode);
    if (errorCode == EINVAL) break;  // a character that the next piece completes
    if (errorCode != 0) {
      out.append(replacement_);
      // A UTF-8 character is passed over whole: one replacement for it.
      for (++at; fromUtf8_ && at < pending_.size() && (pending_[at] & 0xC0) == 0x80;) ++at;
    }
  }
  pending_.erase(0, at);
  return out;
}

std::string StreamConverter::finish() {
  std::string out;
  for (std::size_t i = 0; i < pending_.size(); ++i) out.append(replacement_);
  pending_.clear();
  return out;
}

}  // namespace tolvane::codepage
