// The failures of declarations as a user sees them: the compiler run as a
// process on small sources, checked for the message (position line, number,
// severity), the summary and the exit code. Reports of a missing symbol carry
// the head "Syntax error(101)" whatever their severity; a fatal one is seen
// by its stop: no summary line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagnostics/nesting.h"
#include "process.h"

namespace {

struct Failure {
  std::string source;                     // e.pas, lines joined with CR LF
  std::vector<std::string> messages;      // each must appear on the console
  int exitCode;
  bool summary;                           // counted messages only, no fatal one
  std::vector<std::pair<std::string, std::string>> files{};  // further files
};

std::string crlf(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch == '\n') out += '\r';
    out += ch;
  }
  return out;
}

// "警告 : " opens the summary line.
const std::string summaryStart = "\r\n\x8c\x78\x8d\x90\x20\x3a\x20";

// The summary's count of errors ("    エラー : n    ").
std::string errors(int n) { return "    \x83\x47\x83\x89\x81\x5b : " + std::to_string(n) + "    "; }

testsupport::RunResult compile(const testsupport::TempDir& dir, const Failure& f) {
  dir.copyIn(testsupport::binFile("tolvane"), "tolvane");
  dir.copyIn(testsupport::binFile("tolvane.err"), "tolvane.err");
  dir.copyIn(testsupport::sourceFile("tests/golden/TOLVANE.INI"), "TOLVANE.INI");
  dir.write("e.pas", crlf(f.source));
  for (const auto& [name, text] : f.files) dir.write(name, crlf(text));
  return testsupport::runProgram({dir.file("tolvane"), "e"}, "", dir.path());
}

