/*
 * Keeps the time and state of each input, and queues key texts on presses for next() to hand out
 * one per call. Repeats and the quit hold have no timer: they come due only when next() is called,
 * measured against the time passed in.
 */
#include "controller/pad_reader.h"

#include <algorithm>

namespace quorvist {

namespace {

constexpr std::chrono::milliseconds kRepeatDelay{400};
constexpr std::chrono::milliseconds kRepeatInterval{80};
constexpr std::array kRepeating{PadInput::up, PadInput::down, PadInput::pageUp, PadInput::pageDown};

}  // namespace

void PadReader::press(PadInput input, Clock::time_point now) {
  Held& h = held(input);
  // A second press without a release neither queues another key nor restarts the hold.
  if (h.down) return;
  h = {true, now, now + kRepeatDelay};
  if (input == PadInput::select) return;
  // Start with Select held begins the quit hold instead of acting.
  if (input == PadInput::start && held(PadInput::select).down) return;
  queued_.push_back(padMapping(input).key);
}

void PadReader::release(PadInput input) {
  held(input).down = false;
  if (input == PadInput::select || input == PadInput::start) quitGiven_ = false;
}

std::string PadReader::dueRepeat(Clock::time_point now) {
  for (PadInput input : kRepeating) {
    Held& h = held(input);
    if (h.down && now >= h.nextRepeat) {
      // Counted from this call, not from the missed due time, so a late poll gives one repeat and
      // no burst.
      h.nextRepeat = now + kRepeatInterval;
      return padMapping(input).key;
    }
  }
  return {};
}

std::string PadReader::next(Clock::time_point now) {
  const Held& select = held(PadInput::select);
  const Held& start = held(PadInput::start);
  // The hold runs from the later press: Select at 0 ms and Start at 500 ms give the key at 2500
  // ms. Releasing either one allows another.
  if (!quitGiven_ && select.down && start.down &&
      now - std::max(select.since, start.since) >= std::chrono::milliseconds(kQuitHoldMilliseconds)) {
    quitGiven_ = true;
    queued_.push_back(padMapping(PadInput::select).key);
  }
  if (queued_.empty()) return dueRepeat(now);
  std::string key = std::move(queued_.front());
  queued_.pop_front();
  return key;
}

void PadReader::forget() {
  held_ = {};
  queued_.clear();
  quitGiven_ = false;
}

}  // namespace quorvist
