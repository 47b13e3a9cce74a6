// A shared object that passes for SDL2 when loaded: every function the
// controllers call (SDL_JoystickInstanceID only without
// QUORVIST_FAKE_SDL_INCOMPLETE), and a joystick part that never starts.
// It counts how often it was asked to start in fakeSdlStarts.

#include <SDL.h>

extern "C" {

extern int fakeSdlStarts;
int fakeSdlStarts = 0;

SDL_bool SDL_SetHint(const char*, const char*) { return SDL_TRUE; }
int SDL_InitSubSystem(Uint32) {
  ++fakeSdlStarts;
  return -1;
}
void SDL_QuitSubSystem(Uint32) {}
int SDL_GameControllerAddMapping(const char*) { return -1; }
Uint8 SDL_EventState(Uint32, int) { return SDL_ENABLE; }
void SDL_PumpEvents() {}
int SDL_PollEvent(SDL_Event*) { return 0; }
SDL_bool SDL_IsGameController(int) { return SDL_FALSE; }
SDL_GameController* SDL_GameControllerOpen(int) { return nullptr; }
void SDL_GameControllerClose(SDL_GameController*) {}
SDL_Joystick* SDL_GameControllerGetJoystick(SDL_GameController*) { return nullptr; }
SDL_Joystick* SDL_JoystickOpen(int) { return nullptr; }
void SDL_JoystickClose(SDL_Joystick*) {}
#ifndef QUORVIST_FAKE_SDL_INCOMPLETE
SDL_JoystickID SDL_JoystickInstanceID(SDL_Joystick*) { return -1; }
#endif
}
