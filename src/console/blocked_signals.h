#pragma once

#include <pthread.h>
#include <signal.h>

namespace quorvist {

/// While it lives, every signal is blocked on the calling thread. A thread
/// started meanwhile inherits that mask, so the program's signal handlers
/// go on running on the thread that started it; the mask comes back when
/// the guard ends, also when starting the thread threw.
class BlockedSignals {
 public:
  BlockedSignals() {
    sigset_t every;
    sigfillset(&every);
    pthread_sigmask(SIG_BLOCK, &every, &before_);
  }
  ~BlockedSignals() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  BlockedSignals(const BlockedSignals&) = delete;
  BlockedSignals& operator=(const BlockedSignals&) = delete;

 private:
  sigset_t before_{};
};

}  // namespace quorvist
