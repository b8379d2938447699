// Every allocation of a run made to fail in turn. Running out of memory is a
// message, never an abort: every failure, the ones while the program runs
// included, leaves runProgram as std::bad_alloc, which main turns into the
// message.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "process.h"
#include "runner.h"

namespace {

long allocationsLeft = -1;  // the allocations that still succeed; -1: all do
long allocations = 0;       // counted while a failure is armed

void* allocate(std::size_t n, std::size_t alignment) {
  if (allocationsLeft >= 0) {
    ++allocations;
    if (allocationsLeft-- == 0) throw std::bad_alloc();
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

// FILES.COM (files, handles and console output) once without a failure
// and then once with each of the allocations of that run failing: what went
// wrong, for each run that did not end as it must.
struct FailedRuns {
  long total = 0;  // allocations of the whole run
  std::vector<std::string> failures;
};

FailedRuns failEachAllocation() {
  testsupport::TempDir dir;
  dosrun::RunSpec spec;
  spec.program = std::string(RUN_PROGRAMS_DIR) + "/FILES.COM";
  spec.driveC = dir.path();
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
    std::string ended;
    try {
      dosrun::Outcome o = dosrun::runProgram(spec);
      ended = "returned with exit code " + std::to_string(o.exitCode) + ": " + o.message;
    } catch (const std::bad_alloc&) {
    }
    allocationsLeft = -1;
    if (!ended.empty()) runs.failures.push_back("allocation " + std::to_string(k) + ": " + ended);
  }
  return runs;
}

TEST(Allocations, EachFailureLeavesAsBadAlloc) {
  FailedRuns runs = failEachAllocation();
  EXPECT_GT(runs.total, 10);
  EXPECT_EQ(runs.failures, std::vector<std::string>{});
}

}  // namespace
