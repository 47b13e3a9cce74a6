/*
 * Fills a table of SDL function pointers from a shared object found at run time, all or nothing,
 * and keeps one such table for the whole process.
 */
#include "controller/sdl_library.h"

#include <dlfcn.h>

#include <type_traits>

namespace quorvist {

std::optional<SdlLibrary> loadSdlLibrary(const char* soname) {
  // Kept loaded for the rest of the run: the controllers are read until it ends.
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return std::nullopt;
  SdlLibrary sdl{};
  bool complete = true;
  const auto resolve = [&](const char* name, auto& function) {
    // The cast takes its type from the field and checks nothing, so each name below must be paired
    // with the field declared from the same function.
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
    complete = complete && function != nullptr;
  };
  resolve("SDL_SetHint", sdl.setHint);
  resolve("SDL_InitSubSystem", sdl.initSubSystem);
  resolve("SDL_QuitSubSystem", sdl.quitSubSystem);
  resolve("SDL_GameControllerAddMapping", sdl.addMapping);
  resolve("SDL_EventState", sdl.eventState);
  resolve("SDL_PumpEvents", sdl.pumpEvents);
  resolve("SDL_PollEvent", sdl.pollEvent);
  resolve("SDL_IsGameController", sdl.isGameController);
  resolve("SDL_GameControllerOpen", sdl.openController);
  resolve("SDL_GameControllerClose", sdl.closeController);
  resolve("SDL_GameControllerGetJoystick", sdl.controllerJoystick);
  resolve("SDL_JoystickOpen", sdl.openJoystick);
  resolve("SDL_JoystickClose", sdl.closeJoystick);
  resolve("SDL_JoystickInstanceID", sdl.instanceId);
  if (!complete) {
    // Only an incomplete library is closed; after success the table's pointers lead into it, so
    // the handle must stay open.
    dlclose(library);
    return std::nullopt;
  }
  return sdl;
}

const SdlLibrary* sdlLibrary() {
  // The static is initialised once, so a failed load is remembered too and not tried again.
  static const std::optional<SdlLibrary> loaded = loadSdlLibrary(QUORVIST_SDL2_SONAME);
  return loaded ? &*loaded : nullptr;
}

}  // namespace quorvist
