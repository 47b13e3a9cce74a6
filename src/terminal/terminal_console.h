#pragma once

#include <memory>
#include <string>

#include "console/console.h"

namespace quorvist {

/// The real front end: renders the screen model into the terminal with
/// ncursesw, sending only changed cells, and turns terminal keys into the
/// DOS key texts. It owns the terminal from construction to destruction and
/// leaves it as it found it on every way out (normal end, signal, Ctrl-Z).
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

  /// Ends the terminal session and prints the screen's rows from the top
  /// to the last one that holds anything, as plain lines, so what the
  /// program showed last (the farewell, the error lines) stays above the
  /// shell prompt.
  void finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace quorvist
