#include "console/child_group.h"

#include <errno.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>

#include <atomic>

namespace quorvist {

namespace {

constexpr int kGraceTurns = 60;  // of 50 ms: 3 seconds
constexpr long kTurnNanoseconds = 50'000'000;

std::atomic<pid_t> runningGroup{0};
static_assert(std::atomic<pid_t>::is_always_lock_free, "read from a signal handler");

// True once no process of the group is left; reaps the leader on the way,
// so that it does not linger as a zombie that still counts.
bool groupGone(pid_t group) {
  int status = 0;
  waitpid(group, &status, WNOHANG);
  return kill(-group, 0) != 0 && errno == ESRCH;
}

}  // namespace

void setRunningChildGroup(pid_t group) { runningGroup.store(group); }

pid_t runningChildGroup() { return runningGroup.load(); }

void endRunningChildGroup() {
  const pid_t group = runningGroup.exchange(0);
  if (group <= 0) return;
  const int savedErrno = errno;
  kill(-group, SIGTERM);
  const timespec turn{0, kTurnNanoseconds};
  for (int i = 0; i < kGraceTurns && !groupGone(group); ++i) nanosleep(&turn, nullptr);
  if (!groupGone(group)) {
    kill(-group, SIGKILL);
    int status = 0;
    waitpid(group, &status, 0);
  }
  errno = savedErrno;
}

}  // namespace quorvist