const std::vector<Failure> failures = {
    // structure
    {"program x;\nbegin\nend;\n", {"e.pas[3]Syntax error(101): period expected."}, 1, false},
    {"program x;\nvar a: integer;\nconst c = 1;\nbegin\nend.", {"e.pas[3]Syntax error(101): begin expected."}, 1, false},
    // a missing heading keyword, name or ";" is counted and the parse goes on
    {"x;\nbegin\nend.", {"e.pas[1]Syntax error(101): program expected.", errors(1)}, 1, true},
    {"program x\nbegin\nend.", {"e.pas[2]Syntax error(101): ; expected.", errors(1)}, 1, true},
    {"program x(input output);\nbegin\nend.", {"e.pas[1]Syntax error(101): ) expected."}, 1, false},
    {"unit u;\nvar a: integer;\nimplementation\nend.", {"e.pas[2]Syntax error(101): interface expected.", errors(1)}, 1, true},
    {"unit u;\ninterface\nvar a: integer;\nend.", {"e.pas[4]Syntax error(101): implementation expected.", errors(1)}, 1, true},
    {"unit u;\ninterface\nimplementation\n.", {"e.pas[4]Syntax error(101): end expected.", errors(1)}, 1, true},
    {"program x;\nuses nothere;\nbegin\nend.", {"Fatal error(55): ", "(NOTHERE.pas)"}, 1, false},
    {"program x;\nuses x;\nbegin\nend.", {"e.pas[2]Fatal error(4): ", "(X)"}, 1, false},
    {"program x;\nuses other;\nbegin\nend.", {"OTHER.pas[1]Fatal error(33): "}, 1, false,
     {{"OTHER.pas", "unit wrong;\ninterface\nimplementation\n"}}},
    {"unit u;\ninterface\nprocedure p;\nimplementation\nend.", {"e.pas[5]Syntax error(37): ", "(P)"}, 1, true},
    {"program x;\nbegin\nend. this ' is never read", {}, 0, false},
    // labels and constants
    {"unit u;\ninterface\nlabel 1;\nimplementation\nend.", {"e.pas[3]Fatal error(21): "}, 1, false},
    {"program x;\nlabel 10000;\nbegin\nend.", {"e.pas[2]Fatal error(18): "}, 1, false},
    {"program x;\nlabel 'a';\nbegin\nend.", {"e.pas[2]Syntax error(101): number or identifier expected."}, 1, false},
    {"program x;\nlabel 10, 010, start;\nbegin\nend.", {"e.pas[2]Syntax error(4): ", "(10)"}, 1, true},
    {"program x;\nlabel start;\nbegin\nend.", {"e.pas[4]Warning(49): ", "(START)"}, 0, true},
    {"program x;\nconst c = y;\nbegin\nend.", {"e.pas[2]Fatal error(3): ", "(Y)"}, 1, false},
    {"program x;\nconst c = integer;\nbegin\nend.", {"e.pas[2]Fatal error(28): "}, 1, false},
    {"program x;\nconst c = ;\nbegin\nend.", {"e.pas[2]Fatal error(28): "}, 1, false},
    {"program x;\nconst c := 1;\nbegin\nend.", {"e.pas[2]Syntax error(1): ", errors(1)}, 1, true},
    {"program x;\nconst c = -true;\nbegin\nend.", {"e.pas[2]Fatal error(32): "}, 1, false},
    {"program x;\nconst a = 'q'; c = +a;\nbegin\nend.", {"e.pas[2]Fatal error(32): "}, 1, false},
    // a literal bound or constant read just before the scanner stops leaks nothing
    {"program x;\ntype t = 'a'..'b'$;\nbegin\nend.", {"e.pas[2]Fatal error(27): "}, 1, false},
    {"program x;\ntype t = string['a'$];\nbegin\nend.", {"e.pas[2]Fatal error(27): "}, 1, false},
    // types
    // HUGE before a type name is reported for HUGE and again as HUGE before a simple type
    {"program x;\ntype t = huge integer;\nbegin\nend.", {"e.pas[2]Syntax error(56): ", errors(2)}, 1, true},
    {"program x;\ntype t = packed integer;\nbegin\nend.", {"e.pas[2]Syntax error(56): ", errors(1)}, 1, true},
    {"program x;\ntype t = huge record a: char end;\nbegin\nend.", {"e.pas[2]Syntax error(56): ", errors(1)}, 1, true},
    {"program x;\ntype t = packed record a: char end; f = packed file of char; s = packed set of char;\nbegin\nend.", {}, 0, false},
    {"program x;\ntype t = array [1..2] of huge array [1..2] of char;\nbegin\nend.", {"e.pas[2]Syntax error(59): "}, 1, true},
    {"program x;\ntype h = huge array [1..2] of char;\n  s = string [2] of h;\n  f = file of h;\n  r = record a: char; b: h end;\nbegin\nend.",
     {"e.pas[3]Syntax error(59): ", "e.pas[4]Syntax error(59): ", "e.pas[5]Syntax error(59): ", errors(3)}, 1, true},
    {"program x;\ntype t = string [0];\nbegin\nend.", {"e.pas[2]Fatal error(19): "}, 1, false},
    {"program x;\ntype t = array [integer] of char;\nbegin\nend.", {"e.pas[2]Fatal error(19): "}, 1, false},
    {"program x;\ntype t = array [real] of char;\nbegin\nend.", {"e.pas[2]System error(boundOfType #1)"}, 1, false},
    {"program x;\ntype t = array [1..200] of array [1..200] of char;\nbegin\nend.", {"e.pas[2]Fatal error(19): "}, 1, false},
    // a record beyond 32767 bytes, by its fixed part, a variant or the rounding of its end
    {"program x;\ntype r = record a, b: array [1..20000] of char end;\nbegin\nend.", {"e.pas[2]Fatal error(19): "}, 1, false},
    {"program x;\ntype r = record a: integer; case integer of 1: (b: array [1..32766] of char) end;\nbegin\nend.", {"e.pas[2]Fatal error(19): "}, 1, false},
    {"program x;\ntype r = record a: array [1..32767] of char; case t: integer of 1: () end;\nbegin\nend.", {"e.pas[2]Fatal error(19): "}, 1, false},
    {"program x;\ntype t = 1.5..2;\nbegin\nend.", {"e.pas[2]Fatal error(29): "}, 1, false},
    // a string's length is an ordinal constant as a bound is, not the number a real leaves behind
    {"program x;\nconst n = 100;\nvar s: string [2.5];\nbegin\nend.", {"e.pas[3]Fatal error(29): "}, 1, false},
    {"program x;\nvar s: string [nil];\nbegin\nend.", {"e.pas[2]Fatal error(29): "}, 1, false},
    {"program x;\ntype t = 'a'..10;\nbegin\nend.", {"e.pas[2]Fatal error(30): "}, 1, false},
    {"program x;\ntype t = 10..1;\nbegin\nend.", {"e.pas[2]Fatal error(31): "}, 1, false},
    {"program x;\ntype r = record case t: char of 1: (a: char) end;\nbegin\nend.", {"e.pas[2]Fatal error(34): "}, 1, false},
    {"program x;\ntype r = record case integer of 2, 1: (a: char); 1: (b: char) end;\nbegin\nend.", {"e.pas[2]Fatal error(35): "}, 1, false},
    // a stop inside a nested variant part, whose enclosing labels wait for its end
    {"program x;\ntype r = record case boolean of true, false: (case integer of 1: (a: char); 1: (b: char)) end;\nbegin\nend.", {"e.pas[2]Fatal error(35): "}, 1, false},
    {"program x;\ntype r = record case boolean of true: (case t: char of 1: ()) end;\nbegin\nend.", {"e.pas[2]Fatal error(34): "}, 1, false},
    {"program x;\ntype r = record a, b: char; a: integer end;\nbegin\nend.", {"e.pas[2]Syntax error(4): ", "(A)"}, 1, true},
    {"program x;\nvar a: integer;\n    b: ^a;\nbegin\nend.", {"e.pas[3]Syntax error(101): type name expected."}, 1, false},
    {"program x;\nvar b: ^node;\nbegin\nend.", {"e.pas[2]Fatal error(3): ", "(NODE)"}, 1, false},
    {"program x;\ntype p = ^q;\nvar v: p;\nbegin\nend.", {"e.pas[3]Fatal error(3): ", "(Q)"}, 1, false},
    // a forward target found at the end of the section, at an outer level, that is no type
    {"program x;\nvar v: integer;\nprocedure q;\ntype p = ^v;\nbegin\nend;\nbegin\nend.", {"e.pas[5]Syntax error(101): type name expected."}, 1, false},
    // variables and routines
    {"program x;\nvar a: integer;\n    a: char;\nbegin\nend.", {"e.pas[3]Syntax error(4): ", "(A)"}, 1, true},
    {"program x;\nprocedure p;\nvar h: huge array [1..10] of char;\nbegin\nend;\nbegin\nend.", {"e.pas[3]Syntax error(57): "}, 1, true},
    // a frame beyond 32767 bytes, by its locals or by the copy of a value parameter
    {"program x;\nprocedure p;\nvar a, b: array [1..20000] of char;\nbegin\nend;\nbegin\nend.", {"e.pas[3]Fatal error(19): "}, 1, false},
    {"program x;\nprocedure p;\nvar a: array [1..32767] of char;\n    i: integer;\nbegin\nend;\nbegin\nend.", {"e.pas[4]Fatal error(19): "}, 1, false},
    {"program x;\ntype t = array [1..30000] of char;\nprocedure p(s: t);\nvar a: array [1..5000] of char;\nbegin\nend;\nbegin\nend.", {"e.pas[6]Fatal error(19): "}, 1, false},
    {"program x;\ntype h = huge array [1..10] of char;\nfunction f: h; forward;\nbegin\nend.", {"e.pas[3]Syntax error(57): "}, 1, true},
    {"program x;\nprocedure p;\nbegin\nend;\nprocedure p;\nbegin\nend;\nbegin\nend.", {"e.pas[5]Fatal error(4): ", "(P)"}, 1, false},
    {"program x;\nvar p: integer;\nprocedure p;\nbegin\nend;\nbegin\nend.", {"e.pas[3]Fatal error(4): ", "(P)"}, 1, false},
    {"program x;\ntype h = huge array [1..2] of char;\nprocedure p(a: h; var b: h);\nbegin\nend;\nbegin\nend.", {"e.pas[3]Syntax error(57): ", errors(1)}, 1, true},
    {"program x;\nprocedure p(a: integer\nbegin\nend;\nbegin\nend.", {"e.pas[3]Syntax error(101): ) expected."}, 1, false},
    {"program x;\nprocedure p\nbegin\nend;\nbegin\nend.", {"e.pas[3]Syntax error(101): ; expected."}, 1, false},
    {"program x;\nprocedure p; inline;\nbegin\nend.", {"e.pas[2]Fatal error(9): "}, 1, false},
    {"program x;\nprocedure p(a: integer); forward;\nprocedure p(b: integer);\nbegin\nend;\nbegin\nend.", {"e.pas[3]Fatal error(36): "}, 1, false},
    {"program x;\nprocedure p(a: integer); forward;\nprocedure p(var a: integer);\nbegin\nend;\nbegin\nend.", {"e.pas[3]Fatal error(36): "}, 1, false},
    {"program x;\nprocedure p(a: integer); forward;\nprocedure p(a: char);\nbegin\nend;\nbegin\nend.", {"e.pas[3]Fatal error(36): "}, 1, false},
    {"program x;\nprocedure p(a, b: integer); forward;\nprocedure p(a: integer);\nbegin\nend;\nbegin\nend.", {"e.pas[3]Fatal error(36): "}, 1, false},
    {"program x;\nprocedure p(a: integer); forward;\nprocedure p(a, b: integer);\nbegin\nend;\nbegin\nend.", {"e.pas[3]Fatal error(36): "}, 1, false},
    // the parameters of a completion are visible in its block, a procedural one too
    {"program x;\nprocedure p(procedure q; a: integer); forward;\nprocedure p;\nvar q: char;\nbegin\nend;\nbegin\nend.", {"e.pas[4]Syntax error(4): ", "(Q)"}, 1, true},
    {"program x;\nprocedure p(procedure q; a: integer); forward;\nprocedure p(procedure q; a: integer);\nvar q: char;\nbegin\nend;\nbegin\nend.", {"e.pas[4]Syntax error(4): ", "(Q)"}, 1, true},
    {"program x;\nprocedure p(procedure q; a: integer); forward;\nprocedure p(procedure q; a: integer);\nvar a: char;\nbegin\nend;\nbegin\nend.", {"e.pas[4]Syntax error(4): ", "(A)"}, 1, true},
    {"program x;\nfunction f: integer; forward;\nfunction f: char;\nbegin\nend;\nbegin\nend.", {"e.pas[3]Fatal error(36): "}, 1, false},
    {"program x;\nprocedure p; forward;\nbegin\nend.", {"e.pas[4]Syntax error(37): ", "(P)"}, 1, true},
    {"program x;\nfunction f(a: integer) integer;\nbegin\nend.", {"e.pas[2]Syntax error(101): "}, 1, false},
    // a literal in place of a unit's name, then declarations up to the end
    // of the file: the literal's text is released with the next one
    {"unit 1.5;\nconst a = 1;\n", {"e.pas[1]Syntax error(101): identifier expected.", "e.pas[2]Fatal error(22): "}, 1, false},
    {"unit 1.5;\nconst a = 2.5;\n", {"e.pas[1]Syntax error(101): identifier expected.", "e.pas[2]Fatal error(22): "}, 1, false},
    {"unit 'abc';\nconst a = 'x';\n", {"e.pas[1]Syntax error(101): identifier expected.", "e.pas[2]Fatal error(22): "}, 1, false},
};

