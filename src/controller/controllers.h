#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quorvist {

/// The game controllers and joysticks through SDL's joystick part, which
/// needs no display: what is plugged in at the start is opened at once,
/// what is plugged in or pulled out later is seen on the next poll. A
/// device SDL's mapping database (or a mapping given) knows is read as a
/// game controller, any other as a plain joystick. SDL's own signal
/// handlers stay off: the terminal front end handles the signals.
class Controllers {
 public:
  /// `mappings`: lines in SDL's game controller mapping format, added to
  /// its database (and to SDL_GAMECONTROLLERCONFIG, which SDL reads
  /// itself); lines it does not take are passed over.
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  /// `clock`: the time the holds and repeats are measured by.
  explicit Controllers(const std::vector<std::string>& mappings,
                       Clock clock = std::chrono::steady_clock::now);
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
