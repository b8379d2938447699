#include "scan.h"

#include <memory>
#include <optional>

#include "text_hash.h"

namespace tolvane::build {

namespace {

constexpr int endOfText = -1;
constexpr std::size_t identifierLength = 31;  // the compiler keeps this many bytes
constexpr char ctrlZ = 0x1A;                  // ends a DOS text file

bool isLetter(int ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_'; }
bool isDigit(int ch) { return ch >= '0' && ch <= '9'; }
bool isBlank(int ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }
// The first bytes of the double-byte characters that the compiler knows.
bool isLeadByte(int ch) {
  return (ch >= 0x81 && ch <= 0x85) || (ch >= 0x88 && ch <= 0x9F) || (ch >= 0xE0 && ch <= 0xEA);
}

using Directory = std::shared_ptr<const std::string>;

struct Token {
  bool identifier = false;
  std::string text;     // an identifier's bytes, or the one character of a symbol
  Directory directory;  // of the text that holds an identifier
};

// Characters one at a time from a stack of texts: the source and the include
// files it opened. At the end of an include file the interrupted text goes
// on with the character that was current when the include was opened.
class Reader {
 public:
  Reader(std::string_view text, const IncludeReader& readInclude, const std::string& directory,
         std::size_t maxOpenings)
      : readInclude_(readInclude), maxOpenings_(maxOpenings) {
    frames_.push_back({text, 0, ' ', "", std::make_shared<const std::string>(directory)});
    readch();
  }

  int c = ' ';
  bool leftOut = false;            // an include was not entered for the limit
  TextHash* consumed = nullptr;    // takes every character read past, when given

  void readch() {
    if (consumed != nullptr && c != endOfText && !again_) consumed->add(static_cast<char>(c));
    again_ = false;
    Frame& f = frames_.back();
    if (f.pos < f.text.size() && f.text[f.pos] != ctrlZ) {
      c = static_cast<unsigned char>(f.text[f.pos++]);
    } else if (frames_.size() == 1) {
      f.pos = f.text.size();
      c = endOfText;
    } else {
      c = f.resume;
      frames_.pop_back();
    }
  }

  // The next readch gives the current character again.
  void unreadch() {
    Frame& f = frames_.back();
    if (f.pos == 0 || c == endOfText) return;
    --f.pos;
    again_ = true;
  }

  // Where the directive is: the end of its comment may end the text.
  struct Origin {
    std::string place, directory;
  };
  Origin origin() const { return {frames_.back().place, *frames_.back().directory}; }
  const Directory& directory() const { return frames_.back().directory; }

  // Opens an include file in place of the comment that named it, unless it
  // is open already where the directive stands (the compiler would open it
  // forever).
  void include(const std::string& name, const Origin& at) {
    if (openings_ == maxOpenings_) {
      leftOut = true;
      return;
    }
    IncludedText file = readInclude_(name, at.directory);
    if (file.text == nullptr || file.place == at.place || isOpen(file.place)) return;
    ++openings_;
    frames_.push_back(
        {*file.text, 0, c, std::move(file.place), std::make_shared<const std::string>(std::move(file.directory))});
    c = ' ';
  }

 private:
  struct Frame {
    std::string_view text;
    std::size_t pos;
    int resume;  // c of the interrupted text
    std::string place;
    Directory directory;
  };

  bool isOpen(const std::string& place) const {
    for (const Frame& f : frames_) {
      if (f.place == place) return true;
    }
    return false;
  }

  std::vector<Frame> frames_;
  const IncludeReader& readInclude_;
  std::size_t maxOpenings_;
  std::size_t openings_ = 0;
  bool again_ = false;  // c comes again from the text: it is not consumed twice
};

class Scanner {
 public:
  Scanner(std::string_view text, const IncludeReader& readInclude, const std::string& directory,
          std::size_t maxOpenings)
      : r_(text, readInclude, directory, maxOpenings) {}

  std::vector<std::string> includes;
  TextHash interface;
  bool leftOut() const { return r_.leftOut; }
  void startInterface() { r_.consumed = &interface; }
  void endInterface() { r_.consumed = nullptr; }

  // The next identifier or symbol; nothing at the end of the text.
  std::optional<Token> next() {
    for (;;) {
      while (isBlank(r_.c)) r_.readch();
      int ch = r_.c;
      if (ch == endOfText) return std::nullopt;
      if (isLetter(ch)) return identifier();
      if (isLeadByte(ch)) return doubleByteIdentifier();
      if (ch == '{') {
        braceComment();
        continue;
      }
      if (ch == '\'') {
        stringConstant();
        return Token{false, "'", nullptr};
      }
      r_.readch();
      if (ch == '(' && r_.c == '*') {
        parenComment();
        continue;
      }
      if (isDigit(ch)) {
        while (isDigit(r_.c)) r_.readch();
      }
      return Token{false, std::string(1, static_cast<char>(ch)), nullptr};
    }
  }

 private:
  Token identifier() {
    Token t{true, "", r_.directory()};
    do {
      int ch = r_.c >= 'a' && r_.c <= 'z' ? r_.c - 'a' + 'A' : r_.c;
      if (t.text.size() < identifierLength) t.text.push_back(static_cast<char>(ch));
      r_.readch();
    } while (isLetter(r_.c) || isDigit(r_.c));
    return t;
  }

  Token doubleByteIdentifier() {
    Token t{true, "", r_.directory()};
    bool fits = true;
    do {
      int lead = r_.c;
      r_.readch();
      fits = fits && t.text.size() + 2 <= identifierLength && r_.c != endOfText;
      if (fits) {
        t.text.push_back(static_cast<char>(lead));
        t.text.push_back(static_cast<char>(r_.c));
      }
      r_.readch();
    } while (isLeadByte(r_.c));
    return t;
  }

  void stringConstant() {
    r_.readch();
    for (;;) {
      if (r_.c == endOfText) return;
      if (r_.c != '\'') {
        if (isLeadByte(r_.c)) r_.readch();
        r_.readch();
        continue;
      }
      r_.readch();
      if (r_.c != '\'') return;
      r_.readch();
    }
  }

  // c is the "$" that starts a directive. Only the include name matters
  // here; the switches are skipped as the compiler skips them.
  // The include file that a comment names, and where.
  struct IncludeDirective {
    std::string name;
    Reader::Origin at;
  };

  void directive(std::optional<IncludeDirective>& include) {
    r_.readch();
    switch (r_.c) {
      case 'I':
      case 'i': {
        r_.readch();
        if (r_.c == '+' || r_.c == '-') return;
        while (r_.c == ' ' || r_.c == '\t') r_.readch();
        std::string name;
        while (r_.c != '*' && r_.c != '}' && r_.c != endOfText) {
          name.push_back(static_cast<char>(r_.c));
          r_.readch();
        }
        r_.unreadch();
        std::size_t end = name.find_last_not_of(" \t\n");
        name.resize(end == std::string::npos ? 0 : end + 1);
        include = IncludeDirective{std::move(name), r_.origin()};
        return;
      }
      case 'R':
      case 'r':
        r_.readch();
        if (r_.c != '+' && r_.c != '-') r_.unreadch();
        return;
      case '}':
      case '*': r_.unreadch(); return;
      default: return;
    }
  }

  // Each directive at the start of the comment, one after another while the
  // next character is again "$".
  std::optional<IncludeDirective> directives() {
    std::optional<IncludeDirective> include;
    for (r_.readch(); r_.c == '$'; r_.readch()) directive(include);
    return include;
  }

  // A comment that the text ends opens nothing: the compiler stops at the
  // end of the text inside it.
  void openInclude(const std::optional<IncludeDirective>& include, bool closed) {
    if (!closed || !include || include->name.empty()) return;
    includes.push_back(include->name);
    r_.include(include->name, include->at);
  }

  void braceComment() {
    std::optional<IncludeDirective> name = directives();
    while (r_.c != '}' && r_.c != endOfText) {
      if (isLeadByte(r_.c)) r_.readch();
      r_.readch();
    }
    bool closed = r_.c == '}';
    r_.readch();
    openInclude(name, closed);
  }

  void parenComment() {
    std::optional<IncludeDirective> name = directives();
    do {
      while (r_.c != '*' && r_.c != endOfText) r_.readch();
      r_.readch();
    } while (r_.c != ')' && r_.c != endOfText);
    bool closed = r_.c == ')';
    r_.readch();
    openInclude(name, closed);
  }

  Reader r_;
};

bool isWord(const Token& t, std::string_view word) { return t.identifier && t.text == word; }
bool isSymbol(const Token& t, char symbol) { return !t.identifier && t.text[0] == symbol; }

// A USES clause that may start at some token, fed the tokens one at a time
// so that the scan holds no more than the names it found.
class UsesClause {
 public:
  // The clause starts with the token after the next one given.
  void startAfterThis() {
    if (state_ == waiting) state_ = triggered;
  }
  void startHere() { state_ = atStart; }

  void feed(const Token& t) {
    switch (state_) {
      case triggered: state_ = atStart; return;
      case atStart: state_ = isWord(t, "USES") ? afterUses : done; return;
      case afterUses:
        if (!t.identifier) {
          state_ = done;
          return;
        }
        names.push_back({t.text, *t.directory});
        state_ = afterName;
        return;
      case afterName: state_ = isSymbol(t, ',') ? afterUses : done; return;
      case waiting:
      case done: return;
    }
  }

  std::vector<SourceScan::Unit> names;

 private:
  enum State { waiting, triggered, atStart, afterUses, afterName, done };
  State state_ = waiting;
};

// The USES clauses of a program (after its heading, if it has one) or of a
// unit (after INTERFACE and after IMPLEMENTATION, the first of each).
class UsesClauses {
 public:
  void feed(const Token& t) {
    if (count_ == 1 && (unit_ || inHeading_) && t.identifier) name = t.text;
    if (count_++ == 0) first(t);
    if (unit_ && isWord(t, "INTERFACE")) interface_.startAfterThis();
    if (unit_ && isWord(t, "IMPLEMENTATION")) implementation_.startAfterThis();
    if (inHeading_ && isSymbol(t, ';')) {
      inHeading_ = false;
      interface_.startAfterThis();
    }
    interface_.feed(t);
    implementation_.feed(t);
  }

  bool unit() const { return unit_; }
  std::string name;

  std::size_t interfaceCount() const { return interface_.names.size(); }

  std::vector<SourceScan::Unit> names() {
    std::vector<SourceScan::Unit> all = std::move(interface_.names);
    all.insert(all.end(), implementation_.names.begin(), implementation_.names.end());
    return all;
  }

 private:
  void first(const Token& t) {
    unit_ = isWord(t, "UNIT");
    inHeading_ = isWord(t, "PROGRAM");
    if (!unit_ && !inHeading_) interface_.startHere();  // the clause of a program without heading
  }

  std::size_t count_ = 0;
  bool unit_ = false, inHeading_ = false;
  UsesClause interface_, implementation_;  // a program's one clause is the first
};

}  // namespace

SourceScan scanSource(std::string_view text, const IncludeReader& readInclude, const std::string& directory,
                      std::size_t maxOpenings) {
  Scanner scanner(text, readInclude, directory, maxOpenings);
  UsesClauses clauses;
  scanner.startInterface();
  while (std::optional<Token> t = scanner.next()) {
    clauses.feed(*t);
    if (!clauses.unit() || isWord(*t, "IMPLEMENTATION")) scanner.endInterface();
  }
  SourceScan scan;
  scan.unit = clauses.unit();
  if (scan.unit) scan.interfaceHash = scanner.interface.value();
  scan.interfaceUnits = clauses.interfaceCount();
  scan.name = std::move(clauses.name);
  scan.units = clauses.names();
  scan.includes = std::move(scanner.includes);
  scan.openingsLeftOut = scanner.leftOut();
  return scan;
}

}  // namespace tolvane::build
