#include "outside/child_process.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>

#include "console/child_group.h"

namespace quorvist {

namespace {

// How long the parent waits for output before it calls the idle handler.
constexpr int kIdleMilliseconds = 50;
constexpr int kEndingMilliseconds = 1;  // between looks at a child that closed its pipes
constexpr int kPipeSize = 1 << 20;
constexpr std::size_t kReadSize = 1 << 16;
// After an interrupt, the time the child has to end on SIGTERM before it
// gets SIGKILL.
constexpr std::chrono::seconds kInterruptGrace{3};

std::atomic<bool> interruptRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "written from a signal handler");

// Ctrl-C while a child runs asks the child's group to end.
extern "C" void forwardInterrupt(int) {
  interruptRequested.store(true);
  const int savedErrno = errno;
  if (const pid_t group = runningChildGroup(); group > 0) kill(-group, SIGTERM);
  errno = savedErrno;
}

// For the lifetime of the object: SIGINT forwarded to the child's group,
// SIGQUIT ignored, and SIGTTOU ignored, so that the program may still draw
// and take the terminal back while a child's group owns it.
class InterruptForwarding {
 public:
  InterruptForwarding() {
    interruptRequested.store(false);
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = forwardInterrupt;
    sigaction(SIGINT, &action, &interrupt_);
    action.sa_handler = SIG_IGN;
    sigaction(SIGQUIT, &action, &quit_);
    sigaction(SIGTTOU, &action, &terminalOutput_);
  }
  ~InterruptForwarding() {
    sigaction(SIGINT, &interrupt_, nullptr);
    sigaction(SIGQUIT, &quit_, nullptr);
    sigaction(SIGTTOU, &terminalOutput_, nullptr);
  }
  InterruptForwarding(const InterruptForwarding&) = delete;
  InterruptForwarding& operator=(const InterruptForwarding&) = delete;

 private:
  struct sigaction interrupt_ {};
  struct sigaction quit_ {};
  struct sigaction terminalOutput_ {};
};

// True when a child with this input reads the program's terminal and the
// program has it now: the child's group is to be its foreground group.
bool takesTerminal(const ChildStream& input) {
  return input.kind == ChildStream::Kind::inherit && isatty(STDIN_FILENO) != 0 &&
         tcgetpgrp(STDIN_FILENO) == getpgrp();
}

// The terminal back to the program's group when the object goes, after a
// child's group had it (SIGTTOU is ignored meanwhile, so a program in the
// background may do this).
class TerminalReturn {
 public:
  explicit TerminalReturn(bool given) : given_(given) {}
  ~TerminalReturn() {
    if (given_) tcsetpgrp(STDIN_FILENO, getpgrp());
  }
  TerminalReturn(const TerminalReturn&) = delete;
  TerminalReturn& operator=(const TerminalReturn&) = delete;

 private:
  bool given_;
};

// The running child's group, recorded for the lifetime of the object.
class RecordedGroup {
 public:
  explicit RecordedGroup(pid_t group) { setRunningChildGroup(group); }
  ~RecordedGroup() { setRunningChildGroup(0); }
  RecordedGroup(const RecordedGroup&) = delete;
  RecordedGroup& operator=(const RecordedGroup&) = delete;
};

// The spawn's file actions and attributes, and the parent's ends of the
// pipes; everything is released with the object.
class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGTTOU);
    sigset_t unblocked;
    sigemptyset(&unblocked);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
    posix_spawnattr_setsigmask(&attributes_, &unblocked);
    // A group of its own: a signal that ends the program reaches all of
    // it, and what it leaves running is found by the group.
    posix_spawnattr_setpgroup(&attributes_, 0);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
    for (int& fd : pipeEnds_) closeEnd(fd);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // Connects the child's stream `target` (0, 1 or 2); false when no pipe
  // could be made.
  bool connect(int target, const ChildStream& stream) {
    switch (stream.kind) {
      case ChildStream::Kind::inherit:
        return true;
      case ChildStream::Kind::nullDevice:
        posix_spawn_file_actions_addopen(&actions_, target, "/dev/null", target == 0 ? O_RDONLY : O_WRONLY,
                                         0);
        return true;
      case ChildStream::Kind::descriptor:
        posix_spawn_file_actions_adddup2(&actions_, stream.fd, target);
        return true;
      case ChildStream::Kind::asOutput:
        posix_spawn_file_actions_adddup2(&actions_, 1, target);
        return true;
      case ChildStream::Kind::pipe:
        break;
    }
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    // MAME's listing is megabytes: a larger pipe lets it arrive in fewer
    // turns between the two processes. Where the system refuses, the
    // default size serves as well.
    if (stream.large) fcntl(ends[0], F_SETPIPE_SZ, kPipeSize);
    pipeEnds_[static_cast<std::size_t>(target)] = ends[0];
    childEnds_[static_cast<std::size_t>(target)] = ends[1];
    posix_spawn_file_actions_adddup2(&actions_, ends[1], target);
    return true;
  }

  // The child makes its new group the terminal's foreground group before
  // it runs the program, so that it never reads the terminal from the
  // background.
  void giveTerminal() { posix_spawn_file_actions_addtcsetpgrp_np(&actions_, STDIN_FILENO); }

  bool spawn(const ChildProgram& program, pid_t& pid) {
    std::vector<char*> argv;
    for (const std::string& argument : program.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const int failed =
        posix_spawn(&pid, program.executable.c_str(), &actions_, &attributes_, argv.data(), environ);
    for (int& fd : childEnds_) closeEnd(fd);
    return failed == 0;
  }

  int& pipeEnd(int target) { return pipeEnds_[static_cast<std::size_t>(target)]; }

 private:
  static void closeEnd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }

  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
  std::array<int, 3> pipeEnds_{-1, -1, -1};
  std::array<int, 3> childEnds_{-1, -1, -1};
};

