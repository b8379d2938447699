// The compilations and assemblies of a build, run up to a number of them
// at a time, their output shown as if they had run one after another.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "child.h"

namespace tolvane::build {

// A tool run with its standard output and standard error through a filter.
struct Step {
  std::string before;  // shown before the step's output: its command line under -v
  std::vector<std::string> argv;
  std::string directory;  // "": ours
  std::shared_ptr<OutputFilter> filter;
  // The step's exit code (0: the job goes on) from its outcome, with what
  // to show after its output added to `after`.
  std::function<int(const ChildOutcome& outcome, std::string& after)> ended;
};

// The steps of one module, each after the one before succeeded.
struct Job {
  std::vector<Step> steps;
  std::function<void()> starting;   // before its first step
  std::function<void()> succeeded;  // after its last step succeeded
};

// Runs the jobs in their order, up to `width` at a time. Each job's output
// is shown whole, in the order of the jobs, on standard error: the first
// job's not yet shown as it comes, each other's when every job before it
// has been shown. After a job failed, no job starts and those after it
// start no further step, while those before it run to their end; after a
// stop signal nothing starts. The exit code of the first job that failed,
// in their order, or 0; nothing of the jobs after it is shown.
int runJobs(std::vector<Job>& jobs, std::size_t width);

}  // namespace tolvane::build
