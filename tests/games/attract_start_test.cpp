#include "games/attract_start.h"

#include <gtest/gtest.h>

#include <string>

#include "program/list_view.h"
#include "support/program_harness.h"

namespace quorvist {
namespace {

// An attract run launches a game of the list whatever the random unit:
// F8's raw pick is 0 for the smallest units, and a run on entry 0 would
// start MAME without a game.
TEST(AttractStartTest, EverySeedPicksAGameOfTheListAndGoesOnToTheLaunch) {
  testing::ProgramHarness harness;
  Program& program = harness.program;
  constexpr int kGames = 20;
  for (int i = 1; i <= kGames; ++i)
    program.games.entries[static_cast<std::size_t>(i)] = {"game" + std::to_string(i),
                                                          "Game " + std::to_string(i)};
  program.games.gameCount = kGames;
  int rawZeros = 0;
  for (long seed = 0; seed < 400; ++seed) {
    Random probe;
    probe.setRandomSeed(seed);
    if (randomEntry(probe.randomUnit(), kGames) == 0) ++rawZeros;
    program.random.setRandomSeed(seed);
    program.state.attractRun = false;
    EXPECT_EQ(startAttractRun(program), Step::launchGame) << "seed " << seed;
    EXPECT_GE(program.state.selectedGame, 1) << "seed " << seed;
    EXPECT_LE(program.state.selectedGame, kGames) << "seed " << seed;
    EXPECT_TRUE(program.state.attractRun) << "seed " << seed;
  }
  EXPECT_GT(rawZeros, 0) << "no seed reached the raw pick 0, so the bound went untried";
}

// With find narrowing the view, the run is one of the games shown.
TEST(AttractStartTest, PicksAmongTheGamesTheViewShows) {
  testing::ProgramHarness harness;
  Program& program = harness.program;
  for (int i = 1; i <= 6; ++i)
    program.games.entries[static_cast<std::size_t>(i)] = {"g" + std::to_string(i),
                                                          i % 2 == 0 ? "Even" : "Odd"};
  program.games.gameCount = 6;
  program.catalogue.rebuild(program.favourites, program.playHistory);
  program.catalogue.startFind();
  program.catalogue.setFindText("even");
  ASSERT_EQ(program.catalogue.count(), 3);
  for (long seed = 0; seed < 50; ++seed) {
    program.random.setRandomSeed(seed);
    startAttractRun(program);
    EXPECT_EQ(program.state.selectedGame % 2, 0)
        << "seed " << seed << " picked " << program.state.selectedGame;
  }
}

}  // namespace
}  // namespace quorvist
