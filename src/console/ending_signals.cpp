#include "console/ending_signals.h"

#include <errno.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <exception>

namespace quorvist {

namespace {

constexpr int kGraceTurns = 60;  // of 50 ms: 3 seconds
constexpr long kTurnNanoseconds = 50'000'000;

// What the handlers share with the program.
std::atomic<pid_t> runningGroup{0};
static_assert(std::atomic<pid_t>::is_always_lock_free, "read from a signal handler");
std::atomic<bool> childInterrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "written from a signal handler");
volatile std::sig_atomic_t recordedSignal = 0;
volatile std::sig_atomic_t terminalHandedOver = 0;
void (*restoreTerminalHook)() = nullptr;

// True once no process of the group is left; reaps the leader on the way,
// so that it does not linger as a zombie that still counts.
bool groupGone(pid_t group) {
  int status = 0;
  waitpid(group, &status, WNOHANG);
  return kill(-group, 0) != 0 && errno == ESRCH;
}

extern "C" void recordEndingSignal(int signal) {
  if (signal == SIGINT && terminalHandedOver != 0) return;
  recordedSignal = signal;
  const int savedErrno = errno;
  if (const pid_t group = runningGroup.load(); signal != SIGINT && group > 0) {
    childInterrupted.store(true);
    kill(-group, SIGTERM);
  }
  errno = savedErrno;
}

extern "C" void restoreTerminalAndDie(int signal) {
  endRunningChildGroup();
  if (restoreTerminalHook != nullptr) restoreTerminalHook();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Ctrl-C while a child runs asks the child's group to end.
extern "C" void forwardInterrupt(int) {
  childInterrupted.store(true);
  const int savedErrno = errno;
  if (const pid_t group = runningGroup.load(); group > 0) kill(-group, SIGTERM);
  errno = savedErrno;
}

// Ctrl-Z reaching the program while a child runs (the program holds the
// terminal): the child's group is stopped as the terminal would stop it;
// the program follows once it sees the child stopped.
extern "C" void forwardStop(int) {
  const int savedErrno = errno;
  if (const pid_t group = runningGroup.load(); group > 0) kill(-group, SIGTSTP);
  errno = savedErrno;
}

// Stops the program as the default action of SIGTSTP does, and returns
// once it is continued. Where its group is orphaned, the system ignores
// the stop and this returns at once.
void stopProgram(const struct sigaction& handler) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(SIGTSTP, &byDefault, nullptr);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigset_t before;
  sigprocmask(SIG_UNBLOCK, &stop, &before);
  kill(getpid(), SIGTSTP);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  sigaction(SIGTSTP, &handler, nullptr);
}

// The signals handled while the front end owns the terminal: those that
// end the program through its shutdown, and those that kill it at once.
constexpr std::array<int, 3> kEndingSignals = {SIGINT, SIGTERM, SIGHUP};
constexpr std::array<int, 2> kFatalSignals = {SIGQUIT, SIGABRT};
std::array<struct sigaction, kEndingSignals.size() + kFatalSignals.size()> previousActions;

void catchSignal(std::size_t slot, int signal, void (*handler)(int)) {
  sigaction(signal, nullptr, &previousActions[slot]);
  if (previousActions[slot].sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  // An ending signal interrupts a blocked call, so a read or wait that
  // would never return cannot keep the program from ending; the signal is
  // acted on at the next poll. The others restart what they interrupted.
  action.sa_flags = handler == recordEndingSignal ? 0 : SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

void catchEndingSignals(void (*restoreTerminal)()) {
  restoreTerminalHook = restoreTerminal;
  recordedSignal = 0;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    catchSignal(i, kEndingSignals[i], recordEndingSignal);
  }
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    catchSignal(kEndingSignals.size() + i, kFatalSignals[i], restoreTerminalAndDie);
  }
}

void releaseEndingSignals() {
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    sigaction(kEndingSignals[i], &previousActions[i], nullptr);
  }
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    sigaction(kFatalSignals[i], &previousActions[kEndingSignals.size() + i], nullptr);
  }
}

