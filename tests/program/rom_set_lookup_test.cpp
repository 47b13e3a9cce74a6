/*
 * Checks how the short name of the selected game is looked up in a listing file and, on request,
 * drawn on the screen. Both suites go through one fixture, which writes the listing, selects a
 * game and runs the lookup; the outcome is then read from romSetName or from the screen. Whatever
 * a test wants to find kept or drawn over must be set before lookUp is called.
 */
#include "program/rom_set_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_harness.h"
#include "support/scratch_directory.h"

namespace quorvist {
namespace {

using testing::ProgramHarness;
using testing::ScratchDirectory;
using testing::writeLines;

using Lines = std::vector<std::string>;

// Does not derive from a gtest class, so one suite can join it with TestWithParam and the other
// with Test without having two Test bases.
class LookupFixture {
 protected:
  // Selects a game list entry of the given description and looks it up.
  void lookUp(const Lines& database, const std::string& description) {
    writeLines("dirlist2.txt", database);
    GameList& games = harness.program.games;
    // The first entry has another description and the selection is 2, so a lookup that ignored
    // selectedGame would search for the wrong text.
    games.entries[1].description = "Another game";
    games.entries[2].description = description;
    games.gameCount = 2;
    harness.program.state.selectedGame = 2;
    lookUpRomSetName(harness.program);
  }

