#include "outside/child_process.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

namespace quorvist {

namespace {

// How long the parent waits for output before it calls the idle handler.
constexpr int kIdleMilliseconds = 50;
constexpr int kPipeSize = 1 << 20;

// SIGINT and SIGQUIT ignored for the lifetime of the object.
class IgnoredInterrupts {
 public:
  IgnoredInterrupts() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &interrupt_);
    sigaction(SIGQUIT, &ignore, &quit_);
  }
  ~IgnoredInterrupts() {
    sigaction(SIGINT, &interrupt_, nullptr);
    sigaction(SIGQUIT, &quit_, nullptr);
  }
  IgnoredInterrupts(const IgnoredInterrupts&) = delete;
  IgnoredInterrupts& operator=(const IgnoredInterrupts&) = delete;

 private:
  struct sigaction interrupt_ {};
  struct sigaction quit_ {};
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
    sigset_t unblocked;
    sigemptyset(&unblocked);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
    posix_spawnattr_setsigmask(&attributes_, &unblocked);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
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
    fcntl(ends[0], F_SETPIPE_SZ, kPipeSize);
    pipeEnds_[static_cast<std::size_t>(target)] = ends[0];
    childEnds_[static_cast<std::size_t>(target)] = ends[1];
    posix_spawn_file_actions_adddup2(&actions_, ends[1], target);
    return true;
  }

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

// Reads what is waiting on the pipe; false once it is closed.
bool drain(int fd, const std::function<void(std::string_view)>& deliver) {
  char buffer[1 << 16];
  const ssize_t got = ::read(fd, buffer, sizeof buffer);
  if (got < 0 && errno == EINTR) return true;
  if (got <= 0) return false;
  if (deliver) deliver(std::string_view(buffer, static_cast<std::size_t>(got)));
  return true;
}

bool childEnded(pid_t pid) {
  int status = 0;
  pid_t done;
  do {
    done = waitpid(pid, &status, WNOHANG);
  } while (done < 0 && errno == EINTR);
  return done != 0;
}

void waitForChild(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

// Passes output on until the child has closed its pipes or has ended
// (a program it left running may hold them open: what is there when the
// child ends is still read).
void pump(pid_t pid, SpawnSetup& setup, const ChildListener& listener) {
  int& output = setup.pipeEnd(1);
  int& errors = setup.pipeEnd(2);
  bool ended = false;
  while (output >= 0 || errors >= 0) {
    std::array<pollfd, 2> watched{{{output, POLLIN, 0}, {errors, POLLIN, 0}}};
    const int ready = poll(watched.data(), watched.size(), ended ? 0 : kIdleMilliseconds);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      if (ended) break;
      if (listener.idle) listener.idle();
      ended = childEnded(pid);
      continue;
    }
    if (watched[0].revents != 0 && !drain(output, listener.output)) {
      ::close(output);
      output = -1;
    }
    if (watched[1].revents != 0 && !drain(errors, listener.errors)) {
      ::close(errors);
      errors = -1;
    }
  }
  if (!ended) waitForChild(pid);
}

}  // namespace

bool runChild(const ChildProgram& program, const ChildListener& listener) {
  IgnoredInterrupts ignored;
  SpawnSetup setup;
  if (!setup.connect(0, program.input) || !setup.connect(1, program.output) ||
      !setup.connect(2, program.errors)) {
    return false;
  }
  pid_t pid = 0;
  if (!setup.spawn(program, pid)) return false;
  pump(pid, setup, listener);
  return true;
}

}  // namespace quorvist