TEST(DeclarationFailures, MessageSeverityPositionAndExitCode) {
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.source);
    testsupport::TempDir dir;
    testsupport::RunResult r = compile(dir, f);
    EXPECT_EQ(r.exitCode, f.exitCode);
    for (const std::string& m : f.messages) EXPECT_NE(r.err.find(m), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(summaryStart) != std::string::npos, f.summary) << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;  // nothing left behind, even by a stop
    if (f.messages.empty()) {
      EXPECT_EQ(r.err, "");
    }
  }
}

// The marker line of a report: the arrow stands under the last character of
// the symbol that was current when the fault was found, one symbol after the
// culprit wherever the culprit had to be read first.
struct Position {
  std::string source;
  int column;           // of the arrow in the marker line
  std::string message;  // the line after the marker starts with it
};

const std::vector<Position> positions = {
    // a duplicate field is inserted after its name has been read
    {"program x;\ntype r = record a, b: char; a: integer end;\nbegin\nend.", 30, "e.pas[2]Syntax error(4): "},
    {"program x;\ntype r = record a: char;\n  case a: char of 'x': () end;\nbegin\nend.", 14, "e.pas[3]Syntax error(4): "},
    {"program x;\nvar a: integer;\n    a: char;\nbegin\nend.", 6, "e.pas[3]Syntax error(4): "},
    {"program x;\nuses x;\nbegin\nend.", 7, "e.pas[2]Fatal error(4): "},
    {"program x;\nprocedure p;\nbegin\nend;\nprocedure p;\nbegin\nend;\nbegin\nend.", 12, "e.pas[5]Fatal error(4): "},
    // a constant name is read before its class is checked
    {"program x;\nconst c = integer;\nbegin\nend.", 18, "e.pas[2]Fatal error(28): "},
    {"program x;\nconst c = y;\nbegin\nend.", 11, "e.pas[2]Fatal error(3): "},
    {"program x;\ntype t = huge integer;\nbegin\nend.", 21, "e.pas[2]Syntax error(56): "},
    {"program x;\ntype t = 1.5..2;\nbegin\nend.", 14, "e.pas[2]Fatal error(29): "},
    {"program x;\ntype t = string [0];\nbegin\nend.", 20, "e.pas[2]Fatal error(19): "},
    {"program x;\ntype r = record case t: char of 1: (a: char) end;\nbegin\nend.", 34, "e.pas[2]Fatal error(34): "},
    {"program x;\ntype r = record case integer of 2: (a: char); 2: (b: char) end;\nbegin\nend.", 58, "e.pas[2]Fatal error(35): "},
    {"program x;\nvar a: integer;\n    b: ^a;\nbegin\nend.", 9, "e.pas[3]Syntax error(101): type name expected."},
    {"program x;\ntype p = ^q;\nvar v: p;\nbegin\nend.", 3, "e.pas[3]Fatal error(3): "},
    {"program x;\nprocedure p; inline;\nbegin\nend.", 19, "e.pas[2]Fatal error(9): "},
    {"program x;\nfunction f: integer; forward;\nfunction f: char;\nbegin\nend;\nbegin\nend.", 17, "e.pas[3]Fatal error(36): "},
    {"unit u;\ninterface\nprocedure p;\nimplementation\nend.", 3, "e.pas[5]Syntax error(37): "},
    {"program x(input output);\nbegin\nend.", 22, "e.pas[1]Syntax error(101): ) expected."},
    {"unit u;\nvar a: integer;\nimplementation\nend.", 3, "e.pas[2]Syntax error(101): interface expected."},
    {"program x;\nconst c := 1;\nbegin\nend.", 10, "e.pas[2]Syntax error(1): "},
    // HUGE components and parameters are reported once their type name is read
    {"program x;\ntype h = huge array [1..2] of char;\n  s = string [2] of h;\nbegin\nend.", 22, "e.pas[3]Syntax error(59): "},
    {"program x;\ntype h = huge array [1..2] of char;\nprocedure p(a: h; var b: h);\nbegin\nend;\nbegin\nend.", 17, "e.pas[3]Syntax error(57): "},
};

