/*
 * Checks the steps that decide where control goes next, each of which returns a Step, and the
 * state they leave for one another. The return flag links two of them: returnToStart sets it, and
 * panelDecision uses it to go straight to the game panel and clears it. The last test runs
 * startSequence itself in a scratch directory where it must end early, and compares the number of
 * threads before and after.
 */
#include "flow/start_sequence.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "console/fatal_error.h"
#include "games/game_panel.h"
#include "options/option_panel.h"
#include "support/program_harness.h"
#include "support/scoped_variable.h"
#include "support/scratch_directory.h"

namespace quorvist {
namespace {

using testing::ProgramHarness;

// The two flags go into the state before the call; returnFlagAfter is what panelDecision must
// leave there.
struct DecisionCase {
  const char* name;
  int enterGamesFirst;
  int returnFlag;
  std::optional<Step> expected;  // nothing: the option panel takes keys
  int returnFlagAfter;
};
void PrintTo(const DecisionCase& c, std::ostream* out) { *out << c.name; }

class PanelDecisionTest : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(PanelDecisionTest, HandsOverToTheGamePanelOnlyAtStartAndAfterAReturn) {
  const DecisionCase& c = GetParam();
  ProgramHarness harness;
  harness.program.state.enterGamesFirst = c.enterGamesFirst;
  harness.program.state.returnFlag = c.returnFlag;
  const std::optional<Step> next = panelDecision(harness.program);
  if (!c.expected) {
    EXPECT_FALSE(next.has_value());
  } else {
    // The assertion ends the test on an empty optional, so the next line never dereferences one.
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(*next, c.expected);
  }
  // A return is used up by the decision, or the next pass would jump to the game panel again.
  // enterGamesFirst is only read and keeps its value.
  EXPECT_EQ(harness.program.state.returnFlag, c.returnFlagAfter);
  EXPECT_EQ(harness.program.state.enterGamesFirst, c.enterGamesFirst);
}

// The first start has to build the game list, while a return goes directly to drawing the panel.
INSTANTIATE_TEST_SUITE_P(Flags, PanelDecisionTest,
                         ::testing::Values(DecisionCase{"firstStart", 1, 0, Step::buildGameList, 0},
                                           DecisionCase{"afterReturn", 0, 1, Step::drawGamePanel, 0},
                                           DecisionCase{"optionPanel", 0, 0, std::nullopt, 0}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ReturnToStart, KeepsTheSelectionAndAsksForBothListsAnew) {
  ProgramHarness harness;
  ProgramState& state = harness.program.state;
  state.selectedGame = 17;
  // It starts out different from selectedGame, so the 17 expected below can only come from the
  // copy.
  state.savedSelection = 3;
  state.drawnSelection = 17;
  state.drawnOption = 5;
  state.currentOption = 5;
  const Step next = returnToStart(harness.program);
  EXPECT_EQ(next, Step::startSequence);
  EXPECT_EQ(state.returnFlag, 1);
  EXPECT_EQ(state.savedSelection, 17);
  // Replacing both drawn positions with 999 is how the step asks for the lists to be drawn again.
  // currentOption keeps its 5, so the user's place among the options is not lost.
  EXPECT_EQ(state.drawnSelection, 999);
  EXPECT_EQ(state.drawnOption, 999);
  EXPECT_EQ(state.currentOption, 5);
}

std::string padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

struct PauseCase {
  int pausePromptOn;
  bool prompts;
};
void PrintTo(const PauseCase& c, std::ostream* out) { *out << "pausePromptOn " << c.pausePromptOn; }

class AfterGameTest : public ::testing::TestWithParam<PauseCase> {};

TEST_P(AfterGameTest, PromptsBelowTheGameOutputOnlyWhenThePauseIsExactlyOne) {
  const PauseCase& c = GetParam();
  ProgramHarness harness;
  Screen& screen = harness.program.screen;
  harness.program.state.pausePromptOn = c.pausePromptOn;
  // Puts game output on row 1, so that the prompt's place below it can be checked: row 2 blank,
  // text on rows 3 and 4.
  screen.print("MAME's last line");
  // The key arrives only after three polls without one, so the prompt has to keep waiting. When
  // there is no prompt the key must stay in the queue, which keysTaken() shows.
  harness.console.pushIdlePolls(3);
  harness.console.pushKeys({"q"});
  harness.console.setIdleLimit(0);

  const Step next = afterGameStep(harness.program);
  EXPECT_EQ(next, Step::returnToStart);
  if (c.prompts) {
    EXPECT_EQ(harness.console.keysTaken(), 1);
    EXPECT_EQ(screen.rowText(2), std::string(80, ' '));
    EXPECT_EQ(screen.rowText(3),
              padded("To toggle this pause ON/OFF, use F5 in OPTIONS and then save (F1)."));
    EXPECT_EQ(screen.rowText(4), padded("Press ANY KEY to return to QUORVIST......"));
  } else {
    EXPECT_EQ(harness.console.keysTaken(), 0);
    EXPECT_EQ(screen.rowText(3), std::string(80, ' '));
  }
}

// The value 2 does not prompt, although the option help shows it as ON.
INSTANTIATE_TEST_SUITE_P(PauseSetting, AfterGameTest,
                         ::testing::Values(PauseCase{0, false}, PauseCase{1, true}, PauseCase{2, false}),
                         [](const auto& testCase) {
                           return "pausePromptOn" + std::to_string(testCase.param.pausePromptOn);
                         });

// The ROM directories' reading beside the listing ends with the start,
// also when MAME is missing or a fatal error ends it.
class StartEndingEarlyTest : public ::testing::TestWithParam<bool> {};

TEST_P(StartEndingEarlyTest, LeavesNoThreadBehind) {
  const bool optionFilePresent = GetParam();
  testing::ScratchDirectory directory;
  // Gives the start a ROM directory to read, so that there is a reading to end.
  testing::writeLines("mame.cfg", {"rompath = roms"});
  testing::writeFile("roms/pacman.zip", "");
  if (optionFilePresent) testing::writeLines("quorvist.opt", {"-window", "ENDOFLINE"});
  testing::writeLines("quorvist.pat", {"ENDOFLINE"});
  ProgramHarness harness;
  // Linux lists one entry per thread of the process in this directory. The first count is taken
  // after the harness is built, so threads it may own are in both counts.
  const auto threads = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                         std::filesystem::directory_iterator());
  };
  const auto before = threads();
  // No mame.exe is written here, and with PATH limited to this directory none is found elsewhere.
  const testing::ScopedVariable path("PATH", directory.path().string());
  if (optionFilePresent) {
    EXPECT_EQ(startSequence(harness.program), Step::shutdown);
  } else {
    EXPECT_THROW(startSequence(harness.program), FatalError);
  }
  // Checked after the normal return and after the exception alike: a reading still running would
  // raise the count.
  EXPECT_EQ(threads(), before);
  EXPECT_TRUE(harness.program.earlyRomReadings.empty());
}

INSTANTIATE_TEST_SUITE_P(StartSequence, StartEndingEarlyTest, ::testing::Values(true, false),
                         [](const auto& test) { return test.param ? "MameMissing" : "NoOptionFile"; });

}  // namespace
}  // namespace quorvist
