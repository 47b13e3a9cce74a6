#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "console/clock.h"
#include "console/screen.h"

namespace quorvist {

/// Thrown by a front end whose keys have run out for good (the headless
/// console's script). It is the front end's own way of stopping the
/// program, so the driver lets it pass instead of treating it as a failure.
struct KeysEnded {};

/// What the program works through to reach the user: the screen model, the
/// keyboard, the speaker, the clock, and the terminal hand-over for outside
/// programs. Two front ends implement it: the terminal (ncursesw) and the
/// headless one of the tests. A front end that adds a source of keys to
/// another (the game controllers) shares that one's screen.
class Console {
 public:
  virtual ~Console() = default;

  Screen& screen() { return *screen_; }
  const Screen& screen() const { return *screen_; }

  /// Renders what changed, then returns the next key text, or the empty
  /// text when none is waiting. May wait a few milliseconds for a key so
  /// that a polling loop stays idle; never waits for long.
  virtual std::string pollKey() = 0;
  /// Polls until a key comes; the key is consumed and discarded.
  void waitForAnyKey() {
    while (pollKey().empty()) {
    }
  }
  /// One short tone.
  virtual void beep() = 0;
  /// Renders what changed if the last frame is older than the frame
  /// interval; called during long work so progress shows.
  virtual void refresh() = 0;
  /// A pause of fixed length (the exit effects' busy counts), rendering
  /// first so each step of an effect is seen.
  virtual void pause(std::chrono::microseconds length) = 0;
  /// The local date and time now.
  virtual ClockReading now() = 0;

  /// Before an outside program that uses the terminal itself: the terminal
  /// goes back to the state a shell program expects, showing the screen as
  /// it is.
  virtual void handOverTerminal() = 0;
  /// After it: the program's own terminal modes come back and the whole
  /// screen is drawn again.
  virtual void takeBackTerminal() = 0;
  /// Now and then while an outside program has the terminal: a resize is
  /// answered as at the panel (the notice, or the screen drawn again) as
  /// long as the program itself holds the terminal. Throws nothing.
  virtual void whileHandedOver() = 0;
  /// After an outside program that read the terminal: the keys typed
  /// meanwhile were meant for it, and none of them acts afterwards.
  virtual void dropTypedKeys() = 0;

  /// While on, an interrupt from the keyboard (Ctrl-C) arrives from
  /// `pollKey()` as the key Ctrl-C (text "\x03") instead of ending the
  /// program; a pager that Ctrl-C ends turns it on while it waits.
  virtual void readInterruptAsKey(bool on) = 0;
  /// Records the cause of a failure (one line naming the file or call and
  /// the system's reason), told to the user after the terminal is given
  /// back, as "quorvist: <cause>" on the error stream.
  virtual void reportAfterExit(const std::string& cause) = 0;
  /// The longest `pollKey()` may wait for a key; a front end that waits
  /// for nothing ignores it. A second source of keys that must be asked
  /// often shortens it.
  virtual void limitKeyWait(std::chrono::milliseconds longest) = 0;
  /// Drops the brightness of the whole screen (a screen left unchanged for
  /// long on a cabinet), or gives it back; the screen model is untouched.
  virtual void dim(bool on) = 0;

 protected:
  Console() : screen_(std::make_shared<Screen>()) {}
  /// A front end drawing on the screen of `sharing`.
  explicit Console(const Console& sharing) : screen_(sharing.screen_) {}

 private:
  std::shared_ptr<Screen> screen_;
};

}  // namespace quorvist
