#pragma once

#include <sys/types.h>

namespace quorvist {

/// The process group of the outside program running now, so that the
/// program's end by a signal takes it along. One at a time: the program
/// runs its outside programs one after another.

/// Records the group (the id of its leader, the child); 0 clears it.
void setRunningChildGroup(pid_t group);

/// The group recorded, 0 for none. Async-signal-safe.
pid_t runningChildGroup();

/// Ends the recorded group, if any: SIGTERM to every process in it, then
/// SIGKILL to what is left after 3 seconds; the leader is reaped. Returns
/// once the group is gone. Async-signal-safe: meant for the handler of a
/// signal that ends the program, before it re-raises the signal.
void endRunningChildGroup();

}  // namespace quorvist