TEST(DeclarationFailures, ArrowStandsUnderTheSymbolReportedAt) {
  for (const Position& p : positions) {
    SCOPED_TRACE(p.source);
    testsupport::TempDir dir;
    testsupport::RunResult r = compile(dir, {p.source, {}, 1, false});
    std::string marker = "\r\n" + std::string(p.column - 1, ' ') + "\x81\xaa\r\n" + p.message;
    EXPECT_NE(r.err.find(marker), std::string::npos) << r.err;
  }
}

// A correct completion of a FORWARD routine, with and without its list, and
// FORWARD and EXTERNAL in any letter case, compile without a message.
TEST(DeclarationFailures, ForwardCompletionsAreAccepted) {
  for (const char* source : {
           "program x;\nprocedure p(a: integer; var b: char); Forward;\nprocedure p;\nbegin\nend;\nbegin\nend.",
           "program x;\nprocedure p(a: integer; var b: char); forward;\nprocedure p(a: integer; var b: char);\nbegin\nend;\nbegin\nend.",
           "program x;\nfunction f(a: integer): char; FORWARD;\nfunction f: char;\nbegin\nend;\nbegin\nend.",
           "program x;\nprocedure q(a: integer); external;\nbegin\nend.",
       }) {
    SCOPED_TRACE(source);
    testsupport::TempDir dir;
    testsupport::RunResult r = compile(dir, {source, {}, 0, false});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    // An EXTERNAL routine that is never called is never imported.
    EXPECT_EQ(dir.read("e.asm").find("_Q"), std::string::npos);
  }
}

