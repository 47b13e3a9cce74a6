/*
 * Runs a program and collects its standard output through a pipe, under one deadline and a size
 * limit. The child is spawned in a process group of its own, the parent reads until the pipe ends,
 * and reap then collects the child. Going over a limit kills the group and gives up the output
 * read so far. The exit status is not examined, so output from a program that reports failure is
 * still returned.
 */
#include "setup/captured_output.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace quorvist {

namespace {

using Clock = std::chrono::steady_clock;

// The spawn's file actions and attributes, released on every way out.
struct SpawnPlan {
  posix_spawn_file_actions_t actions{};
  posix_spawnattr_t attributes{};
  SpawnPlan() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~SpawnPlan() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  // A copy would have its destructor release the same actions and attributes twice.
  SpawnPlan(const SpawnPlan&) = delete;
  SpawnPlan& operator=(const SpawnPlan&) = delete;
};

// Waits for the child until the deadline, then kills its group; true when
// it ended by itself.
bool reap(pid_t pid, Clock::time_point deadline) {
  int status = 0;
  while (Clock::now() < deadline) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return true;
    // With no child left to wait for, there is nothing to kill.
    if (done < 0 && errno != EINTR) return false;
    poll(nullptr, 0, 10);
  }
  // A negative number addresses the group, whose id is the child's pid.
  kill(-pid, SIGKILL);
  // Collects the killed child, so that no zombie stays behind.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return false;
}

}  // namespace

std::optional<std::string> capturedOutput(const std::string& executable,
                                          const std::vector<std::string>& arguments, std::size_t cap,
                                          std::chrono::milliseconds timeout) {
  int ends[2];
  // The flag keeps both pipe ends out of the started program; the copy that dup2 makes as
  // descriptor 1 does not carry it.
  if (pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  SpawnPlan plan;
  posix_spawn_file_actions_addopen(&plan.actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&plan.actions, ends[1], 1);
  posix_spawn_file_actions_addopen(&plan.actions, 2, "/dev/null", O_WRONLY, 0);
  // Its own process group, so a kill reaches whatever it started too.
  posix_spawnattr_setflags(&plan.attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&plan.attributes, 0);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // The result is the error number itself, not -1 with errno. The parent's write end is closed
  // right after, since read would otherwise never see the end of the output.
  const int spawned =
      posix_spawn(&pid, executable.c_str(), &plan.actions, &plan.attributes, argv.data(), environ);
  ::close(ends[1]);
  if (spawned != 0) {
    ::close(ends[0]);
    return std::nullopt;
  }
  std::string output;
  bool failed = false;
  const Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    // Worked out anew on each pass, so output that trickles in cannot stretch the timeout.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      failed = true;
      break;
    }
    pollfd watched{ends[0], POLLIN, 0};
    const int ready = poll(&watched, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    char buffer[1 << 14];
    const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // The end comes once all write ends are closed, including those inherited by processes the
    // child started.
    if (got <= 0) break;
    output.append(buffer, static_cast<std::size_t>(got));
    // Exactly cap bytes still pass; one more fails.
    if (output.size() > cap) {
      failed = true;
      break;
    }
  }
  ::close(ends[0]);
  if (failed) kill(-pid, SIGKILL);
  // A child may close its output and run on, so it gets the rest of the time. After a failure the
  // deadline is already now, and reap goes straight to its kill and blocking wait.
  const bool ended = reap(pid, failed ? Clock::now() : deadline);
  if (failed || !ended) return std::nullopt;
  return output;
}

}  // namespace quorvist