  // Declared before the harness, so it is built first and destroyed last.
  ScratchDirectory scratch;
  ProgramHarness harness;
};

struct LookupCase {
  const char* name;
  Lines database;
  std::string description;
  std::string before;
  std::string after;
};

class RomSetLookupTest : public LookupFixture, public ::testing::TestWithParam<LookupCase> {};

// The name is seeded first because a lookup without a match leaves it alone: "PENGO" stays
// "PENGO". A match replaces it with the name in capitals.
TEST_P(RomSetLookupTest, FindsTheShortNameOfTheSelectedDescription) {
  const LookupCase& c = GetParam();
  harness.program.state.romSetName = c.before;
  lookUp(c.database, c.description);
  EXPECT_EQ(harness.program.state.romSetName, c.after);
}

// Its second column starts at position 10, where the quote stands in lines with short names.
// Cutting one character off each end of "Description:" would give "escription", which is just what
// HeaderPassedOver searches for.
const std::string kHeader = "Name:     Description:";

// In the lines that match, the quote stands at position 10 after a name of up to eight characters
// and at 18 after the nine of rbislande. The last case puts it at 10 and at 19 after nine
// characters, so both lines are refused and rbisland is taken. A refused line does not end the
// search, even when its description fits. The case names become part of the test names, so they
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, RomSetLookupTest,
    ::testing::Values(
        LookupCase{"LetterCaseIgnored",
                   {kHeader, "pacman    \"Pac-Man (Midway)\""},
                   "PAC-MAN (midway)",
                   "",
                   "PACMAN"},
        LookupCase{"EightCharacterName",
                   {"mspacmab  \"Ms. Pac-Man (bootleg)\""},
                   "Ms. Pac-Man (bootleg)",
                   "",
                   "MSPACMAB"},
        LookupCase{
            "LongerDescriptionDoesNotMatch", {"pacplus   \"Pac-Man Plus\""}, "Pac-Man", "PENGO", "PENGO"},
        LookupCase{"LongerDescriptionPassedOver",
                   {"pacplus   \"Pac-Man Plus\"", "puckman   \"Pac-Man\""},
                   "Pac-Man",
                   "",
                   "PUCKMAN"},
        LookupCase{"TieGoesToTheFirstLine",
                   {"galaga    \"Galaga\"", "galagao   \"GALAGA\""},
                   "galaga",
                   "",
                   "GALAGA"},
        LookupCase{"NoBlankInNamePassedOver",
                   {"abcdefghij\"Galaga\"", "galagamo  \"Galaga\""},
                   "Galaga",
                   "",
                   "GALAGAMO"},
        LookupCase{"NameThatIsNoPlainNamePassedOver",
                   {"..        \"Galaga\"", "c:\\x      \"Galaga\"", "galaga    \"Galaga\""},
                   "Galaga",
                   "",
                   "GALAGA"},
        LookupCase{
            "NoMatchKeepsTheMarker", {kHeader, "pacman    \"Pac-Man\""}, "Zaxxon", "NOCHANCE", "NOCHANCE"},
        LookupCase{"EmptyFileKeepsTheName", {}, "Pac-Man", "PACMAN", "PACMAN"},
        LookupCase{"HeaderPassedOver", {kHeader}, "escription", "", ""},
        LookupCase{"LongName",
                   {"rbisland  \"Rainbow Islands (new version)\"",
                    "rbislande         \"Rainbow Islands - Extra Version\""},
                   "Rainbow Islands - Extra Version",
                   "",
                   "RBISLANDE"},
        LookupCase{"LongNameOutOfItsLayoutPassedOver",
                   {"rbislande \"Rainbow\"", "rbislando          \"Rainbow\"", "rbisland  \"Rainbow\""},
                   "Rainbow",
                   "",
                   "RBISLAND"}),
    [](const auto& test) { return std::string(test.param.name); });

class RomSetLookupScreenTest : public LookupFixture, public ::testing::Test {};

// The listing does hold the game, so there is a name that could have been drawn; the colour 9
// would also betray a drawing that reset it.
TEST_F(RomSetLookupScreenTest, WithoutTheRequestTheScreenIsUntouched) {
  Screen& screen = harness.program.screen;
  screen.setColour(9, 0);
  const std::string before = screen.dump();
  lookUp({"pacman    \"Pac-Man\""}, "Pac-Man");
  EXPECT_EQ(screen.dump(), before);
  EXPECT_EQ(screen.foreground(), 9);
}

// Column 70 is string position 69, and eight characters reach column 77. Column 69 must stay
// blank, and the request must be back at 0 so that it counts for one lookup only.
TEST_F(RomSetLookupScreenTest, OnRequestShowsTheNameAtColumnSeventyInColourFive) {
  Screen& screen = harness.program.screen;
  harness.program.state.showRomSetName = 1;
  lookUp({"mspacmab  \"Ms. Pac-Man (bootleg)\""}, "Ms. Pac-Man (bootleg)");
  EXPECT_EQ(screen.rowText(4).substr(69, 8), "MSPACMAB");
  EXPECT_EQ(screen.cellAt(4, 70).fg, 5);
  EXPECT_EQ(screen.cellAt(4, 77).fg, 5);
  EXPECT_EQ(screen.charAt(4, 69), ' ');
  EXPECT_EQ(screen.foreground(), 15);
  EXPECT_EQ(screen.background(), 0);
  EXPECT_EQ(harness.program.state.showRomSetName, 0);
}

TEST_F(RomSetLookupScreenTest, ANameLongerThanItsEightColumnsShowsSevenAndATilde) {
  struct Case {
    std::string line, description, shown;
  };
  for (const Case& c :
       std::vector<Case>{{"rbislande         \"Rainbow Islands Extra\"", "Rainbow Islands Extra", "RBISLAN~"},
                         {"abcdefghijklmnop  \"Sixteen\"", "Sixteen", "ABCDEFG~"},
                         {"mspacmab  \"Bootleg\"", "Bootleg", "MSPACMAB"}}) {
    Screen& screen = harness.program.screen;
    // Nine marks cover columns 70 to 78, one more than the name may use; the mark in column 78
    // must survive. They also wipe the name of the pass before.
    screen.printAt(4, 70, "xxxxxxxxx");
    // Set anew in each pass, since the lookup clears it.
    harness.program.state.showRomSetName = 1;
    lookUp({c.line}, c.description);
    EXPECT_EQ(screen.rowText(4).substr(69, 9), c.shown + "x") << c.line;
    EXPECT_EQ(screen.cellAt(4, 77).fg, 5) << c.line;
    // The first blank's position is the length of the name: 9 for rbislande, of which the screen
    // shows seven letters and a tilde.
    EXPECT_EQ(harness.program.state.romSetName.size(), c.line.find(' ')) << "the whole name is kept";
  }
}

}  // namespace
}  // namespace quorvist