int pendingEndingSignal() { return recordedSignal; }

void clearPendingEndingSignal() { recordedSignal = 0; }

void setTerminalHandedOver(bool handedOver) { terminalHandedOver = handedOver ? 1 : 0; }

ChildSignals::ChildSignals() : exceptions_(std::uncaught_exceptions()) {
  childInterrupted.store(false);
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = forwardInterrupt;
  sigaction(SIGINT, &action, &interrupt_);
  action.sa_handler = SIG_IGN;
  sigaction(SIGQUIT, &action, &quit_);
  sigaction(SIGTTOU, &action, &terminalOutput_);
  sigaction(SIGTSTP, nullptr, &stop_);
  if (stop_.sa_handler != SIG_IGN) {
    action.sa_handler = forwardStop;
    sigaction(SIGTSTP, &action, nullptr);
  }
}

ChildSignals::~ChildSignals() {
  // Back to the program's group while SIGTTOU is still ignored: the
  // program may be in the background for the terminal now.
  if (lent_) tcsetpgrp(STDIN_FILENO, getpgrp());
  if (group_ > 0 && std::uncaught_exceptions() > exceptions_) {
    endRunningChildGroup();
  } else {
    runningGroup.store(0);
  }
  sigaction(SIGINT, &interrupt_, nullptr);
  sigaction(SIGQUIT, &quit_, nullptr);
  sigaction(SIGTSTP, &stop_, nullptr);
  sigaction(SIGTTOU, &terminalOutput_, nullptr);
}

void ChildSignals::started(pid_t group, bool mayLendTerminal) {
  group_ = group;
  mayLend_ = mayLendTerminal;
  runningGroup.store(group);
}

bool ChildSignals::interruptRequested() const { return childInterrupted.load(); }

void ChildSignals::lendTerminal() {
  if (!lent_) {
    tcgetattr(STDIN_FILENO, &programModes_);
    lent_ = tcsetpgrp(STDIN_FILENO, group_) == 0;
  }
  kill(-group_, SIGCONT);
}

void ChildSignals::stopWithChild() {
  if (stop_.sa_handler == SIG_IGN) return;
  const bool hadTerminal = lent_;
  if (lent_) {
    tcgetattr(STDIN_FILENO, &childModes_);
    tcsetpgrp(STDIN_FILENO, getpgrp());
    tcsetattr(STDIN_FILENO, TCSADRAIN, &programModes_);
    lent_ = false;
  }
  struct sigaction current {};
  sigaction(SIGTSTP, nullptr, &current);
  if (terminalHandedOver == 0 && stop_.sa_handler != SIG_DFL && (stop_.sa_flags & SA_SIGINFO) == 0) {
    // The front end's screen is up: its own handler puts the terminal
    // back, stops the program and draws the screen again once continued.
    stop_.sa_handler(SIGTSTP);
    sigaction(SIGTSTP, &current, nullptr);
  } else {
    stopProgram(current);
  }
  // Continued: the child gets the terminal again only where the program
  // has it (continued by `fg`); continued by `bg`, the child is stopped
  // again once it touches the terminal, and the program with it.
  if (hadTerminal && programHasTerminal()) {
    tcsetattr(STDIN_FILENO, TCSADRAIN, &childModes_);
    lent_ = tcsetpgrp(STDIN_FILENO, group_) == 0;
  }
  kill(-group_, SIGCONT);
}

void ChildSignals::endForTerminal() {
  endedForTerminal_ = true;
  childInterrupted.store(true);
  kill(-group_, SIGKILL);
}

bool programHasTerminal() { return isatty(STDIN_FILENO) != 0 && tcgetpgrp(STDIN_FILENO) == getpgrp(); }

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
