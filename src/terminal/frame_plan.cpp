/*
 * Sends the terminal just the cells that differ from displayed_, the record of what it shows. Both
 * drawAll and drawFrame draw through show, which updates that record after each draw. drawFrame
 * first sorts the frame's changes into final content and flicker marks, then walks the marks to
 * choose which side each one shows.
 */
#include "terminal/frame_plan.h"

#include <iterator>

namespace quorvist {

namespace {
constexpr Cell kUnknownCell{0, 255, 255};  // no cell has this colour: forces a draw
}  // namespace

void FramePlan::forget() {
  flicker_.clear();
  displayed_.fill(kUnknownCell);
}

bool FramePlan::show(int index, const Cell& cell, const Draw& draw) {
  auto i = static_cast<std::size_t>(index);
  if (displayed_[i] == cell) return false;
  draw(index, cell);
  displayed_[i] = cell;
  return true;
}

void FramePlan::drawAll(const Screen& screen, const Draw& draw) {
  for (int i = 0; i < Screen::kCells; ++i) show(i, screen.cell(i), draw);
}

bool FramePlan::drawFrame(const Screen& screen, const Screen::Changes& changes, Clock::time_point now,
                          bool flickering, const Draw& draw) {
  ++frameNumber_;
  bool drew = false;
  for (int i = 0; i < Screen::kCells; ++i) {
    auto at = static_cast<std::size_t>(i);
    if (changes.changed[at]) {
      // A lasting change ends the mark; otherwise the loop below could put its old in-between
      // content over the new cell.
      flicker_.erase(i);
      drew |= show(i, screen.cell(i), draw);
    } else if (changes.flicker[at]) {
      FlickerMark& mark = flicker_[i];
      // Seen in frames 7 and 8, the streak grows; seen in 7 and 9, it restarts at 1.
      mark.streak = mark.lastFrame + 1 == frameNumber_ ? mark.streak + 1 : 1;
      mark.between = *changes.flicker[at];
      mark.lastSeen = now;
      mark.lastFrame = frameNumber_;
    }
  }
  // At 130 ms the division gives 1, the in-between side; at 250 ms it gives 2, the final side.
  bool betweenPhase = (now.time_since_epoch() / kFlickerPhase) % 2 == 1;
  for (auto mark = flicker_.begin(); mark != flicker_.end();) {
    bool settled = now - mark->second.lastSeen > kFlickerHold;
    bool repeated = mark->second.streak >= 2;
    const Cell& wanted =
        flickering && betweenPhase && repeated && !settled ? mark->second.between : screen.cell(mark->first);
    drew |= show(mark->first, wanted, draw);
    // A settled mark has just been shown with its final content, so it can go.
    mark = settled ? flicker_.erase(mark) : std::next(mark);
  }
  return drew;
}

}  // namespace quorvist
