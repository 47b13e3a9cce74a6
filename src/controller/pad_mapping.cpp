#include "controller/pad_mapping.h"

#include <SDL.h>

#include <algorithm>
#include <array>

#include "console/keys.h"

namespace quorvist {

namespace {

std::string enter() { return std::string(1, keys::kEnter); }

}  // namespace

std::span<const PadMapping> padMappings() {
  // Plain joysticks number their buttons as most pads do: 1 A, 2 B, 3 X,
  // 5 and 6 the shoulders, 7 Select, 8 Start. B is the way back: a key of
  // its own that leaves find mode and the info page and ends a page of the
  // pager, and does nothing elsewhere, so it never quits.
  static const std::array<PadMapping, 9> table{{
      {PadInput::up, "Stick or d-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, -1, "Up", keys::extended(keys::kUp)},
      {PadInput::down, "Stick or d-pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, -1, "Down",
       keys::extended(keys::kDown)},
      {PadInput::pageUp, "Left shoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 4, "PgUp",
       keys::extended(keys::kPgUp)},
      {PadInput::pageDown, "Right shoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 5, "PgDn",
       keys::extended(keys::kPgDn)},
      {PadInput::accept, "A (button 1)", SDL_CONTROLLER_BUTTON_A, 0, "Enter", enter()},
      {PadInput::back, "B (button 2)", SDL_CONTROLLER_BUTTON_B, 1, "Back", keys::extended(keys::kBack)},
      {PadInput::random, "X (button 3)", SDL_CONTROLLER_BUTTON_X, 2, "F8", keys::extended(keys::kF8)},
      {PadInput::start, "Start (button 8)", SDL_CONTROLLER_BUTTON_START, 7, "Enter", enter()},
      {PadInput::select, "Select (button 7) held with Start for 2 s", SDL_CONTROLLER_BUTTON_BACK, 6, "Esc",
       std::string(1, keys::kEsc)},
  }};
  return table;
}

const PadMapping& padMapping(PadInput input) {
  return *std::ranges::find(padMappings(), input, &PadMapping::input);
}

std::span<const EncoderMapping> encoderMappings() {
  static const std::array<EncoderMapping, 3> table{{
      {"1 (player 1 start)", "1", "Enter", enter()},
      {"2 (player 2 start)", "2", "Enter", enter()},
      {"5 (coin)", "5", "F8", keys::extended(keys::kF8)},
  }};
  return table;
}

}  // namespace quorvist
