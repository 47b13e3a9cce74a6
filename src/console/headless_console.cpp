/*
 * Replays a queue of keys, idle polls and clock settings, one entry per poll, and once it is empty
 * allows a bounded run of empty polls.
 */
#include "console/headless_console.h"

namespace quorvist {

void HeadlessConsole::pushKeys(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) script_.push_back(Entry{key, std::nullopt});
  idleAfterScript_ = 0;
}

void HeadlessConsole::pushIdlePolls(int n) {
  for (int i = 0; i < n; ++i) script_.push_back(Entry{{}, std::nullopt});
  idleAfterScript_ = 0;
}

void HeadlessConsole::pushClock(const ClockReading& reading) {
  script_.push_back(Entry{{}, reading});
  idleAfterScript_ = 0;
}

std::string HeadlessConsole::pollKey() {
  // With a limit of 2, two polls come back empty and the third throws; queuing more starts the
  // count again.
  if (script_.empty()) {
    if (idleAfterScript_ >= idleLimit_) throw ScriptEnded();
    ++idleAfterScript_;
    return {};
  }
  Entry entry = std::move(script_.front());
  script_.pop_front();
  if (entry.clock) clock_ = *entry.clock;
  if (!entry.key.empty()) screensAtKeys_.push_back(screen().dump());
  return entry.key;
}

}  // namespace quorvist
