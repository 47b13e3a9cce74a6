#include "flow/start_up_route.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "flow/driver.h"
#include "support/program_harness.h"
#include "support/scratch_directory.h"

namespace quorvist {
namespace {

using testing::ProgramHarness;
using testing::ScratchDirectory;

TEST(StartUpRoute, TheFirstStartMarksItselfAndTheGamePanelBeginsAtTheFirstGame) {
  ProgramHarness harness;
  ProgramState& state = harness.program.state;
  state.selectedGame = 7;
  state.savedSelection = 5;
  markFirstStart(state);
  EXPECT_EQ(state.enterGamesFirst, 1);
  EXPECT_EQ(state.selectedGame, 1);
  EXPECT_EQ(state.savedSelection, 1);
}

// After the build the game panel's entry clears the mark and keeps the
// option cursor, so the option panel's decision sends it on no more.
TEST(StartUpRoute, TheGamePanelsEntryEndsTheFirstStart) {
  ScratchDirectory directory;
  ProgramHarness harness;
  ProgramState& state = harness.program.state;
  markFirstStart(state);
  state.gameListBuilt = 1;
  state.currentOption = 4;
  const Step next = buildGameList(harness.program);
  ASSERT_EQ(next, Step::enterGamePanel);
  EXPECT_EQ(runStep(next, harness.program), Step::drawGamePanel);
  EXPECT_EQ(state.enterGamesFirst, 0);
  EXPECT_EQ(state.keptOption, 4);
}

// The build runs once a run: a built list is neither built nor sorted again.
TEST(StartUpRoute, ABuiltListIsNotBuiltAgain) {
  ScratchDirectory directory;
  ProgramHarness harness;
  harness.program.state.gameListBuilt = 1;
  harness.program.games.gameCount = 2;
  EXPECT_EQ(buildGameList(harness.program), Step::enterGamePanel);
  EXPECT_EQ(harness.program.games.gameCount, 2);
  EXPECT_FALSE(std::filesystem::exists("havelist.txt"));
  EXPECT_FALSE(std::filesystem::exists("romshave.txt"));
}

}  // namespace
}  // namespace quorvist
