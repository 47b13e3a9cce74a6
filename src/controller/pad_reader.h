#pragma once

#include <array>
#include <chrono>
#include <deque>
#include <string>

#include "controller/pad_mapping.h"

namespace quorvist {

/// One controller's inputs turned into key texts: a press gives its key at
/// once; a held move repeats as a held key does; Start with Select held
/// gives no Enter but, held together for two seconds, Esc once.
class PadReader {
 public:
  using Clock = std::chrono::steady_clock;

  void press(PadInput input, Clock::time_point now);
  void release(PadInput input);
  /// The next key text, or the empty text when none is due.
  std::string next(Clock::time_point now);
  /// Forgets every held input and every key not yet taken, giving none.
  void forget();

 private:
  struct Held {
    bool down = false;
    Clock::time_point since;
    Clock::time_point nextRepeat;
  };
  Held& held(PadInput input) { return held_[static_cast<std::size_t>(input)]; }
  std::string dueRepeat(Clock::time_point now);

  std::array<Held, 9> held_{};
  std::deque<std::string> queued_;
  bool quitGiven_ = false;
};

}  // namespace quorvist
