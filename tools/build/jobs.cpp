#include "jobs.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>

namespace tolvane::build {

namespace {

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Where a job is: its step, the child of that step while it runs, and the
// output that waits for the jobs before it to be shown.
struct Progress {
  std::size_t step = 0;
  pid_t pid = 0;
  int output = -1;
  std::string held;
  bool done = false;
  int code = 0;
};

class JobRunner {
 public:
  JobRunner(std::vector<Job>& jobs, std::size_t width)
      : jobs_(jobs), progress_(jobs.size()), width_(width), failed_(jobs.size()) {}

  int run() {
    for (;;) {
      while (running_.size() < width_ && started_ < failed_) startJob(started_++);
      if (running_.empty()) break;
      relay();
    }
    return shown_ < jobs_.size() ? progress_[shown_].code : 0;
  }

 private:
  // The first job not yet shown whole shows its output at once.
  void show(std::size_t job, std::string_view text) {
    if (job == shown_) writeAll(STDERR_FILENO, text);
    else progress_[job].held += text;
  }

  // Past the jobs that succeeded, to the next one, whose output so far is
  // shown; a job that failed stays the last one shown.
  void advance() {
    while (shown_ < jobs_.size() && progress_[shown_].done && progress_[shown_].code == 0) {
      if (++shown_ < jobs_.size()) writeAll(STDERR_FILENO, std::exchange(progress_[shown_].held, ""));
    }
  }

  void startJob(std::size_t job) {
    if (jobs_[job].starting) jobs_[job].starting();
    startStep(job);
  }

  void startStep(std::size_t job) {
    Progress& p = progress_[job];
    const Step& step = jobs_[job].steps[p.step];
    show(job, step.before);
    StartedChild child = startChild(step.argv, step.directory, true);
    if (child.pid == 0) {
      ChildOutcome outcome;
      outcome.reason = child.reason;
      stepEnded(job, outcome);
      return;
    }
    p.pid = child.pid;
    p.output = child.output;
    running_.push_back(job);
  }

  // The next step, or the end of the job.
  void stepEnded(std::size_t job, const ChildOutcome& outcome) {
    Progress& p = progress_[job];
    std::string after;
    p.code = jobs_[job].steps[p.step].ended(outcome, after);
    show(job, after);
    if (p.code != 0) failed_ = std::min(failed_, job);
    if (p.code == 0 && ++p.step < jobs_[job].steps.size() && job < failed_) return startStep(job);
    p.done = true;
    if (p.code == 0 && p.step == jobs_[job].steps.size() && jobs_[job].succeeded) jobs_[job].succeeded();
    advance();
  }

  // Waits for output of the children that run and passes it on; a child
  // that closed its output has ended.
  void relay() {
    std::vector<pollfd> fds;
    for (std::size_t job : running_) fds.push_back({progress_[job].output, POLLIN, 0});
    if (poll(fds.data(), fds.size(), -1) < 0) return;  // a signal, passed on to the children
    std::vector<std::size_t> ended;
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].revents == 0) continue;
      std::size_t job = running_[i];
      const Step& step = jobs_[job].steps[progress_[job].step];
      ssize_t n = read(fds[i].fd, buffer_, sizeof buffer_);
      if (n > 0) show(job, step.filter->feed(std::string_view(buffer_, static_cast<std::size_t>(n))));
      else if (n == 0 || errno != EINTR) ended.push_back(job);
    }
    for (std::size_t job : ended) {
      Progress& p = progress_[job];
      close(p.output);
      p.output = -1;
      show(job, jobs_[job].steps[p.step].filter->finish());
      std::erase(running_, job);
      stepEnded(job, waitChild(std::exchange(p.pid, 0)));
    }
  }

  std::vector<Job>& jobs_;
  std::vector<Progress> progress_;  // of each job
  std::size_t width_;
  std::vector<std::size_t> running_;  // the jobs whose step runs
  std::size_t started_ = 0;           // the jobs before it have started
  std::size_t shown_ = 0;             // the first job not yet shown whole
  std::size_t failed_;                // the first job known to have failed, or the number of jobs
  char buffer_[65536];
};

}  // namespace

int runJobs(std::vector<Job>& jobs, std::size_t width) { return JobRunner(jobs, width).run(); }

}  // namespace tolvane::build
