#pragma once

#include <SDL.h>

#include <optional>

namespace quorvist {

/// The SDL functions that the controllers call. SDL is loaded the first
/// time the controllers are read, not when the program starts: loading it
/// pulls in some fifty libraries (display, sound), which would cost every
/// start, and most runs have no controller at all.
struct SdlLibrary {
  decltype(&::SDL_SetHint) setHint;
  decltype(&::SDL_InitSubSystem) initSubSystem;
  decltype(&::SDL_QuitSubSystem) quitSubSystem;
  decltype(&::SDL_GameControllerAddMapping) addMapping;
  decltype(&::SDL_EventState) eventState;
  decltype(&::SDL_PumpEvents) pumpEvents;
  decltype(&::SDL_PollEvent) pollEvent;
  decltype(&::SDL_IsGameController) isGameController;
  decltype(&::SDL_GameControllerOpen) openController;
  decltype(&::SDL_GameControllerClose) closeController;
  decltype(&::SDL_GameControllerGetJoystick) controllerJoystick;
  decltype(&::SDL_JoystickOpen) openJoystick;
  decltype(&::SDL_JoystickClose) closeJoystick;
  decltype(&::SDL_JoystickInstanceID) instanceId;
};

/// The shared object named `soname` with every function above; nothing
/// when it cannot be loaded or lacks one of them.
std::optional<SdlLibrary> loadSdlLibrary(const char* soname);

/// SDL2 as the program loads it, on the first call; nullptr when it is
/// not installed or not complete (asked again, the answer stays the same).
const SdlLibrary* sdlLibrary();

}  // namespace quorvist