TEST(DeclarationFailures, MissingInitialisationFileIsFatal) {
  testsupport::TempDir dir;
  dir.copyIn(testsupport::binFile("tolvane"), "tolvane");
  dir.copyIn(testsupport::binFile("tolvane.err"), "tolvane.err");
  dir.write("e.pas", crlf("program x;\nbegin\nend.\n"));
  testsupport::RunResult r = testsupport::runProgram({dir.file("tolvane"), "e"}, "", dir.path());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("Fatal error(55): "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("TOLVANE.INI)"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find(summaryStart), std::string::npos);
}

// Units whose interfaces use the next one nest as files do: 64 below the
// program are read, the one more is fatal error 68 where its name stands.
TEST(DeclarationFailures, UnitsNestAtMost64Deep) {
  for (int units : {64, 65}) {
    SCOPED_TRACE(units);
    Failure f{"program x;\nuses u1;\nbegin\nend.", {}, 0, false};
    for (int i = 1; i <= units; ++i) {
      std::string next = i < units ? "uses u" + std::to_string(i + 1) + ";\n" : "";
      f.files.push_back({"u" + std::to_string(i) + ".pas", "unit u" + std::to_string(i) + ";\ninterface\n" + next +
                                                                 "implementation\nend.\n"});
    }
    testsupport::TempDir dir;
    testsupport::RunResult r = compile(dir, f);
    EXPECT_EQ(r.exitCode, units > 64 ? 1 : 0) << r.err;
    EXPECT_EQ(r.err.find("u64.pas[3]Fatal error(68): include files and units nested too deeply") != std::string::npos,
              units > 64)
        << r.err;
  }
}

// Types nested by recursion (records, arrays, the index lists of arrays,
// the field lists of variants), routines declared in routines and headings
// of procedural parameters stop at the nesting limit with fatal error 66
// at the construct one level too deep, however deep the source goes; at the
// limit they compile. Each source below is nested the given number of levels
// (the type of t is the first, its innermost type the last).
std::string repeated(const std::string& text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

struct Nesting {
  const char* what;
  std::string (*source)(int levels);
  int (*line)(int level);  // where the construct of that level starts
};

const Nesting nestings[] = {
    {"records",
     [](int levels) {
       return "program x;\ntype t =\n" + repeated("record a:\n", levels - 1) + "integer\n" +
              repeated("end\n", levels - 1) + ";\nbegin\nend.";
     },
     [](int level) { return level + 2; }},
    {"arrays",
     [](int levels) { return "program x;\ntype t =\n" + repeated("array [1..1] of\n", levels - 1) + "char;\nbegin\nend."; },
     [](int level) { return level + 2; }},
    {"index list",  // one level per further index, the element type last
     [](int levels) {
       return "program x;\ntype t = array [1..1" + repeated(",\n1..1", levels - 2) + "] of\nchar;\nbegin\nend.";
     },
     [](int level) { return level + 1; }},
    {"variants",  // the record, then one level per nested field list
     [](int levels) {
       return "program x;\ntype t = record case integer of\n" + repeated("1: (case integer of\n", levels - 3) +
              "1: (a:\nchar)" + repeated(")\n", levels - 3) + "end;\nbegin\nend.";
     },
     [](int level) { return level + 1; }},
    {"routines",  // one level per declaration, then the heading or the body of the innermost
     [](int levels) {
       return "program x;\n" + repeated("procedure a;\n", levels - 1) + repeated("begin end;\n", levels - 1) +
              "begin\nend.";
     },
     [](int level) { return level; }},
    {"procedural parameters",  // the declaration, its heading, then one level per heading in it
     [](int levels) {
       return "program x;\nprocedure q(\n" + repeated("procedure p(\n", levels - 2) + "x: integer" +
              repeated(")", levels - 1) + ";\nbegin\nend;\nbegin\nend.";
     },
     [](int level) { return level; }},
};

TEST(DeclarationFailures, NestingBeyondTheLimitIsFatal) {
  const int limit = tolvane::maxNesting;
  for (const Nesting& n : nestings) {
    const std::string tooDeep = "e.pas[" + std::to_string(n.line(limit + 1)) + "]Fatal error(66): ";
    for (int levels : {limit, limit + 1, 50000}) {
      SCOPED_TRACE(std::string(n.what) + " " + std::to_string(levels));
      testsupport::TempDir dir;
      testsupport::RunResult r = compile(dir, {n.source(levels), {}, 0, false});
      std::string head = r.err.substr(0, 2000);
      EXPECT_EQ(r.exitCode, levels > limit ? 1 : 0) << head;
      EXPECT_EQ(r.err.find(tooDeep) != std::string::npos, levels > limit) << head;
      EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << head;
    }
  }
}

}  // namespace
