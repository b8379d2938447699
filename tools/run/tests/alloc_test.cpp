// Every allocation of a run made to fail in turn. Running out of memory is a
// message, never an abort: a failure while the engine runs must end the run
// from the hook it happened in (no exception may cross the engine's C code),
// and one outside it leaves runProgram as std::bad_alloc, which main turns
// into the same message.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicorn/unicorn.h>

#include "fatal.h"
#include "process.h"
#include "runner.h"

namespace {

long allocationsLeft = -1;  // the allocations that still succeed; -1: all do
long allocations = 0;       // counted while a failure is armed
bool inEngine = false;      // inside uc_emu_start
bool failedInEngine = false;

void* allocate(std::size_t n, std::size_t alignment) {
  if (allocationsLeft >= 0) {
    ++allocations;
    if (allocationsLeft-- == 0) {
      failedInEngine = inEngine;
      throw std::bad_alloc();
    }
  }
  n = (n + alignment - 1) / alignment * alignment;
  if (void* p = std::aligned_alloc(alignment, n == 0 ? alignment : n)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t n) { return allocate(n, alignof(std::max_align_t)); }
void* operator new[](std::size_t n) { return allocate(n, alignof(std::max_align_t)); }
void* operator new(std::size_t n, std::align_val_t a) { return allocate(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return allocate(n, static_cast<std::size_t>(a)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

// The runner's calls of the engine come here first, to know when it runs.
extern "C" uc_err uc_emu_start(uc_engine* uc, std::uint64_t begin, std::uint64_t until, std::uint64_t timeout,
                               std::size_t count) {
  using Start = uc_err (*)(uc_engine*, std::uint64_t, std::uint64_t, std::uint64_t, std::size_t);
  static auto real = reinterpret_cast<Start>(dlsym(RTLD_NEXT, "uc_emu_start"));
  inEngine = true;
  uc_err err = real(uc, begin, until, timeout, count);
  inEngine = false;
  return err;
}

namespace {

// The program's output goes to /dev/null while the runs last.
class Silenced {
 public:
  Silenced() : out_(::dup(1)), err_(::dup(2)) {
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::close(null);
  }
  ~Silenced() {
    ::dup2(out_, 1);
    ::dup2(err_, 2);
    ::close(out_);
    ::close(err_);
  }

 private:
  int out_, err_;
};

// FILES.COM (files, handles and console output) on `core`, once without a
// failure and then once with each of the allocations of that run failing.
struct FailedRuns {
  long total = 0;        // allocations of the whole run
  long inTheEngine = 0;  // failures that happened inside uc_emu_start
  std::vector<std::string> failures;
};

FailedRuns failEachAllocation(dosrun::Core core) {
  testsupport::TempDir dir;
  dosrun::RunSpec spec;
  spec.program = std::string(RUN_PROGRAMS_DIR) + "/FILES.COM";
  spec.driveC = dir.path();
  spec.core = core;
  FailedRuns runs;
  Silenced quiet;
  allocationsLeft = 1L << 40;
  allocations = 0;
  dosrun::Outcome whole = dosrun::runProgram(spec);
  allocationsLeft = -1;
  runs.total = allocations;
  if (whole.exitCode != 0) runs.failures.push_back("the run without failures: " + whole.message);
  for (long k = 0; k < runs.total; ++k) {
    allocationsLeft = k;
    failedInEngine = false;
    std::string ended;
    try {
      dosrun::Outcome o = dosrun::runProgram(spec);
      if (o.exitCode != dosrun::kExitFault || o.message != dosrun::kOutOfMemory) ended = "outcome " + o.message;
      if (!failedInEngine) ended += " (outside the engine, where std::bad_alloc must leave)";
    } catch (const std::bad_alloc&) {
      if (failedInEngine) ended = "std::bad_alloc crossed the engine";
    }
    allocationsLeft = -1;
    runs.inTheEngine += failedInEngine ? 1 : 0;
    if (!ended.empty()) runs.failures.push_back("allocation " + std::to_string(k) + ": " + ended);
  }
  return runs;
}

TEST(Allocations, EachFailureEndsTheRunWithAMessage) {
  FailedRuns runs = failEachAllocation(dosrun::Core::unicorn);
  EXPECT_GT(runs.total, 10);
  EXPECT_GT(runs.inTheEngine, 3) << "of " << runs.total;
  EXPECT_EQ(runs.failures, std::vector<std::string>{});
}

// The own core runs no engine and loads none: every failure, the ones while
// it runs included, leaves runProgram as std::bad_alloc.
TEST(Allocations, EachFailureOnTheOwnCoreLeavesAsBadAlloc) {
  FailedRuns runs = failEachAllocation(dosrun::Core::own);
  EXPECT_GT(runs.total, 10);
  EXPECT_EQ(runs.inTheEngine, 0) << "of " << runs.total;
  EXPECT_EQ(runs.failures, std::vector<std::string>{});
}

}  // namespace