// Reads at most `most` bytes of what is waiting on the pipe: the number of
// bytes, 0 once it is closed.
std::size_t drain(int fd, const std::function<void(std::string_view)>& deliver, std::size_t most) {
  char buffer[kReadSize];
  ssize_t got;
  do {
    got = ::read(fd, buffer, std::min(most, sizeof buffer));
  } while (got < 0 && errno == EINTR);
  if (got <= 0) return 0;
  if (deliver) deliver(std::string_view(buffer, static_cast<std::size_t>(got)));
  return static_cast<std::size_t>(got);
}

bool childEnded(pid_t pid) {
  int status = 0;
  pid_t done;
  do {
    done = waitpid(pid, &status, WNOHANG);
  } while (done < 0 && errno == EINTR);
  return done != 0;
}

// After an interrupt: SIGTERM to the child's group (again: the interrupt
// may come before the group is recorded), then SIGKILL once the grace time
// has passed.
class InterruptEscalation {
 public:
  explicit InterruptEscalation(pid_t group) : group_(group) {}
  void check() {
    if (!interruptRequested.load() || killed_) return;
    const auto now = std::chrono::steady_clock::now();
    if (!terminated_) {
      terminated_ = true;
      interruptedAt_ = now;
      kill(-group_, SIGTERM);
    } else if (now - interruptedAt_ >= kInterruptGrace) {
      killed_ = true;
      kill(-group_, SIGKILL);
    }
  }

 private:
  pid_t group_;
  std::chrono::steady_clock::time_point interruptedAt_{};
  bool terminated_ = false;
  bool killed_ = false;
};

// The bytes waiting in the pipe now.
std::size_t waiting(int fd) {
  int bytes = 0;
  return fd >= 0 && ioctl(fd, FIONREAD, &bytes) == 0 && bytes > 0 ? static_cast<std::size_t>(bytes) : 0;
}

// Passes output on until the child has ended, then what its pipes hold at
// that moment: processes it left running may keep them open and go on
// writing, so they get SIGTERM then and nothing more is read. After an
// interrupt the child's group has kInterruptGrace to end on SIGTERM
// before SIGKILL.
void pump(pid_t pid, SpawnSetup& setup, const ChildListener& listener) {
  std::array<int*, 2> pipes{&setup.pipeEnd(1), &setup.pipeEnd(2)};
  std::array<const std::function<void(std::string_view)>*, 2> deliver{&listener.output, &listener.errors};
  InterruptEscalation escalation(pid);
  const bool piped = *pipes[0] >= 0 || *pipes[1] >= 0;
  while (!childEnded(pid)) {
    // Once the child has closed its pipes it is about to end: look again
    // soon rather than an idle period later.
    const bool closed = piped && *pipes[0] < 0 && *pipes[1] < 0;
    std::array<pollfd, 2> watched{{{*pipes[0], POLLIN, 0}, {*pipes[1], POLLIN, 0}}};
    const int ready = poll(watched.data(), watched.size(), closed ? kEndingMilliseconds : kIdleMilliseconds);
    escalation.check();
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      if (listener.idle && !closed) listener.idle();
      continue;
    }
    for (std::size_t i = 0; i < pipes.size(); ++i) {
      if (watched[i].revents != 0 && drain(*pipes[i], *deliver[i], kReadSize) == 0) {
        ::close(*pipes[i]);
        *pipes[i] = -1;
      }
    }
  }
  std::array<std::size_t, 2> left{waiting(*pipes[0]), waiting(*pipes[1])};
  kill(-pid, SIGTERM);
  for (std::size_t i = 0; i < pipes.size(); ++i) {
    while (left[i] > 0) {
      const std::size_t got = drain(*pipes[i], *deliver[i], left[i]);
      if (got == 0) break;
      left[i] -= got;
    }
  }
}

}  // namespace

bool runChild(const ChildProgram& program, const ChildListener& listener) {
  InterruptForwarding forwarding;
  SpawnSetup setup;
  if (!setup.connect(0, program.input) || !setup.connect(1, program.output) ||
      !setup.connect(2, program.errors)) {
    return false;
  }
  const bool terminal = takesTerminal(program.input);
  if (terminal) setup.giveTerminal();
  pid_t pid = 0;
  if (!setup.spawn(program, pid)) return false;
  const RecordedGroup recorded(pid);
  const TerminalReturn terminalReturn(terminal);
  pump(pid, setup, listener);
  return true;
}

}  // namespace quorvist
