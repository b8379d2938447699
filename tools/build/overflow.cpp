#include "overflow.h"

#include <cctype>
#include <fstream>

namespace tolvane::build {

namespace {

constexpr std::size_t longestLine = 8192;  // a message line: a path and a few words

bool isNameChar(char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '@'; }

// A routine's label without the compiler's marks: the leading "_" and the
// number that makes a nested routine's name unique ("_42_INNER").
std::string routineName(std::string label) {
  if (label.starts_with('_')) label.erase(0, 1);
  std::size_t digits = 0;
  while (digits < label.size() && std::isdigit(static_cast<unsigned char>(label[digits]))) ++digits;
  if (digits > 0 && digits < label.size() && label[digits] == '_') label.erase(0, digits + 1);
  return label;
}

// The label that starts a routine on this line, if one does: "NAME\tproc"
// or, in the other syntax, "NAME:" or "NAME::" in a code segment (where a
// label of a jump is a number, "_44:", and the program's entry "@::").
std::optional<std::string> routineLabel(const std::string& text, bool inCode) {
  std::size_t end = 0;
  while (end < text.size() && isNameChar(text[end])) ++end;
  if (end == 0) return std::nullopt;
  std::string label = text.substr(0, end);
  std::string rest = text.substr(end);
  if (rest.starts_with("\tproc")) return label;
  bool colon = rest == ":" || rest == "::";
  std::string name = routineName(label);
  if (inCode && colon && !name.empty() && std::isalpha(static_cast<unsigned char>(name[0]))) return label;
  return std::nullopt;
}

}  // namespace

std::string SegmentOverflowWatch::feed(std::string_view bytes) {
  for (char ch : bytes) {
    if (ch == '\n') {
      examine();
      current_.clear();
    } else if (current_.size() < longestLine) {
      current_.push_back(ch);
    }
  }
  return std::string(bytes);
}

std::string SegmentOverflowWatch::finish() {
  examine();
  return "";
}

// "PATH(LINE): error: segment NAME is larger than 64 KiB"
void SegmentOverflowWatch::examine() {
  if (line_ || !current_.ends_with(" is larger than 64 KiB")) return;
  std::size_t marker = current_.rfind("): error: segment ");
  std::size_t open = marker == std::string::npos ? marker : current_.rfind('(', marker);
  if (open == std::string::npos) return;
  std::string number = current_.substr(open + 1, marker - open - 1);
  if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos) return;
  line_ = std::stol(number);
  std::size_t name = marker + std::string_view("): error: segment ").size();
  segment_ = current_.substr(name, current_.size() - std::string_view(" is larger than 64 KiB").size() - name);
}

std::string routineAt(const std::filesystem::path& asmFile, long line) {
  std::ifstream in(asmFile, std::ios::binary);
  std::string text, routine;
  bool inCode = false;
  for (long n = 1; n <= line && std::getline(in, text); ++n) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.find("\tsegment\t") != std::string::npos || text.ends_with("\tDSEG") || text.ends_with("\tCSEG"))
      inCode = text.ends_with("'CODE'") || text.ends_with("\tCSEG");
    if (text.find("\tendp") != std::string::npos) routine.clear();
    if (std::optional<std::string> label = routineLabel(text, inCode)) routine = routineName(*label);
  }
  return routine;
}

}  // namespace tolvane::build
