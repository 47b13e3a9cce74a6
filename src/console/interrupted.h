#pragma once

namespace quorvist {

/// Thrown by the terminal console from `pollKey()`, `refresh()` and
/// `pause()` after a signal asked the program to end (SIGINT, SIGTERM,
/// SIGHUP). The driver catches it, runs the shutdown's deletions without
/// exit effect or farewell, and ends with status 128 + signal. Deliberately
/// not a std::exception, so that no handler of ordinary failures takes it.
struct Interrupted {
  int signal;
};

}  // namespace quorvist
