#pragma once

#include <span>
#include <string>

namespace quorvist {

/// What a player does on a controller that stands for a key of the panels.
enum class PadInput { up, down, pageUp, pageDown, accept, back, random, start, select };

/// One row of the controller mapping, the single table the keys come from
/// and the manual prints: the control as the manual names it, the game
/// controller button and the plain joystick button (0-based; -1 for none)
/// that give it, and the key it stands for.
struct PadMapping {
  PadInput input;
  const char* control;
  int controllerButton;
  int joystickButton;
  const char* keyName;
  std::string key;  ///< the key text; Select's is given only by the hold with Start
};

std::span<const PadMapping> padMappings();
const PadMapping& padMapping(PadInput input);

/// A key the encoder of a cabinet sends (MAME's default keys) and the panel
/// key it stands for under --cabinet.
struct EncoderMapping {
  const char* control;
  std::string sent;
  const char* keyName;
  std::string key;
};

std::span<const EncoderMapping> encoderMappings();

/// How long Select and Start are held together to quit.
inline constexpr int kQuitHoldMilliseconds = 2000;

}  // namespace quorvist
