/*
 * Checks the merge that looks up which games of a sorted database are present in a sorted
 * inventory, and the load that turns the result into the game table. The fixture's match() writes
 * both input files, runs the merge and keeps the matched sets; the merge leaves namelist.txt,
 * notfound.txt, the game count and a percentage on row 4. Loading starts from namelist.txt and the
 * count, so a test has to call match() or supply both itself before loadGameList. The percentage
 * and the lookup of short names are also tested alone.
 */
#include "games/game_matching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/text_ops.h"
#include "support/program_harness.h"
#include "support/scratch_directory.h"

namespace quorvist {
namespace {

using testing::ProgramHarness;
using testing::readLines;
using testing::ScratchDirectory;
using testing::writeLines;

using Lines = std::vector<std::string>;

// Builds a line of the ten-column layout: dkong gets five blanks, and the quote stands in column
// 11. The size is cast so that the subtraction is signed; unsigned, a name of more than ten
// characters would wrap round to a huge count.
std::string gameLine(const std::string& name, const std::string& description) {
  return name + blanks(10 - static_cast<long>(name.size())) + "\"" + description + "\"";
}

// No game line: the merge has to pass over it at any place, but it still counts among the lines of
// the database.
const std::string kHeader = "Name:     Description:";

// Has no test base class of its own, so that suites with parameters and suites without can both
// add it to the base they need.
class MatchingFixture {
 protected:
  // Writes both files and runs the merge over them.
  void match(const Lines& database, const Lines& inventory) {
    // Both lists must already be sorted by name, since the merge goes through each of them once,
    // side by side.
    writeLines("dirlist2.txt", database);
    writeLines("havelist.txt", inventory);
    // The line count is the whole against which progress is shown. The result is kept because the
    // load needs it to give the descriptions their short names.
    matched = matchSupportedGames(harness.program.games, harness.program.files, harness.program.console,
                                  static_cast<long>(database.size()));
  }
  std::string statusRow() const { return harness.program.screen.rowText(4); }

