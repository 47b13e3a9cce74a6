#pragma once

#include <memory>
#include <string>

#include "console/console.h"

namespace quorvist {

/// Why the program cannot run on this terminal: stdin or stdout not a
/// terminal, TERM unset or unknown, a terminal that cannot place the cursor.
/// Empty when it can. Touches no file and leaves the terminal as it is; call
/// it before anything else.
std::string terminalProblem();

/// The real front end: renders the screen model into the terminal with
/// ncursesw, sending only changed cells, and turns terminal keys into the
/// DOS key texts (a lone Esc is Esc; an Alt chord or an unknown key
/// sequence is no key at all). A 24-row terminal shows the 25 rows through a
/// window: rows 2-25 while row 25 holds something, else rows 1-24.
///
/// It owns the terminal from construction to destruction and leaves it as
/// it found it on every way out: normal end, Ctrl-Z, SIGQUIT and SIGABRT
/// (restored at once, then the default action), std::terminate. SIGINT,
/// SIGTERM and SIGHUP are recorded; the next `pollKey()`, `refresh()` or
/// `pause()` throws Interrupted for the first of them, once.
class TerminalConsole : public Console {
 public:
  TerminalConsole();
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  std::string pollKey() override;
  void beep() override;
  void refresh() override;
  void pause(std::chrono::microseconds length) override;
  ClockReading now() override;
  void handOverTerminal() override;
  void takeBackTerminal() override;
  void whileHandedOver() override;
  void dropTypedKeys() override;
  void readInterruptAsKey(bool on) override;
  void reportAfterExit(const std::string& cause) override;
  void limitKeyWait(std::chrono::milliseconds longest) override;
  void dim(bool on) override;

  /// Ends the terminal session and prints the screen's rows from the top
  /// to the last one that holds anything, as plain lines, so what the
  /// program showed last (the farewell, the error lines) stays above the
  /// shell prompt; then the cause given to `reportAfterExit`, if any, on the
  /// error stream.
  void finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace quorvist
