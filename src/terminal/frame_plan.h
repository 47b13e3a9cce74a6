#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>

#include "console/screen.h"

namespace quorvist {

/// Which cells a frame draws: the cells whose content differs from what
/// the terminal shows, and the flicker marks. A flicker mark is a cell
/// written and restored within a frame in consecutive frames (the idle
/// marks, the "?"); a list that blanks and rewrites its rows once must not
/// blink. While flickering, a mark shows its in-between content on every
/// other phase of the clock; a mark not rewritten for a while settles on
/// its final content.
class FramePlan {
 public:
  using Clock = std::chrono::steady_clock;
  using Draw = std::function<void(int index, const Cell& cell)>;

  static constexpr std::chrono::milliseconds kFlickerPhase{120};  // how long each side of a flicker shows
  static constexpr std::chrono::milliseconds kFlickerHold{300};  // a mark not rewritten for this long settles

  FramePlan() { forget(); }

  /// The terminal shows something unknown (it was cleared, or another
  /// program drew on it): the next draw draws every cell.
  void forget();
  /// Draws every cell that differs from what is shown.
  void drawAll(const Screen& screen, const Draw& draw);
  /// One frame at `now` for the changes taken from the screen; true when
  /// it drew anything. Without `flickering` (a frame during long work or
  /// before an outside program) every mark shows its final content.
  bool drawFrame(const Screen& screen, const Screen::Changes& changes, Clock::time_point now, bool flickering,
                 const Draw& draw);

 private:
  struct FlickerMark {
    Cell between;
    Clock::time_point lastSeen;
    std::uint64_t lastFrame = 0;
    int streak = 0;
  };

  bool show(int index, const Cell& cell, const Draw& draw);

  std::array<Cell, Screen::kCells> displayed_{};
  std::map<int, FlickerMark> flicker_;
  std::uint64_t frameNumber_ = 0;
};

}  // namespace quorvist
