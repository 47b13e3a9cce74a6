/*
 * Feeds key scripts to the game panel and checks the selection, the type-ahead prefix, the name F5
 * shows and the step handed over to. Moves and leaving keys run as parameter tables; the rest are
 * single scripts. `run` gives nothing while the panel is still taking keys and a step once it has
 * left, so that result tells the two kinds of key apart. Checks made after `run` see only the last
 * screen, while `rowAtKey` looks back at the screen as a given key was taken, before that key took
 * effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/random.h"
#include "flow/shutdown.h"
#include "game_panel_fixture.h"
#include "launch/game_file_actions.h"
#include "launch/launch_game.h"
#include "options/option_panel.h"
#include "program/list_view.h"

namespace quorvist {
namespace {

using testing::GamePanelFixture;
using testing::writeLines;

// Both helpers read the live screen: the start of the list's top row, where the selection stands,
// and the eight columns of row 4 that hold the short name.
class GamePanelKeysTest : public GamePanelFixture {
 protected:
  std::string topRow() const { return cells(6, 3, 12); }
  std::string shownName() const { return cells(4, 70, 77); }
};

struct MoveCase {
  const char* name;
  int gameCount;
  int start;
  std::vector<int> scanCodes;
  int selected;
};

class GamePanelMoveTest : public GamePanelKeysTest, public ::testing::WithParamInterface<MoveCase> {};

// A page is 17 entries, the rows the list shows: PgDn takes 5 to 22 and PgUp takes 20 to 3. Past
// either end the move stops at the end, so 30 + 17 gives 40. SeveralMoves goes 1, 2, 3, 20, 19.
TEST_P(GamePanelMoveTest, MovesTheSelectionWithinTheList) {
  const MoveCase& c = GetParam();
  setNumberedGames(c.gameCount);
  std::vector<std::string> script;
  for (int scanCode : c.scanCodes) script.push_back(key(scanCode));
  EXPECT_EQ(run(script, c.start), std::nullopt);
  EXPECT_EQ(harness.program.state.selectedGame, c.selected);
  EXPECT_EQ(harness.program.state.drawnSelection, c.selected);
  // Only the columns the text fills are compared: "[ Game 6" has 8 characters, so columns 3 to 10.
  const std::string top = "[ Game " + std::to_string(c.selected);
  EXPECT_EQ(cells(6, 3, 2 + static_cast<int>(top.size())), top);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, GamePanelMoveTest,
    ::testing::Values(
        MoveCase{"Down", 40, 5, {keys::kDown}, 6}, MoveCase{"Up", 40, 5, {keys::kUp}, 4},
        MoveCase{"PgUpStopsAtTheFirst", 40, 5, {keys::kPgUp}, 1}, MoveCase{"PgUp", 40, 20, {keys::kPgUp}, 3},
        MoveCase{"PgDn", 40, 5, {keys::kPgDn}, 22}, MoveCase{"PgDnStopsAtTheLast", 40, 30, {keys::kPgDn}, 40},
        MoveCase{"Home", 40, 25, {keys::kHome}, 1}, MoveCase{"End", 40, 5, {keys::kEnd}, 40},
        MoveCase{"UpAtTheFirst", 40, 1, {keys::kUp}, 1}, MoveCase{"DownAtTheLast", 40, 40, {keys::kDown}, 40},
        MoveCase{"OtherExtendedKey", 40, 7, {keys::kDelete}, 7},
        MoveCase{"SeveralMoves", 40, 1, {keys::kDown, keys::kDown, keys::kPgDn, keys::kUp}, 19},
        MoveCase{"OneEntry",
                 1,
                 1,
                 {keys::kUp, keys::kDown, keys::kHome, keys::kEnd, keys::kPgUp, keys::kPgDn, keys::kF8},
                 1}),
    [](const auto& test) { return std::string(test.param.name); });

// Up and Home at the first entry and Delete change no selection, so the name still stands when key
// 4, Down, is taken. Down then blanks the columns, but romSetName keeps GAME1: only the display is
// cleared.
TEST_F(GamePanelKeysTest, F5ShowsTheNameUntilAMoveChangesTheSelection) {
  setNumberedGames(3);
  writeNumberedDatabase(3);
  run({key(keys::kF5), key(keys::kUp), key(keys::kHome), key(keys::kDelete), key(keys::kDown)});
  EXPECT_EQ(rowAtKey(1, 4).substr(69, 8), "GAME1   ");
  EXPECT_EQ(rowAtKey(4, 4).substr(69, 8), "GAME1   ");
  EXPECT_EQ(harness.program.state.romSetName, "GAME1");
  EXPECT_EQ(harness.program.state.showRomSetName, 0);
  EXPECT_EQ(shownName(), std::string(8, ' '));
  EXPECT_EQ(topRow(), "[ Game 2  ");
}

TEST_F(GamePanelKeysTest, F5ShowsTheNameInColourFive) {
  setNumberedGames(12);
  writeNumberedDatabase(12);
  run({key(keys::kF5)}, 12);
  EXPECT_EQ(shownName(), "GAME12  ");
  EXPECT_EQ(harness.program.screen.cellAt(4, 70).fg, 5);
}

// Unlike Delete above, a typed character blanks the name even when no entry begins with it, as
// with x.
TEST_F(GamePanelKeysTest, KeysWithoutAMoveOfTheirOwnDrawTheListAgain) {
  for (const std::string typed : {"x", "!", "G", " "}) {
    setGames({"Galaga", "Galaxian"});
    writeLines("dirlist2.txt", {"galaga    \"Galaga\"", "galaxian  \"Galaxian\""});
    run({key(keys::kF5), typed}, 2);
    EXPECT_EQ(shownName(), std::string(8, ' ')) << "after " << typed;
  }
}

// The search starts from the top of the list: with Galaxian selected, "ga" goes back to Galaga
// although Galaxian fits too. Down in between does not empty the prefix, so u makes it "gau".
TEST_F(GamePanelKeysTest, TypeAheadContinuesThePrefixAcrossMoves) {
  setGames({"Galaga", "Galaxian", "Gauntlet"});
  run({"g", key(keys::kDown), "a", "u"}, 3);
  EXPECT_EQ(rowAtKey(1, 6).substr(2, 8), "[ Galaga");
  EXPECT_EQ(rowAtKey(2, 6).substr(2, 10), "[ Galaxian");
  EXPECT_EQ(rowAtKey(3, 6).substr(2, 8), "[ Galaga");
  EXPECT_EQ(topRow(), "[ Gauntlet");
  EXPECT_EQ(harness.program.state.searchText, "gau");
  EXPECT_EQ(harness.program.state.searchLength, 3);
}

// Were "ga" kept, u would make "gau" and select entry 3. On its own it fits no entry, so the
// selection stays and the prefix ends empty.
TEST_F(GamePanelKeysTest, DrawingThePanelEmptiesThePrefix) {
  setGames({"Galaga", "Galaxian", "Gauntlet"});
  harness.program.state.searchText = "ga";
  harness.program.state.searchLength = 2;
  run({"u"});
  EXPECT_EQ(harness.program.state.selectedGame, 1);
  EXPECT_EQ(harness.program.state.searchText, "");
}

TEST_F(GamePanelKeysTest, F8PicksFromTheProgramsGenerator) {
  setNumberedGames(500);
  harness.program.random.setRandomSeed(4711);
  // The copy must be taken after seeding and before the run, so that it repeats the numbers the
  // panel will draw.
  Random replay = harness.program.random;
  run({key(keys::kF8), key(keys::kF8)});
  int expected = 1;
  // Only the second pick is compared, but the first must be drawn as well to bring the copy to the
  // same point. A further draw by the panel in between would make the two differ.
  for (int pick = 0; pick < 2; ++pick)
    expected = boundedEntry(randomEntry(replay.randomUnit(), 500), 500, BoundsOrder::lowerThenUpper);
  EXPECT_EQ(harness.program.state.selectedGame, expected);
}

struct LeaveCase {
  const char* name;
  std::string key;
  std::optional<Step> step;
  bool looksUpTheName;
};

class GamePanelLeaveTest : public GamePanelKeysTest, public ::testing::WithParamInterface<LeaveCase> {};

// Down moves 4 to 5 first, so the looked-up name must be GAME5, that of the selection at the time
// of leaving and not of the start.
TEST_P(GamePanelLeaveTest, HandsOverToTheKeysStep) {
  const LeaveCase& c = GetParam();
  setNumberedGames(9);
  writeNumberedDatabase(9);
  harness.program.state.viewerPresent = 1;
  harness.program.state.savedSelection = 1;
  EXPECT_EQ(run({key(keys::kDown), c.key}, 4), c.step);
  EXPECT_EQ(harness.program.state.selectedGame, 5);
  EXPECT_EQ(harness.program.state.romSetName, c.looksUpTheName ? "GAME5" : "");
  EXPECT_EQ(harness.program.state.showRomSetName, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, GamePanelLeaveTest,
    ::testing::Values(LeaveCase{"Esc", std::string(1, keys::kEsc), Step::exitProgram, false},
                      LeaveCase{"Enter", std::string(1, keys::kEnter), Step::launchGame, false},
                      LeaveCase{"Tab", std::string(1, keys::kTab), Step::enterOptionPanel, false},
                      LeaveCase{"F1", keys::extended(keys::kF1), Step::resetGameConfig, true},
                      LeaveCase{"F2", keys::extended(keys::kF2), Step::resetGameHighScores, true},
                      LeaveCase{"F12", keys::extended(keys::kF12), Step::viewSnapshot, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(GamePanelKeysTest, TabKeepsTheSelectionForTheReturn) {
  setNumberedGames(9);
  run({key(keys::kDown), std::string(1, keys::kTab)}, 4);
  EXPECT_EQ(harness.program.state.savedSelection, 5);
}

// The name is on the screen although showRomSetName is 0 after F1, as the leaving cases check.
TEST_F(GamePanelKeysTest, F1ShowsTheNameBeforeTheReset) {
  setNumberedGames(9);
  writeNumberedDatabase(9);
  run({key(keys::kF1)}, 7);
  EXPECT_EQ(shownName(), "GAME7   ");
}

}  // namespace
}  // namespace quorvist
