// The real functions of the library against the host's C library: a
// program (tests/data/stdlib/realbits.pas) reads a function letter and an
// argument's bit pattern per line and writes the result's bit pattern; each
// result must be within one unit in the last place of what libm computes
// for the same double. Invalid arguments must stop the program with the
// run-time error report and their code.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "process.h"

namespace {

using testsupport::binFile;
using testsupport::runProgram;
using testsupport::TempDir;

struct Function {
  char letter;
  const char* name;
  std::function<double(double)> libm;
  std::function<bool(double)> valid;
};

bool finite(double x) { return std::isfinite(x); }
bool inIntegerRange(double r) { return r >= -32768.0 && r <= 32767.0; }

const std::vector<Function>& functions() {
  static const std::vector<Function> table{
      {'Q', "sqrt", [](double x) { return std::sqrt(x); }, [](double x) { return !(x < 0); }},
      {'S', "sin", [](double x) { return std::sin(x); }, [](double x) { return std::fabs(x) < 0x1p32; }},
      {'C', "cos", [](double x) { return std::cos(x); }, [](double x) { return std::fabs(x) < 0x1p32; }},
      {'A', "arctan", [](double x) { return std::atan(x); }, [](double) { return true; }},
      {'E', "exp", [](double x) { return std::exp(x); }, [](double x) { return std::isfinite(std::exp(x)); }},
      {'L', "ln", [](double x) { return std::log(x); }, [](double x) { return x > 0; }},
      {'P', "sqr", [](double x) { return x * x; }, [](double x) { return std::isfinite(x * x) || !finite(x); }},
      {'I', "int", [](double x) { return std::trunc(x); }, [](double) { return true; }},
      {'F', "frac", [](double x) { return x - std::trunc(x); }, finite},
      {'T', "trunc", [](double x) { return std::trunc(x); }, [](double x) { return inIntegerRange(std::trunc(x)); }},
      {'R', "round", [](double x) { return std::round(x); }, [](double x) { return inIntegerRange(std::round(x)); }},
  };
  return table;
}

// The arguments: zeros, tiny and huge numbers of both signs, ordinary
// values, multiples of pi/2 up to 1e6 and their neighbours, the edges of
// the integer range for trunc and round, and a seeded random sample.
std::vector<double> arguments() {
  std::vector<double> v{0.0, 5e-324, 2.2250738585072014e-308, 1e-300, 1e-20, 1e-10, 1e-5, 0.1, 0.25, 0.5,
                        0.7, 1.0, 1.5, 2.0, 2.5, 3.0, 10.0, 100.0, 12345.678, 700.0, 709.78, 709.79,
                        -745.0, -1000.0, 1e10, 1e300, 1.7976931348623157e308, 32767.5, 32768.0, 32767.49999999,
                        32768.5, 32767.0, 1e6, 4294967295.0,
                        std::numeric_limits<double>::infinity()};
  for (long k : {1L, 2L, 3L, 4L, 5L, 6L, 7L, 8L, 10L, 31L, 100L, 1000L, 10000L, 100000L, 355L, 636619L, 636620L}) {
    double x = static_cast<double>(k) * (M_PI / 2);
    v.push_back(x);
    v.push_back(std::nextafter(x, 0.0));
    v.push_back(std::nextafter(x, HUGE_VAL));
  }
  // And a fixed pseudo-random sample: ordinary sizes, up to 1e6, and all
  // binades.
  std::mt19937_64 random(2027);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> binade(-1070, 1020);
  for (int k = 0; k < 100; ++k) {
    v.push_back(4 * unit(random));
    v.push_back(1e6 * unit(random));
    v.push_back(std::ldexp(unit(random), binade(random)));
  }
  std::vector<double> both;
  for (double x : v) {
    both.push_back(x);
    both.push_back(-x);
  }
  return both;
}

std::string hex(double x) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(x)));
  return text;
}

// The distance in units of the last place, through the order of the bits.
std::int64_t ulps(double a, double b) {
  auto ordered = [](double x) {
    auto i = std::bit_cast<std::int64_t>(x);
    return i < 0 ? std::numeric_limits<std::int64_t>::min() - i : i;
  };
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : INT64_MAX;
  std::int64_t d = ordered(a) - ordered(b);
  return d < 0 ? -d : d;
}

class RealFunctions : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    dir_->copyIn(testsupport::sourceFile("tests/data/stdlib/realbits.pas"), "realbits.pas");
    built_ = runProgram({binFile("tolvane-build"), "--no-lines", "realbits.pas"}, "", dir_->path());
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static testsupport::RunResult run(const std::string& input) {
    return runProgram({binFile("tolvane-run"), "--max-seconds=20", "realbits.exe"}, input, dir_->path());
  }
  static TempDir* dir_;
  static testsupport::RunResult built_;
};

TempDir* RealFunctions::dir_ = nullptr;
testsupport::RunResult RealFunctions::built_;

struct Case {
  const Function* f;
  double x;
};

// Every valid pair of function and argument, and the program's input for them.
std::vector<Case> validCases(std::string* input) {
  std::vector<Case> cases;
  for (const Function& f : functions()) {
    for (double x : arguments()) {
      if (!f.valid(x)) continue;
      cases.push_back({&f, x});
      *input += std::string(1, f.letter) + hex(x) + "\r\n";
    }
  }
  return cases;
}

