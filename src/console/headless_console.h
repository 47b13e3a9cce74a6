#pragma once

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/console.h"

namespace quorvist {

/// Thrown by `HeadlessConsole::pollKey()` when the script has no key left
/// and the program keeps polling: the test has seen what it wanted.
class ScriptEnded : public std::runtime_error, public KeysEnded {
 public:
  ScriptEnded() : std::runtime_error("the key script has ended") {}
};

/// The front end of the tests: keys come from a script, the clock is fixed,
/// nothing is rendered anywhere, pauses take no time. The screen model is
/// read directly.
class HeadlessConsole : public Console {
 public:
  /// Queues keys (texts as `pollKey()` returns them).
  void pushKeys(const std::vector<std::string>& keys);
  /// Queues n empty polls before the next key.
  void pushIdlePolls(int n);
  /// Queues an empty poll that sets the clock to `reading`: time passes
  /// there.
  void pushClock(const ClockReading& reading);
  /// How many empty polls the program may make after the last scripted key
  /// before `pollKey()` throws ScriptEnded.
  void setIdleLimit(int polls) { idleLimit_ = polls; }

  std::string pollKey() override;
  void beep() override { ++beeps_; }
  void refresh() override {}
  void pause(std::chrono::microseconds) override { ++pauses_; }
  ClockReading now() override { return clock_; }
  void handOverTerminal() override { ++handOvers_; }
  void takeBackTerminal() override { ++takeBacks_; }
  void whileHandedOver() override {}
  /// Scripted keys are never typed during a run.
  void dropTypedKeys() override {}
  /// Nothing sends the headless console signals: Ctrl-C is a scripted key.
  void readInterruptAsKey(bool) override {}
  void reportAfterExit(const std::string& cause) override { reportedCause_ = cause; }
  /// Nothing waits here.
  void limitKeyWait(std::chrono::milliseconds) override {}
  void dim(bool on) override { dimmed_ = on; }

  void setClock(const ClockReading& reading) { clock_ = reading; }
  int beeps() const { return beeps_; }
  int pauses() const { return pauses_; }
  int handOvers() const { return handOvers_; }
  int takeBacks() const { return takeBacks_; }
  bool dimmed() const { return dimmed_; }
  /// The last cause given to `reportAfterExit`, empty if none.
  const std::string& reportedCause() const { return reportedCause_; }
  /// The screen dump (`Screen::dump()`) as it stood each time a scripted
  /// key was taken, in order.
  const std::vector<std::string>& screensAtKeys() const { return screensAtKeys_; }
  /// The number of scripted keys taken so far.
  int keysTaken() const { return static_cast<int>(screensAtKeys_.size()); }

 private:
  struct Entry {
    std::string key;  // empty: an idle poll
    std::optional<ClockReading> clock;
  };
  std::deque<Entry> script_;
  std::vector<std::string> screensAtKeys_;
  std::string reportedCause_;
  ClockReading clock_{2026, 12, 22, 13, 45, 30, 0};
  int idleLimit_ = 1000;
  int idleAfterScript_ = 0;
  int beeps_ = 0;
  int pauses_ = 0;
  int handOvers_ = 0;
  int takeBacks_ = 0;
  bool dimmed_ = false;
};

}  // namespace quorvist
