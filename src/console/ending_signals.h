#pragma once

#include <signal.h>
#include <sys/types.h>
#include <termios.h>

namespace quorvist {

/// The one owner of the signals that end the program (SIGINT, SIGTERM,
/// SIGHUP, SIGQUIT, SIGABRT), of SIGTTOU, and of the terminal's foreground
/// process group. The front end and the child runner both ask it; nothing
/// else installs a handler for these signals or moves the terminal.

/// While the front end owns the terminal, from `catchEndingSignals()` to
/// `releaseEndingSignals()`: SIGINT, SIGTERM and SIGHUP are only recorded
/// (the front end acts on them at its next poll), and any but SIGINT ends
/// the running child's group at once, so that the wait for it returns;
/// SIGQUIT and SIGABRT end the running child's group, call
/// `restoreTerminal` (async-signal-safe) and kill the program by the
/// signal. The previous handlers are kept; a signal the caller ignores
/// (nohup) stays ignored. Calls under way go on (SA_RESTART).
void catchEndingSignals(void (*restoreTerminal)());
void releaseEndingSignals();

/// The ending signal recorded and not yet acted on; 0 for none.
int pendingEndingSignal();
void clearPendingEndingSignal();

/// While an outside program has the terminal, Ctrl-C is for that program:
/// it is not recorded.
void setTerminalHandedOver(bool handedOver);

/// The signals while one outside program runs, for the lifetime of the
/// object: SIGINT (Ctrl-C reaching the program) asks the child's group to
/// end with SIGTERM, SIGQUIT is ignored, and SIGTTOU too, so that the
/// program may still draw and take the terminal back while the child's
/// group has it. The group is recorded once started, so that the
/// program's end by a signal takes it along; left by an exception, the
/// object ends the group, so that no child outlives the program.
///
/// The terminal is lent to the child's group only once the child touches
/// it (it is stopped for that from the background), as a shell brings a
/// stopped job to the foreground. Until then the program keeps it, so that
/// Ctrl-C reaches the program (which ends the child) even when the child
/// ignores SIGINT, as MAME without a display does. It comes back to the
/// program's group when the object goes.
class ChildSignals {
 public:
  ChildSignals();
  ~ChildSignals();
  ChildSignals(const ChildSignals&) = delete;
  ChildSignals& operator=(const ChildSignals&) = delete;

  /// The child started as the leader of `group`; `mayLendTerminal` when
  /// it reads the program's terminal, which the program has now.
  void started(pid_t group, bool mayLendTerminal);
  /// True once Ctrl-C or a signal that ends the program asked the child's
  /// group to end.
  bool interruptRequested() const;
  /// True when a stop of the child is to be seen: the terminal can be lent.
  bool watchesStops() const { return mayLend_; }
  /// The child's group was stopped (for reading the terminal or setting
  /// its modes from the background): it gets the terminal and goes on.
  void lendTerminal();
  /// The child's group was stopped as a job is (Ctrl-Z, SIGSTOP, or for
  /// the terminal while the program is in the background): the program
  /// takes back the terminal and its modes, stops itself as well, and once
  /// continued gives the child the terminal again (where the program got
  /// it back) and continues it. Where the program is not to stop (it was
  /// started with SIGTSTP ignored), the child is left as it is.
  void stopWithChild();
  /// The child's group wants the terminal it may not have (a listing that
  /// writes to /dev/tty with `stty tostop`): it is killed, never left
  /// waiting.
  void endForTerminal();
  bool endedForTerminal() const { return endedForTerminal_; }

 private:
  struct sigaction interrupt_ {};
  struct sigaction quit_ {};
  struct sigaction terminalOutput_ {};
  struct sigaction stop_ {};
  termios programModes_{};
  termios childModes_{};
  int exceptions_;
  pid_t group_ = 0;
  bool mayLend_ = false;
  bool lent_ = false;
  bool endedForTerminal_ = false;
};

/// True when standard input is a terminal whose foreground group is the
/// program's, so that the program may lend it.
bool programHasTerminal();

/// The process group of the outside program running now, 0 for none.
/// Async-signal-safe.
pid_t runningChildGroup();

/// Ends the running child's group, if any: SIGTERM to every process in it,
/// then SIGKILL to what is left after 3 seconds; the leader is reaped.
/// Returns once the group is gone. Async-signal-safe: meant for the
/// handler of a signal that ends the program, before it re-raises it.
void endRunningChildGroup();

}  // namespace quorvist
