#include "terminal/frame_plan.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvist {
namespace {

using std::chrono::milliseconds;

constexpr int kMark = 5;  // the cell that flickers
constexpr Cell kFinal{'x', 7, 0};
constexpr Cell kBetween{'?', 15, 1};

struct Drawn {
  int index;
  Cell cell;
  friend bool operator==(const Drawn&, const Drawn&) = default;
};

// A plan over a screen whose cell kMark holds kFinal, with the draws of
// the last frame recorded.
class FramePlanTest : public ::testing::Test {
 protected:
  FramePlanTest() {
    screen.setColour(kFinal.fg, kFinal.bg);
    screen.printAt(1, kMark + 1, "x", LineEnd::stay);
    screen.takeChanges();
    plan.drawAll(screen, record());
  }
  FramePlan::Draw record() {
    drawn.clear();
    return [this](int index, const Cell& cell) { drawn.push_back({index, cell}); };
  }
  // A frame in which kMark was written with kBetween and restored.
  bool markFrame(FramePlan::Clock::time_point at, bool flickering = true) {
    Screen::Changes changes;
    changes.flicker[kMark] = kBetween;
    return plan.drawFrame(screen, changes, at, flickering, record());
  }
  bool quietFrame(FramePlan::Clock::time_point at, bool flickering = true) {
    return plan.drawFrame(screen, Screen::Changes{}, at, flickering, record());
  }

  Screen screen;
  FramePlan plan;
  std::vector<Drawn> drawn;
};

// Times at the start of a phase that shows the final content, and of one
// that shows the in-between content.
constexpr FramePlan::Clock::time_point kFinalPhase{FramePlan::kFlickerPhase * 1000};
constexpr FramePlan::Clock::time_point kBetweenPhase{FramePlan::kFlickerPhase * 1001};

TEST_F(FramePlanTest, DrawsOnlyWhatDiffersFromWhatIsShown) {
  plan.forget();
  plan.drawAll(screen, record());
  EXPECT_EQ(drawn.size(), static_cast<std::size_t>(Screen::kCells));
  plan.drawAll(screen, record());
  EXPECT_TRUE(drawn.empty());

  screen.printAt(2, 1, "ab", LineEnd::stay);
  screen.printAt(3, 1, " ", LineEnd::stay);  // written, and the same as shown
  EXPECT_TRUE(plan.drawFrame(screen, screen.takeChanges(), kFinalPhase, true, record()));
  EXPECT_EQ(drawn, (std::vector<Drawn>{{80, {'a', 7, 0}}, {81, {'b', 7, 0}}}));
  EXPECT_FALSE(quietFrame(kFinalPhase));
}

TEST_F(FramePlanTest, MarkRepeatedInConsecutiveFramesBlinksByPhase) {
  EXPECT_FALSE(markFrame(kBetweenPhase));  // once is a rewrite, not a flicker
  EXPECT_TRUE(markFrame(kBetweenPhase));
  EXPECT_EQ(drawn, (std::vector<Drawn>{{kMark, kBetween}}));
  EXPECT_TRUE(markFrame(kFinalPhase + FramePlan::kFlickerPhase * 2));
  EXPECT_EQ(drawn, (std::vector<Drawn>{{kMark, kFinal}}));
}

TEST_F(FramePlanTest, BlinkingMarkLaterInTheInBetweenPhase) {
  struct Case {
    const char* what;
    bool flickering;
    int phasesLater;  // after the marked frames; odd: an in-between phase
    Cell shown;
  };
  const Case cases[] = {
      {"still blinking", true, 1, kBetween},
      {"a frame that does not flicker", false, 1, kFinal},
      {"not rewritten for the hold time: settled", true, 3, kFinal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plan.forget();
    plan.drawAll(screen, record());
    markFrame(kFinalPhase);
    markFrame(kFinalPhase);
    // From the final content, so that each case draws the one it shows.
    ASSERT_TRUE(drawn.empty());
    quietFrame(kFinalPhase + FramePlan::kFlickerPhase * c.phasesLater, c.flickering);
    if (c.shown == kFinal) {
      EXPECT_TRUE(drawn.empty());
    } else {
      EXPECT_EQ(drawn, (std::vector<Drawn>{{kMark, c.shown}}));
    }
  }
}

TEST_F(FramePlanTest, SettledMarkIsForgotten) {
  markFrame(kBetweenPhase);
  markFrame(kBetweenPhase);
  quietFrame(kBetweenPhase + FramePlan::kFlickerPhase * 4);
  ASSERT_EQ(drawn, (std::vector<Drawn>{{kMark, kFinal}}));
  // A single rewrite later starts a new streak: no blink.
  EXPECT_FALSE(markFrame(kBetweenPhase + FramePlan::kFlickerPhase * 6));
}

TEST_F(FramePlanTest, ChangedCellStopsItsFlicker) {
  markFrame(kBetweenPhase);
  markFrame(kBetweenPhase);
  screen.printAt(1, kMark + 1, "y", LineEnd::stay);
  plan.drawFrame(screen, screen.takeChanges(), kBetweenPhase, true, record());
  EXPECT_EQ(drawn, (std::vector<Drawn>{{kMark, {'y', 7, 0}}}));
  EXPECT_FALSE(quietFrame(kBetweenPhase));
}

}  // namespace
}  // namespace quorvist
