#include "controller/controller_console.h"

#include "console/keys.h"
#include "controller/pad_mapping.h"

namespace quorvist {

namespace {

// With a controller attached the terminal's wait for a key is cut to this,
// so a controller's move is seen as soon as a key would be.
constexpr std::chrono::milliseconds kControllerWait{1};
// Without one, the terminal's own longest wait holds.
constexpr std::chrono::milliseconds kTerminalWait{1000};

}  // namespace

ControllerConsole::ControllerConsole(Console& inner, Controllers& controllers,
                                     const CabinetSettings& settings)
    : Console(inner), inner_(inner), controllers_(controllers), settings_(settings) {}

std::string ControllerConsole::cabinetKey(const std::string& key) const {
  if (!settings_.on || key.empty()) return key;
  if (key == settings_.quitKey) return std::string(1, keys::kEsc);
  if (key == std::string(1, keys::kEsc)) return {};
  for (const EncoderMapping& row : encoderMappings())
    if (row.sent == key) return row.key;
  return key;
}

std::string ControllerConsole::afterDimming(std::string key) {
  if (!settings_.on || settings_.dimMinutes == 0) return key;
  const double now = clockSeconds(inner_.now());
  if (lastInput_ < 0 || !key.empty()) lastInput_ = now;
  if (!key.empty() && dimmed_) {
    dimmed_ = false;
    inner_.dim(false);
    return {};
  }
  if (!dimmed_ && now - lastInput_ >= settings_.dimMinutes * 60.0) {
    dimmed_ = true;
    inner_.dim(true);
  }
  return key;
}

std::string ControllerConsole::pollKey() {
  std::string key = inner_.pollKey();
  if (key.empty()) {
    key = controllers_.poll();
  } else {
    key = cabinetKey(key);
  }
  if (controllers_.attached() != shortWait_) {
    shortWait_ = !shortWait_;
    inner_.limitKeyWait(shortWait_ ? kControllerWait : kTerminalWait);
  }
  return afterDimming(std::move(key));
}

void ControllerConsole::handOverTerminal() { inner_.handOverTerminal(); }

void ControllerConsole::takeBackTerminal() {
  inner_.takeBackTerminal();
  controllers_.dropQueued();
  lastInput_ = clockSeconds(inner_.now());
}

}  // namespace quorvist
