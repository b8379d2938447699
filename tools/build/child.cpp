#include "child.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace tolvane::build {

namespace {

// The signals that stop a build: each is passed on to the child that runs,
// and the build ends when that child has ended.
constexpr int stopSignals[] = {SIGHUP, SIGINT, SIGTERM};

volatile sig_atomic_t childPid = 0;
volatile sig_atomic_t received = 0;

extern "C" void passOn(int sig) {
  received = sig;
  if (childPid > 0) kill(static_cast<pid_t>(childPid), sig);
}

void installHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action {};
  action.sa_handler = passOn;
  sigemptyset(&action.sa_mask);
  for (int sig : stopSignals) sigaction(sig, &action, nullptr);
}

sigset_t stopSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : stopSignals) sigaddset(&set, sig);
  return set;
}

// The stop signals held back from the spawn until the child's id is known,
// so that none arrives in between and is lost for the child.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t set = stopSet();
    pthread_sigmask(SIG_BLOCK, &set, &old_);
  }
  ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;
  const sigset_t& old() const { return old_; }

 private:
  sigset_t old_;
};

// The child starts with the default action for the stop signals and the
// signal mask that we had before they were held.
class SpawnAttributes {
 public:
  explicit SpawnAttributes(const sigset_t& mask) {
    posix_spawnattr_init(&attr_);
    sigset_t defaults = stopSet();
    posix_spawnattr_setsigdefault(&attr_, &defaults);
    posix_spawnattr_setsigmask(&attr_, &mask);
    posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attr_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  const posix_spawnattr_t* get() const { return &attr_; }

 private:
  posix_spawnattr_t attr_;
};

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Copies the pipe through the filter to standard error until the child
// closes it.
void relay(int fd, OutputFilter& filter) {
  char buffer[8192];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    writeAll(STDERR_FILENO, filter.feed(std::string_view(buffer, static_cast<std::size_t>(n))));
  }
}

// The list of what posix_spawn does in the child before it starts the
// program: the working directory and, with a filter, both output streams
// into the pipe.
class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&actions_); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

}  // namespace

int stopSignal() { return received; }

void endLikeTheSignal() {
  int sig = received;
  if (sig == 0) return;
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
}

ChildOutcome runChild(const std::vector<std::string>& argv, const std::string& directory,
                      OutputFilter* filter) {
  ChildOutcome outcome;
  installHandlers();
  if (received != 0) {
    outcome.reason = "stopped by signal " + std::to_string(received);
    return outcome;
  }
  FileActions actions;
  int pipeFds[2] = {-1, -1};
  if (filter != nullptr) {
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
      outcome.reason = std::strerror(errno);
      return outcome;
    }
    posix_spawn_file_actions_adddup2(actions.get(), pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(actions.get(), pipeFds[1], STDERR_FILENO);
  }
  if (!directory.empty()) posix_spawn_file_actions_addchdir_np(actions.get(), directory.c_str());
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int failed = 0;
  {
    HeldSignals held;
    SpawnAttributes attributes(held.old());
    failed = posix_spawn(&pid, args[0], actions.get(), attributes.get(), args.data(), environ);
    if (failed == 0) childPid = pid;
  }
  if (filter != nullptr) close(pipeFds[1]);
  if (failed != 0) {
    if (filter != nullptr) close(pipeFds[0]);
    outcome.reason = std::strerror(failed);
    return outcome;
  }
  outcome.started = true;
  if (filter != nullptr) {
    relay(pipeFds[0], *filter);
    close(pipeFds[0]);
    writeAll(STDERR_FILENO, filter->finish());
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  childPid = 0;
  if (WIFSIGNALED(status)) {
    outcome.signal = WTERMSIG(status);
    outcome.exitCode = 128 + outcome.signal;
  } else {
    outcome.exitCode = WEXITSTATUS(status);
  }
  return outcome;
}

}  // namespace tolvane::build
