#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quorvist {

// SDL's functions (controller/sdl_library.h, which needs SDL's headers).
struct SdlLibrary;

/// The game controllers and joysticks through SDL's joystick part, which
/// needs no display. SDL is loaded and started on the first poll, not
/// before: what is plugged in then is opened at once, what is plugged in
/// or pulled out later is seen on the next poll. Where SDL is missing or
/// cannot start, no controller is ever read. A device SDL's mapping
/// database (or a mapping given) knows is read as a game controller, any
/// other as a plain joystick. SDL's own signal handlers stay off: the
/// terminal front end handles the signals.
class Controllers {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  using Loader = std::function<const SdlLibrary*()>;
  /// `mappings`: lines in SDL's game controller mapping format, added to
  /// its database (and to SDL_GAMECONTROLLERCONFIG, which SDL reads
  /// itself) when it starts; lines it does not take are passed over.
  /// `clock`: the time the holds and repeats are measured by. `load`:
  /// gives SDL's functions, asked once at the first poll (nullptr: none;
  /// by default SDL2 as the program loads it).
  explicit Controllers(const std::vector<std::string>& mappings, Clock clock = std::chrono::steady_clock::now,
                       Loader load = {});
  ~Controllers();
  Controllers(const Controllers&) = delete;
  Controllers& operator=(const Controllers&) = delete;

  /// The next key text from any controller, or the empty text; never waits.
  std::string poll();
  /// Whether a controller is open now (as of the last poll).
  bool attached() const;
  /// Throws away every event that queued and every input held, giving no
  /// key (after an outside program had the controllers); controllers
  /// plugged in or pulled out meanwhile are still seen.
  void dropQueued();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// The DOS name of the MAME directory's file of controller mappings.
inline constexpr const char* kControllerMappingFile = "GAMECONTROLLERDB.TXT";

}  // namespace quorvist
