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

// The signals that stop a build: each is passed on to the children that
// run, and the build ends when they have ended.
constexpr int stopSignals[] = {SIGHUP, SIGINT, SIGTERM};

// The children that run, each in a slot of its own; 0 marks a free slot.
volatile sig_atomic_t childPids[maxChildren] = {};
volatile sig_atomic_t received = 0;

extern "C" void passOn(int sig) {
  received = sig;
  for (volatile sig_atomic_t& pid : childPids) {
    if (pid > 0) kill(static_cast<pid_t>(pid), sig);
  }
}

// Enters or clears a child's slot; the stop signals are held meanwhile.
void enter(pid_t pid) {
  for (volatile sig_atomic_t& slot : childPids) {
    if (slot == 0) {
      slot = pid;
      return;
    }
  }
}

void clear(pid_t pid) {
  for (volatile sig_atomic_t& slot : childPids) {
    if (slot == pid) slot = 0;
  }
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

// The list of what posix_spawn does in the child before it starts the
// program: the working directory and, piped, both output streams into the
// pipe.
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

StartedChild startChild(const std::vector<std::string>& argv, const std::string& directory, bool piped) {
  StartedChild child;
  installHandlers();
  FileActions actions;
  int pipeFds[2] = {-1, -1};
  if (piped) {
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
      child.reason = std::strerror(errno);
      return child;
    }
    posix_spawn_file_actions_adddup2(actions.get(), pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(actions.get(), pipeFds[1], STDERR_FILENO);
  }
  if (!directory.empty()) posix_spawn_file_actions_addchdir_np(actions.get(), directory.c_str());
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  {
    HeldSignals held;
    pid_t pid = 0;
    if (received != 0) {
      child.reason = "stopped by signal " + std::to_string(received);
    } else if (int failed = posix_spawn(&pid, args[0], actions.get(), SpawnAttributes(held.old()).get(),
                                        args.data(), environ)) {
      child.reason = std::strerror(failed);
    } else {
      child.pid = pid;
      enter(pid);
    }
  }
  if (piped) {
    close(pipeFds[1]);
    if (child.pid != 0) child.output = pipeFds[0];
    else close(pipeFds[0]);
  }
  return child;
}

ChildOutcome waitChild(pid_t pid) {
  ChildOutcome outcome;
  outcome.started = true;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  {
    HeldSignals held;
    clear(pid);
  }
  if (WIFSIGNALED(status)) {
    outcome.signal = WTERMSIG(status);
    outcome.exitCode = 128 + outcome.signal;
  } else {
    outcome.exitCode = WEXITSTATUS(status);
  }
  return outcome;
}

ChildOutcome runChild(const std::vector<std::string>& argv, const std::string& directory) {
  StartedChild child = startChild(argv, directory, false);
  if (child.pid == 0) {
    ChildOutcome outcome;
    outcome.reason = child.reason;
    return outcome;
  }
  return waitChild(child.pid);
}

}  // namespace tolvane::build