// Each result of `out` within `bound` ulps of libm's; prints the largest
// difference of each function and how many results differ.
void compareWithLibm(const std::vector<Case>& cases, const std::string& out, std::int64_t bound) {
  std::istringstream lines(out);
  std::map<std::string, std::int64_t> worst;
  std::map<std::string, int> off, total;
  for (const Case& c : cases) {
    std::string line;
    ASSERT_TRUE(std::getline(lines, line)) << "no result for " << c.f->name << "(" << c.x << ")";
    if (!line.empty() && line.back() == '\r') line.pop_back();
    double got = std::bit_cast<double>(static_cast<std::uint64_t>(std::stoull(line, nullptr, 16)));
    double want = c.f->libm(c.x);
    std::int64_t d = ulps(got, want);
    worst[c.f->name] = std::max(worst[c.f->name], d);
    off[c.f->name] += d != 0;
    ++total[c.f->name];
    EXPECT_LE(d, bound) << c.f->name << "(" << hex(c.x) << " = " << c.x << ") gives " << line << " (" << got
                        << "), libm " << hex(want) << " (" << want << ")";
  }
  for (const auto& [name, d] : worst)
    std::printf("largest difference of %s: %lld ulp (%d of %d results differ)\n", name.c_str(),
                static_cast<long long>(d), off[name], total[name]);
}

TEST_F(RealFunctions, AgreeWithLibmWithinOneUlp) {
  ASSERT_EQ(built_.exitCode, 0) << built_.err;
  std::string input;
  std::vector<Case> cases = validCases(&input);
  testsupport::RunResult r = run(input);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  compareWithLibm(cases, r.out, 1);
}

// DOSBox's 8087 keeps only double precision, so the bound is wider there; it
// still catches a reduction or scaling that needs more (differences of
// millions of ulps, or an infinity).
TEST_F(RealFunctions, AgreeWithLibmUnderDosbox) {
  ASSERT_EQ(built_.exitCode, 0) << built_.err;
  std::string dosbox = testsupport::findOnPath("dosbox");
  if (dosbox.empty()) GTEST_SKIP() << "no dosbox executable on PATH";
  std::string input;
  std::vector<Case> cases = validCases(&input);
  TempDir dos;
  dos.copyIn(dir_->file("realbits.exe"), "REALBITS.EXE");
  dos.write("IN.TXT", input);
  testsupport::RunResult box = testsupport::runDosbox(dosbox, dos, "REALBITS < IN.TXT > OUT.TXT\n");
  ASSERT_EQ(box.exitCode, 0) << box.err;
  compareWithLibm(cases, dos.read("OUT.TXT"), 3);
}

struct InvalidCase {
  char letter;
  double x;
  int code;
};

const std::vector<InvalidCase>& invalidCases() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  static const std::vector<InvalidCase> table{
      {'Q', -1.0, 207},     {'Q', -5e-324, 207}, {'L', 0.0, 207},        {'L', -0.0, 207},
      {'L', -2.0, 207},     {'T', 32768.0, 207}, {'T', -32769.0, 207},   {'R', 32767.5, 207},
      {'R', -32768.5, 207}, {'T', HUGE_VAL, 207}, {'R', nan, 207},       {'S', 0x1p32, 207},
      {'C', -1e300, 207},   {'S', HUGE_VAL, 207}, {'F', -HUGE_VAL, 207}, {'E', 709.79, 205},
      {'E', 1e300, 205},    {'P', 1e300, 205},   {'A', nan, 207},
  };
  return table;
}

// A valid line first, so that the report comes after output.
std::string invalidInput(const InvalidCase& c) { return "Q4010000000000000\r\n" + std::string(1, c.letter) + hex(c.x) + "\r\n"; }

TEST_F(RealFunctions, InvalidArgumentsStopWithTheirCode) {
  ASSERT_EQ(built_.exitCode, 0) << built_.err;
  for (const InvalidCase& c : invalidCases()) {
    testsupport::RunResult r = run(invalidInput(c));
    std::string what = std::string(1, c.letter) + " " + hex(c.x);
    EXPECT_EQ(r.exitCode, c.code) << what;
    EXPECT_EQ(r.out, "4000000000000000\r\n") << what;
    EXPECT_TRUE(std::regex_match(r.err, std::regex("Run time error " + std::to_string(c.code) +
                                                   " at [0-9A-F]{4}:[0-9A-F]{4}\r\n")))
        << what << ": " << r.err;
  }
}

// The same cases in one DOSBox session: RECORD.COM of the toolchain tests
// writes each exit code into CODEn.TXT (the report goes to DOSBox's screen).
TEST_F(RealFunctions, InvalidArgumentsStopUnderDosbox) {
  ASSERT_EQ(built_.exitCode, 0) << built_.err;
  std::string dosbox = testsupport::findOnPath("dosbox");
  std::string record = std::string(TOLVANE_TEST_BIN_DIR) + "/../tools/tests/programs/RECORD.COM";
  if (dosbox.empty() || !std::filesystem::exists(record)) GTEST_SKIP() << "no dosbox or RECORD.COM";
  TempDir dos;
  dos.copyIn(dir_->file("realbits.exe"), "REALBITS.EXE");
  dos.copyIn(record, "RECORD.COM");
  std::string commands;
  const std::vector<InvalidCase>& cases = invalidCases();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    std::string n = std::to_string(i);
    dos.write("IN" + n + ".TXT", invalidInput(cases[i]));
    commands += "RECORD CODE" + n + ".TXT REALBITS.EXE < IN" + n + ".TXT > OUT" + n + ".TXT\n";
  }
  testsupport::RunResult box = testsupport::runDosbox(dosbox, dos, commands);
  ASSERT_EQ(box.exitCode, 0) << box.err;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    std::string n = std::to_string(i), what = std::string(1, cases[i].letter) + " " + hex(cases[i].x);
    EXPECT_EQ(dos.read("CODE" + n + ".TXT"), std::to_string(cases[i].code) + "\r\n") << what;
    EXPECT_EQ(dos.read("OUT" + n + ".TXT"), "4000000000000000\r\n") << what;
  }
}

}  // namespace