  // Declared before the harness, so it is made first and destroyed last, and the program lives
  // wholly within the scratch directory's lifetime.
  ScratchDirectory scratch;
  ProgramHarness harness;
  MatchedSets matched;
};

// The inventory holds upper-case names only. A present game is expected by its description alone,
// a missing one by its whole database line.
struct MatchCase {
  const char* name;
  Lines database;
  Lines inventory;
  Lines nameList;
  Lines notFound;
};

class MatchingTest : public MatchingFixture, public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchingTest, WritesPresentAndMissingGames) {
  const MatchCase& c = GetParam();
  match(c.database, c.inventory);
  EXPECT_EQ(readLines("namelist.txt"), c.nameList);
  EXPECT_EQ(readLines("notfound.txt"), c.notFound);
  // The merge itself sets the count, before anything is loaded.
  EXPECT_EQ(harness.program.games.gameCount, static_cast<int>(c.nameList.size()));
}

const std::string kDkong = gameLine("dkong", "Donkey Kong (US set 1)");
const std::string kGalaga = gameLine("galaga", "Galaga (Namco rev. B)");
const std::string kPacman = gameLine("pacman", "Pac-Man (Midway)");
const std::string kZaxxon = gameLine("zaxxon", "Zaxxon (set 1, rev D)");
// Names of more than eight characters use the wider layout: nine characters and nine blanks put
// the quote in column 19.
const std::string kMspactwin = "mspactwin         \"Ms Pac-Man Twin (Argentina)\"";
const std::string kRbislande = "rbislande         \"Rainbow Islands - Extra Version\"";

// In the first case dkong matches, galaga sorts before PACMAN and is missing, pacman matches, and
// at zaxxon the inventory is used up. The merge ends there, so zaxxon is in neither file. For the
// same reason an empty inventory gives two empty files. Before the first inventory name is read,
// eight zeros stand in its place: a game of that name matches them, and the shorter 000 sorts
// before them and is missing.
INSTANTIATE_TEST_SUITE_P(
    Merges, MatchingTest,
    ::testing::Values(
        MatchCase{"InventoryRunsOutBeforeTheLastGame",
                  {kHeader, kDkong, kGalaga, kPacman, kZaxxon},
                  {"DKONG", "PACMAN"},
                  {"Donkey Kong (US set 1)", "Pac-Man (Midway)"},
                  {kGalaga}},
        MatchCase{"NamesMatchingNoGameAreSkipped",
                  {kHeader, kDkong, kPacman},
                  {"CFG", "DKONG", "HI", "PACMAN"},
                  {"Donkey Kong (US set 1)", "Pac-Man (Midway)"},
                  {}},
        MatchCase{"ShorterInventoryNameDoesNotMatch", {gameLine("abcd", "Abcd"), kPacman}, {"ABC"}, {}, {}},
        MatchCase{"ShorterNameAdvancesToTheNextOne",
                  {gameLine("abcd", "Abcd"), kPacman},
                  {"ABC", "ABCE", "PACMAN"},
                  {"Pac-Man (Midway)"},
                  {gameLine("abcd", "Abcd")}},
        MatchCase{"LetterCaseOfTheNameIgnoredOfTheDescriptionKept",
                  {gameLine("PacMan", "PAC-man"), kZaxxon},
                  {"PACMAN", "ZAXXON"},
                  {"PAC-man", "Zaxxon (set 1, rev D)"},
                  {}},
        MatchCase{"EightZerosMeetTheStartingText", {gameLine("00000000", "Zeros")}, {}, {"Zeros"}, {}},
        MatchCase{"FewerZerosAreMissingWithoutReadingTheInventory",
                  {gameLine("000", "Three zeros"), kDkong},
                  {"DKONG"},
                  {"Donkey Kong (US set 1)"},
                  {gameLine("000", "Three zeros")}},
        MatchCase{"EmptyInventoryEndsAtTheFirstGame", {kHeader, kDkong, kPacman}, {}, {}, {}},
        MatchCase{"EmptyDatabase", {}, {"DKONG"}, {}, {}},
        MatchCase{"HeaderAnywhereIsSkipped",
                  {kDkong, kHeader, kPacman},
                  {"DKONG", "PACMAN"},
                  {"Donkey Kong (US set 1)", "Pac-Man (Midway)"},
                  {}},
        MatchCase{"LinesThatAreNoGameLinesArePassedOver",
                  {kDkong, "", "galagaxyz \"Nine\"", gameLine("..", "Parent"), gameLine("g\\x", "Slash"),
                   "galaxian  ", kPacman},
                  {"..", "DKONG", "G\\X", "GALAXIAN", "PACMAN"},
                  {"Donkey Kong (US set 1)", "Pac-Man (Midway)"},
                  {}},
        // Both layouts in one sorted database: a long name sorts behind the
        // shorter names it begins with, as the inventory's names do.
        MatchCase{"LongNamesInTheEighteenColumnLayout",
                  {kHeader, gameLine("mspacman", "Ms. Pac-Man"), kMspactwin, kPacman,
                   gameLine("rbisland", "Rainbow"), kRbislande, kZaxxon},
                  {"MSPACTWIN", "RBISLAND", "RBISLANDE", "ZAXXON"},
                  {"Ms Pac-Man Twin (Argentina)", "Rainbow", "Rainbow Islands - Extra Version",
                   "Zaxxon (set 1, rev D)"},
                  {gameLine("mspacman", "Ms. Pac-Man"), kPacman}},
        MatchCase{"NamesOutOfTheirLayoutArePassedOver",
                  {kDkong, "galagamkii \"Nine in ten\"", "galagamkiii         \"Eleven shifted\"",
                   "galagamkiiiiiiiiii \"Eighteen\"", "galag\x01mkii        \"Control\"", kGalaga, kPacman},
                  {"DKONG", "GALAG\x01MKII", "GALAGAMKII", "GALAGAMKIII", "GALAGAMKIIIIIIIIII", "PACMAN"},
                  {"Donkey Kong (US set 1)", "Pac-Man (Midway)"},
                  {kGalaga}}),
    [](const auto& test) { return std::string(test.param.name); });

// The inventory's last name steers how far the merge gets, as it stops at the first game after
// that name.
struct ProgressCase {
  const char* name;
  Lines inventory;  // where it runs out decides the last line read
  std::string shown;
};

class ProgressTest : public MatchingFixture, public ::testing::TestWithParam<ProgressCase> {};

// 200 game lines G001 to G200: the merge reads up to the first line whose
// name sorts after the inventory's last name.
TEST_P(ProgressTest, ShowsTheShareOfLinesReadOnRowFour) {
  Lines database;
  // There is no header, so game number and line number agree. The zeros in front keep the names
  // sorted: g010 has to come after g009.
  for (int i = 1; i <= 200; ++i) {
    std::string number = std::to_string(i);
    database.push_back(
        gameLine((std::string("g") += std::string(3 - number.size(), '0')) + number, "Game " + number));
  }
  match(database, GetParam().inventory);
  EXPECT_EQ(statusRow().substr(3, 37), "Searching for ROMSETS, please wait...");
  // The text index counts from 0 and the screen column from 1, so index 44 is column 45 and the
  // first digit stands in column 46, the cell checked next. All six cells are compared, so digits
  // left over from a wider value would show.
  EXPECT_EQ(statusRow().substr(44, 6), GetParam().shown);
  EXPECT_EQ(harness.program.screen.cellAt(4, 46).fg, 15);
}

INSTANTIATE_TEST_SUITE_P(Lines200, ProgressTest,
                         ::testing::Values(ProgressCase{"FirstLine", {}, " 0 %  "},
                                           ProgressCase{"SeventhLine", {"G006"}, " 3 %  "},
                                           ProgressCase{"HundredthLine", {"G099"}, " 50 % "},
                                           ProgressCase{"LineBeforeAChange", {"G132"}, " 66 % "},
                                           ProgressCase{"LineOfAChange", {"G133"}, " 67 % "},
                                           ProgressCase{"LastLine", {"G200"}, " 100 %"}),
                         [](const auto& test) { return std::string(test.param.name); });

// The fraction is cut off, not rounded: 2 of 3 gives 66, and 26499 of 26500 still gives 99, so 100
// is kept for the last line.
TEST(ProgressPercentTest, DividesFirstThenMultipliesInSinglePrecision) {
  struct Case {
    long linesRead, databaseLineCount;
    int expected;
  };
  // 57 / 100 x 100 is 56.99... in double precision but 57 in single.
  for (const Case& c : std::vector<Case>{{1, 200, 0},
                                         {100, 200, 50},
                                         {199, 200, 99},
                                         {200, 200, 100},
                                         {1, 3, 33},
                                         {2, 3, 66},
                                         {57, 100, 57},
                                         {29, 100, 29},
                                         {26499, 26500, 99}}) {
    EXPECT_EQ(progressPercent(c.linesRead, c.databaseLineCount), c.expected)
        << c.linesRead << " of " << c.databaseLineCount;
  }
}

class LoadGameListTest : public MatchingFixture, public ::testing::Test {};

TEST_F(LoadGameListTest, LoadsTheSortedDescriptionsAndShowsTheSortMessage) {
  // The lower-case battlezone has to stay ahead of Donkey Kong, so the sort must ignore case;
  // compared by bytes it would come last.
  match({kHeader, gameLine("bzone", "battlezone"), kDkong, kGalaga, gameLine("mspacman", "Ms. Pac-Man")},
        {"BZONE", "DKONG", "GALAGA", "MSPACMAN"});
  // Without the matched sets the load still fills in and sorts the descriptions.
  loadGameList(harness.program.games, harness.program.files, harness.program.screen,
               harness.program.interpreter);
  const GameList& games = harness.program.games;
  ASSERT_EQ(games.gameCount, 4);
  Lines descriptions;
  for (int i = 1; i <= games.gameCount; ++i) descriptions.push_back(games.description(i));
  EXPECT_EQ(descriptions,
            (Lines{"battlezone", "Donkey Kong (US set 1)", "Galaga (Namco rev. B)", "Ms. Pac-Man"}));
  // The last database line was read, so the merge left 100 % on the row. The sort message covers
  // text indexes 3 to 44, and the digits begin at 45, directly behind it.
  EXPECT_EQ(readLines("romshave.txt").size(), 4u);
  // The last progress value stays visible behind the 42-character message.
  EXPECT_EQ(statusRow().substr(3, 47), "Sorting the Game Name List, please wait...100 %");
}

// The sort reorders the descriptions; each entry keeps the present set it
// was matched from. Two present sets that share a description both show
// the first one's name, as the database orders them.
TEST_F(LoadGameListTest, EachEntryKeepsTheShortNameOfItsPresentSet) {
  // Qbert is in the database but not in the inventory, so it takes up no entry and Zaxxon becomes
  // the fourth.
  match({kHeader, gameLine("bzone", "battlezone"), gameLine("pengo", "Pengo"), gameLine("pengo2", "Pengo"),
         gameLine("qbert", "Q*bert"), gameLine("zaxxon", "Zaxxon")},
        {"BZONE", "PENGO", "PENGO2", "ZAXXON"});
  // The short names come from the sets kept by match(), looked up by description; namelist.txt
  // itself holds descriptions only.
  loadGameList(harness.program.games, harness.program.files, harness.program.screen,
               harness.program.interpreter, matched);
  const GameList& games = harness.program.games;
  ASSERT_EQ(games.gameCount, 4);
  Lines names;
  for (int i = 1; i <= games.gameCount; ++i)
    names.push_back(games.description(i) + "=" + games.entry(i).shortName);
  EXPECT_EQ(names, (Lines{"battlezone=bzone", "Pengo=pengo", "Pengo=pengo", "Zaxxon=zaxxon"}));
  // The entry behind the last loaded game has no name.
  EXPECT_EQ(games.entry(5).shortName, "");
}

// Lookups come after finish(), once all sets are added. Of two sets with one description the one
// added first wins. The description must agree in letter case, and an unknown one gives an empty
// name. A short name of 16 characters is kept, while one of 17 gives an empty result.
TEST(MatchedSetsTest, FindsTheFirstSetOfADescription) {
  MatchedSets sets;
  sets.add("Pengo", "pengo");
  sets.add("Zaxxon", "zaxxon");
  sets.add("Pengo", "pengo2");
  sets.add("Long", "abcdefghijklmnop");
  sets.add("Too long", "abcdefghijklmnopq");
  sets.finish();
  struct Case {
    const char* description;
    const char* shortName;
  };
  for (const Case& c : std::vector<Case>{{"Pengo", "pengo"},
                                         {"Zaxxon", "zaxxon"},
                                         {"pengo", ""},
                                         {"Long", "abcdefghijklmnop"},
                                         {"Too long", ""},
                                         {"", ""}}) {
    EXPECT_EQ(sets.shortNameOf(c.description), c.shortName) << c.description;
  }
}

// The name list is written by hand, without a merge. The count promises five games but the file
// has two, so the load must lower the count to what it read. The lines are in the wrong order to
// show that the load sorts them.
TEST_F(LoadGameListTest, ALoadStopsAtTheEndOfAShorterFile) {
  writeLines("namelist.txt", {"Zaxxon", "Pengo"});
  harness.program.games.gameCount = 5;
  loadGameList(harness.program.games, harness.program.files, harness.program.screen,
               harness.program.interpreter);
  EXPECT_EQ(harness.program.games.gameCount, 2);
  EXPECT_EQ(harness.program.games.description(1), "Pengo");
  EXPECT_EQ(harness.program.games.description(2), "Zaxxon");
}

TEST_F(LoadGameListTest, MatchesBeyondTheTableAreNotLoaded) {
  Lines database;
  Lines inventory;
  // Five more games than the table holds. Numbering from 10001 keeps all names equally long, so
  // they stay sorted as the number grows.
  for (int i = 1; i <= GameList::kMaxGames + 5; ++i) {
    const std::string name = std::string("g") += std::to_string(10000 + i);
    database.push_back(gameLine(name, "Game " + std::to_string(10000 + i)));
    inventory.push_back(upper(name));
  }
  match(database, inventory);
  // The count stops at the size of the table while namelist.txt still receives every match, so the
  // load has to respect the limit as well.
  EXPECT_EQ(harness.program.games.gameCount, GameList::kMaxGames);
  EXPECT_EQ(readLines("namelist.txt").size(), database.size());
  loadGameList(harness.program.games, harness.program.files, harness.program.screen,
               harness.program.interpreter);
  EXPECT_EQ(harness.program.games.gameCount, GameList::kMaxGames);
  // The last slot is filled with the game of that number, and the five games beyond it are dropped
  // rather than written past it.
  EXPECT_EQ(harness.program.games.description(GameList::kMaxGames),
            "Game " + std::to_string(10000 + GameList::kMaxGames));
  EXPECT_EQ(harness.program.games.description(GameList::kMaxGames + 1), "");
}

// 200,000 machines in both layouts, every third one and the last one
// present: the merge reads them all and finds every present one.
TEST_F(LoadGameListTest, TwoHundredThousandMachinesInBothLayouts) {
  Lines database;
  Lines inventory;
  for (int i = 0; i < 200000; ++i) {
    // Adding a million and dropping the first digit leaves six digits with zeros in front: 42
    // becomes 000042.
    const std::string number = std::to_string(1000000 + i).substr(1);
    // Even numbers give seven-character names such as m000042 for the ten-column layout, odd ones
    // fourteen-character names such as machine_000043 for the wider one.
    const std::string name = (i % 2 == 0 ? "m" : "machine_") + number;
    const std::string description = "Machine " + number;
    database.push_back(name.size() <= 8
                           ? gameLine(name, description)
                           : name + blanks(18 - static_cast<long>(name.size())) + "\"" + description + "\"");
    // The last machine also sorts last in the database. As it is present, the inventory does not
    // run out early and the merge reaches every line. That makes 66,667 multiples of three and one
    // more, 66,668 present machines.
    if (i % 3 == 0 || i == 199999) inventory.push_back(upper(name));
  }
  // The loop mixes the two kinds of name, so both lists must be sorted before the merge. Digits
  // sort before letters in either case, so the two lists agree in order: all the short names
  // first, then the long ones.
  std::sort(database.begin(), database.end());
  std::sort(inventory.begin(), inventory.end());
  match(database, inventory);
  EXPECT_EQ(readLines("namelist.txt").size(), inventory.size());
  // The two files together account for every machine only because the merge reads to the end; it
  // would leave out the games after an inventory that ran out.
  EXPECT_EQ(readLines("notfound.txt").size(), database.size() - inventory.size());
  EXPECT_EQ(harness.program.games.gameCount, GameList::kMaxGames);
}

}  // namespace
}  // namespace quorvist
