#pragma once

#include <string>

#include "console/cabinet_settings.h"
#include "console/console.h"
#include "controller/controllers.h"

namespace quorvist {

/// A front end that adds the game controllers to another's keys, drawing
/// on its screen: the panels see only keys. While an outside program (a
/// game) has the terminal, no controller is read, and what queued
/// meanwhile is dropped when the terminal comes back.
///
/// On a cabinet (`settings.on`) the terminal's keys pass through the
/// encoder mapping, Esc from the terminal is no key (the controllers'
/// Select+Start hold and the settings' quit key give Esc), and after
/// `dimMinutes` without input the screen dims until the next input, which
/// only brightens it.
class ControllerConsole : public Console {
 public:
  ControllerConsole(Console& inner, Controllers& controllers, const CabinetSettings& settings);

  std::string pollKey() override;
  void beep() override { inner_.beep(); }
  void refresh() override { inner_.refresh(); }
  void pause(std::chrono::microseconds length) override { inner_.pause(length); }
  ClockReading now() override { return inner_.now(); }
  void handOverTerminal() override;
  void takeBackTerminal() override;
  void whileHandedOver() override { inner_.whileHandedOver(); }
  void dropTypedKeys() override { inner_.dropTypedKeys(); }
  void readInterruptAsKey(bool on) override { inner_.readInterruptAsKey(on); }
  void reportAfterExit(const std::string& cause) override { inner_.reportAfterExit(cause); }
  void limitKeyWait(std::chrono::milliseconds longest) override { inner_.limitKeyWait(longest); }
  void dim(bool on) override { inner_.dim(on); }

 private:
  std::string cabinetKey(const std::string& key) const;
  /// The key after the dimming: the first input on a dimmed screen only
  /// brightens it.
  std::string afterDimming(std::string key);

  Console& inner_;
  Controllers& controllers_;
  CabinetSettings settings_;
  bool shortWait_ = false;
  bool dimmed_ = false;
  double lastInput_ = -1;
};

}  // namespace quorvist
