/*
 * Drives the game panel with scripted keys over a list of eight games, then checks the cells drawn
 * and the state left behind. The start() and more() helpers both go through take(), which pushes
 * the keys, runs the panel and hands back the step that left it, or nothing if the keys ran out
 * first. The catalogue, the selection and the screen live in one harness for the whole test, so
 * each more() carries on from the find text, view and game the call before it left. The order of
 * calls within a test therefore matters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game_panel_fixture.h"
#include "mame/favourites.h"
#include "mame/front_end_settings.h"
#include "mame/play_log.h"
#include "program/bottom_row.h"

namespace quorvist {
namespace {

using testing::GamePanelFixture;

// Parentheses are needed for these one-key strings: braces would make a list of two characters out
// of the count and the key.
const std::string kEsc(1, keys::kEsc);
const std::string kEnter(1, keys::kEnter);
const std::string kBackspace(1, '\b');
const std::string kF3 = keys::extended(keys::kF3);
const std::string kF4 = keys::extended(keys::kF4);
const std::string kF5 = keys::extended(keys::kF5);
const std::string kInsert = keys::extended(keys::kInsert);
const std::string kDown = keys::extended(keys::kDown);
const std::string kEnd = keys::extended(keys::kEnd);
const std::string kBack = keys::extended(keys::kBack);

// The game panel of today's MAME over a small list with short names, in
// list order: a text several entries hold in their descriptions, a short
// name that is also a word of another description, accents and digits.
class GameCatalogueTest : public GamePanelFixture {
 protected:
  void SetUp() override {
    // Set before any key is taken, since the version decides whether find, views and favourites
    // exist at all; the DOS test below replaces it.
    harness.program.state.mameVersion = "MAME v0.251";
    // The order fixes the entry numbers the tests use, counted from 1: pacman is 3, pokemon 6 and
    // sf2 7. The escape in the Pokemon name ends before the m only because m is no hex digit.
    setEntries({{"1942", "1942 (Revision B)"},
                {"galaga88", "Galaga '88"},
                {"pacman", "Pac-Man (Midway)"},
                {"pacmania", "Pac-Mania"},
                {"pong", "Pong Doubles"},
                {"pokemon", "Pok\x82mon Puzzle"},
                {"sf2", "Street Fighter II: The World Warrior"},
                {"puckman", "Puck Man (Japan) pacman clone"}});
  }

  // Entries are numbered from 1. The count is raised before it is used as an index, so slot 0 is
  // left alone and the count ends at the number of entries given. Slots beyond the new count keep
  // what they held.
  void setEntries(const std::vector<std::pair<std::string, std::string>>& entries) {
    GameList& games = harness.program.games;
    games.gameCount = 0;
    for (const auto& [name, description] : entries) {
      GameEntry& entry = games.entries[static_cast<std::size_t>(++games.gameCount)];
      entry.shortName = name;
      entry.description = description;
    }
  }

  // Enters the panel as the first start does (the files read) on entry 1,
  // then takes the keys.
  std::optional<Step> start(const std::vector<std::string>& keys) {
    // Every start() begins on entry 1 again, even the second one in a test, whatever game was
    // selected before.
    harness.program.state.savedSelection = 1;
    return take(Step::enterGamePanel, keys);
  }
  // Draws the panel anew on the selected game, as after a launch, then
  // takes the keys.
  std::optional<Step> more(const std::vector<std::string>& keys) {
    // The panel is drawn from the saved selection, so without this copy it would fall back to the
    // game saved earlier instead of the one the last keys reached.
    harness.program.state.savedSelection = harness.program.state.selectedGame;
    return take(Step::drawGamePanel, keys);
  }
  // A returned step means that a key left the panel. No value means that the script ended with the
  // panel still open, which is the expected result for keys that only move, type or do nothing.
  std::optional<Step> take(Step first, const std::vector<std::string>& keys) {
    harness.console.pushKeys(keys);
    harness.console.setIdleLimit(3);
    try {
      // Entering is a step of its own that reads the files and names the step to go on with; a
      // redraw skips it and keeps what is in memory.
      if (first == Step::enterGamePanel) first = enterGamePanel(harness.program);
      return testing::runPanel(first, harness.program);
    } catch (const ScriptEnded&) {
      return std::nullopt;
    }
  }
  // Gives the short names in view order. A view position is not an entry number: after typing pac,
  // positions 1, 2 and 3 stand for entries 3, 4 and 8, so entryAt has to translate before the list
  // is read.
  std::vector<std::string> shown() const {
    std::vector<std::string> names;
    const CatalogueView& view = harness.program.catalogue;
    for (int i = 1; i <= view.count(); ++i)
      names.push_back(harness.program.games.entry(view.entryAt(i)).shortName);
    return names;
  }

  // The selected game is a number in the whole list, not a position in the view, so it can be
  // looked up directly even while find narrows the list.
  std::string selectedName() const {
    return harness.program.games.entry(harness.program.state.selectedGame).shortName;
  }
  // Both column bounds are included: 3 to 40 is 38 cells, which is the width the expected rows are
  // padded to.
  std::string listRow(int row) const { return cells(row, 3, 40); }
  std::string findRow() const { return cells(kBottomRow, 1, 40); }
  std::string count() const { return cells(4, 12, 21); }
};

// Brings an expected text to the width of the cells compared. Longer text would be cut without
// notice; the longest list row here, Street Fighter II with its bracket, fills the 38 cells
// exactly.
std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The slash opens find and does not become part of the text. Puck Man matches through the word
// pacman at the end of its description, and the selection moves from 1942, which does not match,
// to the first match.
TEST_F(GameCatalogueTest, TypingNarrowsTheListAndCountsTheMatches) {
  start({"/", "p", "a", "c"});
  EXPECT_EQ(listRow(6), padded("[ Pac-Man (Midway)", 38));
  EXPECT_EQ(listRow(7), padded("  Pac-Mania", 38));
  EXPECT_EQ(listRow(8), padded("  Puck Man (Japan) pacman clone", 38));
  EXPECT_EQ(listRow(9), std::string(38, ' '));
  EXPECT_EQ(count(), "    1/ 3  ");
  EXPECT_EQ(findRow(), padded("Find: pac_   3 matches", 40));
  EXPECT_EQ(harness.program.screen.cellAt(kBottomRow, 1).fg, 15);
  EXPECT_EQ(selectedName(), "pacman");
}

struct FindCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  std::vector<std::string> typed;
  std::vector<std::string> shown;  // short names, in the order shown
};

// The parameter interface is added alone because the fixture already brings the test base class;
// TestWithParam would bring in a second one.
class FindModeRuleTest : public GameCatalogueTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindModeRuleTest, ShowsTheMatchesInListOrderExactNameFirst) {
  // Find is opened with F3 here, so a slash typed afterwards is the first key of the text. That is
  // what the slashIsText case relies on, and no entry holds a slash.
  std::vector<std::string> keys = {kF3};
  for (const std::string& key : GetParam().typed) keys.push_back(key);
  start(keys);
  EXPECT_EQ(shown(), GetParam().shown);
}

// Each case types one key at a time, so the view is narrowed and widened step by step. In
// backspaceWidensAgain, pon loses two letters and the remaining p finds five games; 1942, galaga88
// and sf2 have no p in name or description. In wordsInAnyOrder, str is only the beginning of
// Street, and it comes after world although the description has them the other way round.
INSTANTIATE_TEST_SUITE_P(
    Texts, FindModeRuleTest,
    ::testing::Values(
        FindCase{"wordsInAnyOrder", {"w", "o", "r", "l", "d", " ", "s", "t", "r"}, {"sf2"}},
        FindCase{"shortNameFirst", {"p", "a", "c", "m", "a", "n"}, {"pacman", "pacmania", "puckman"}},
        FindCase{"accentsIgnored", {"P", "O", "K", "E"}, {"pokemon"}},
        FindCase{"digitsInTheMiddle", {"8", "8"}, {"galaga88"}},
        FindCase{"backspaceToEmptyShowsAll",
                 {"z", "z", kBackspace, kBackspace},
                 {"1942", "galaga88", "pacman", "pacmania", "pong", "pokemon", "sf2", "puckman"}},
        FindCase{"backspaceWidensAgain",
                 {"p", "o", "n", kBackspace, kBackspace},
                 {"pacman", "pacmania", "pong", "pokemon", "puckman"}},
        FindCase{"slashIsText", {"/"}, {}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(GameCatalogueTest, NoMatchSaysSoAndKeepsTheTextEditable) {
  start({"/", "x", "y", "z"});
  EXPECT_EQ(cells(6, 5, 40), padded("No game matches the find text.", 36));
  EXPECT_EQ(findRow(), padded("Find: xyz_   no match", 40));
  // With nothing shown there is no position to give, so its place stays blank while the total
  // reads 0.
  EXPECT_EQ(count(), "     / 0  ");
  // Enter, F5 and moves do nothing while nothing is shown; Backspace edits.
  EXPECT_EQ(more({kEnter, kF5, kDown, keys::extended(keys::kF1), kBackspace, kBackspace}), std::nullopt);
  // Two Backspaces have cut xyz to x, which no entry holds either, so the message stays. One more
  // empties the text and the whole list returns.
  EXPECT_EQ(harness.program.catalogue.findText(), "x");
  EXPECT_EQ(cells(6, 5, 40), padded("No game matches the find text.", 36));
  more({kBackspace});
  EXPECT_EQ(listRow(6), padded("[ 1942 (Revision B)", 38));
}

// Down goes from entry 3 to entry 4 and End to entry 8, the third match, passing over the games
// between that do not match. Down on the last match stays there.
TEST_F(GameCatalogueTest, MovesStayWithinTheMatches) {
  start({"/", "p", "a", "c", kDown});
  EXPECT_EQ(selectedName(), "pacmania");
  EXPECT_EQ(count(), "    2/ 3  ");
  more({kEnd});
  EXPECT_EQ(selectedName(), "puckman");
  EXPECT_EQ(cells(22, 58, 58), std::string(1, '\xBA'));
  more({kDown});
  EXPECT_EQ(selectedName(), "puckman");
}

// Each pass leaves find again, so the second starts under the same conditions as the first. The
// position changes from one among the matches to 6 of 8, but the selected game stays and is drawn
// on the top row.
TEST_F(GameCatalogueTest, EscOrThePadsWayBackLeavesFindOnTheSameGameThenEscQuits) {
  for (const std::string& back : {kEsc, kBack}) {
    SCOPED_TRACE(back == kEsc ? "Esc" : "the pad's way back");
    EXPECT_EQ(start({"/", "p", "o", "k", back}), std::nullopt);
    EXPECT_FALSE(harness.program.catalogue.finding());
    EXPECT_EQ(harness.program.state.selectedGame, 6);
    EXPECT_EQ(listRow(6), padded("[ Pok\x82mon Puzzle", 38));
    EXPECT_EQ(listRow(7), padded("  Street Fighter II: The World Warrior", 38));
    EXPECT_EQ(count(), "    6/ 8  ");
    EXPECT_EQ(findRow(), std::string(40, ' '));
  }
  EXPECT_EQ(more({kEsc}), Step::exitProgram);
}

TEST_F(GameCatalogueTest, ThePadsWayBackOutsideFindChangesNothingAndNeverQuits) {
  EXPECT_EQ(start({kDown, kBack, kBack, kDown}), std::nullopt);
  // One screen is kept for each key taken, counted from 0. Screen 1 is the one after the first
  // Down, and 2 and 3 follow the two ways back, so equal screens show that neither changed a cell.
  // The last Down then still moves from entry 2 to 3.
  const std::vector<std::string>& screens = harness.console.screensAtKeys();
  EXPECT_EQ(screens.at(2), screens.at(1)) << "as the way back was taken";
  EXPECT_EQ(screens.at(3), screens.at(1));
  EXPECT_EQ(selectedName(), "pacman");
  EXPECT_FALSE(harness.program.catalogue.finding());
}

TEST_F(GameCatalogueTest, EnterLaunchesTheSelectedMatchAndTheFindSurvives) {
  EXPECT_EQ(start({"/", "s", "f", "2", kEnter}), Step::launchGame);
  // The launch goes by the number in the whole list: sf2 is the first and only match shown, but
  // entry 7.
  EXPECT_EQ(harness.program.state.selectedGame, 7);
  // Back from the game, the panel is drawn anew from the saved selection.
  more({});
  EXPECT_TRUE(harness.program.catalogue.finding());
  EXPECT_EQ(listRow(6), padded("[ Street Fighter II: The World Warrior", 38));
  EXPECT_EQ(findRow(), padded("Find: sf2_   1 match", 40));
}

TEST_F(GameCatalogueTest, F5ActsOnTheSelectedMatch) {
  // The name is padded to ten columns, so the quoted description begins in column 11.
  testing::writeLines("dirlist2.txt", {"pong      \"Pong Doubles\""});
  start({"/", "p", "o", "n", "g", kF5});
  EXPECT_EQ(cells(4, 70, 77), "PONG    ");
}

// The selected game is drawn on row 6, with the bracket in column 3 and the mark in column 4.
// After Up, pacman is on row 7 and still marked, so the mark belongs to the game and not to the
// row. A second Insert on the same game takes it off again, in the saved file too.
TEST_F(GameCatalogueTest, InsertMarksAFavouriteInColumnFourAndSavesIt) {
  start({kDown, kDown, kInsert});
  EXPECT_EQ(cells(6, 3, 8), "[\x03Pac-");
  EXPECT_EQ(Favourites::read(".").names(), (std::set<std::string, std::less<>>{"pacman"}));
  more({keys::extended(keys::kUp)});
  EXPECT_EQ(cells(6, 3, 8), "[ Gala");
  EXPECT_EQ(cells(7, 3, 8), " \x03Pac-");
  EXPECT_EQ(cells(8, 3, 8), "  Pac-");
  more({kDown, kInsert});
  EXPECT_TRUE(Favourites::read(".").names().empty());
  EXPECT_EQ(cells(6, 3, 8), "[ Pac-");
}

TEST_F(GameCatalogueTest, ViewsCycleAndAreRemembered) {
  Favourites favourites;
  favourites.toggle("pong");
  favourites.toggle("sf2");
  ASSERT_TRUE(favourites.save("."));
  PlayHistory history;
  const auto at = [](int minutes) { return std::chrono::sys_seconds{std::chrono::minutes{minutes}}; };
  // The plays are chosen so that the two history views differ: 1942 was played last, but pacman
  // leads in runs, two to one, and in seconds, 20 to 5. Pacman's two records must still give a
  // single row.
  history.record(".", {.shortName = "pacman", .start = at(1), .secondsPlayed = 10, .status = {}});
  history.record(".", {.shortName = "pacman", .start = at(2), .secondsPlayed = 10, .status = {}});
  history.record(".", {.shortName = "1942", .start = at(3), .secondsPlayed = 5, .status = {}});

  // The favourites and the history have to be saved by now, because entering the panel reads them.
  start({});
  EXPECT_EQ(cells(17, 59, 77), " F4- View  ALL     ");
  EXPECT_EQ(cells(17, 78, 79), "  ") << "the line stays in its 19 columns";
  more({kF4});
  // Favourites keep the list order, entry 5 before entry 7. Entry 1 is not among them, so the
  // selection moves to the first one shown.
  EXPECT_EQ(shown(), (std::vector<std::string>{"pong", "sf2"}));
  EXPECT_EQ(cells(17, 59, 77), " F4- View  FAVS    ");
  EXPECT_EQ(cells(17, 78, 79), "  ") << "the line stays in its 19 columns";
  EXPECT_EQ(count(), "    1/ 2  ");
  more({kF4});
  EXPECT_EQ(shown(), (std::vector<std::string>{"1942", "pacman"}));
  EXPECT_EQ(cells(17, 59, 77), " F4- View  RECENT  ");
  EXPECT_EQ(cells(17, 78, 79), "  ") << "the line stays in its 19 columns";
  more({kF4});
  EXPECT_EQ(shown(), (std::vector<std::string>{"pacman", "1942"}));
  EXPECT_EQ(cells(17, 59, 77), " F4- View  MOST    ");
  EXPECT_EQ(cells(17, 78, 79), "  ") << "the line stays in its 19 columns";
  // The file holds the full name of the view, while the help row has room only for MOST.
  EXPECT_EQ(FrontEndSettings::read(".").value("view"), "MOST PLAYED");

  // A view combines with find; Esc leaves find back in the view.
  more({"/", "p", "a", "c"});
  // Find searches only the games of the view: pacmania and puckman match pac too, but were never
  // played.
  EXPECT_EQ(shown(), (std::vector<std::string>{"pacman"}));
  more({kEsc});
  EXPECT_EQ(shown(), (std::vector<std::string>{"pacman", "1942"}));

  // The next run starts in the view remembered.
  harness.program.catalogue.setKind(CatalogueViewKind::all);
  // The kind was set back to all in memory only, so the view found after entering comes from the
  // settings file. One more F4 then wraps round from the last view to the first.
  start({});
  EXPECT_EQ(harness.program.catalogue.kind(), CatalogueViewKind::mostPlayed);
  more({kF4});
  EXPECT_EQ(harness.program.catalogue.kind(), CatalogueViewKind::all);
}

TEST_F(GameCatalogueTest, HelpRowsBelowTheBlock) {
  start({});
  EXPECT_EQ(cells(16, 59, 77), " F3/ - FIND a game ");
  EXPECT_EQ(cells(18, 59, 77), " INS- Favourite    ");
  EXPECT_EQ(cells(15, 59, 77), " ESC- QUIT QUORVIST");
  // The option panel draws no such rows, nor a find line: Tab leaves them
  // blank, and the find is there again on the way back.
  EXPECT_EQ(more({"/", "p", std::string(1, keys::kTab)}), Step::enterOptionPanel);
  for (int row = 16; row <= 18; ++row) EXPECT_EQ(cells(row, 59, 77), std::string(19, ' ')) << "row " << row;
  EXPECT_EQ(findRow(), std::string(40, ' '));
  // Drawing without keys is enough: the text p and its five matches were kept while the option
  // panel was asked for.
  more({});
  EXPECT_EQ(findRow(), padded("Find: p_   5 matches", 40));
}

// The specified MAME's panel: none of it. The keys are keys no row names,
// no row below the help block, row 24 or file of the front end's own is
// written.
TEST_F(GameCatalogueTest, TheDosMameShowsNoneOfIt) {
  // Replaces the version chosen in SetUp, and must do so before the panel is entered.
  harness.program.state.mameVersion = "M.A.M.E. v0.37 BETA 16";
  start({"/", "p", kF3, "o", kF4, kInsert, keys::extended(keys::kUp)});
  EXPECT_FALSE(harness.program.catalogue.finding());
  EXPECT_EQ(harness.program.catalogue.kind(), CatalogueViewKind::all);
  for (int row = 16; row <= 22; ++row) EXPECT_EQ(cells(row, 59, 77), std::string(19, ' ')) << "row " << row;
  for (int row = 23; row <= 25; ++row) EXPECT_EQ(cells(row, 1, 80), std::string(80, ' ')) << "row " << row;
  EXPECT_EQ(cells(6, 3, 5), "[ P") << "p then o type ahead: Pong Doubles... P fallback";
  EXPECT_FALSE(std::filesystem::exists(kFavouritesName));
  EXPECT_FALSE(std::filesystem::exists(kFrontEndSettingsName));
  EXPECT_FALSE(std::filesystem::exists(kPlayLogName));
}

}  // namespace
}  // namespace quorvist
