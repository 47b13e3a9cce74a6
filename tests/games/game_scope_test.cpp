// The game panel with MAME's machine facts: devices off the list, the
// scopes, the working toggle, folding, the info line and the info page.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "flow/driver.h"
#include "game_panel_fixture.h"
#include "games/game_info_page.h"
#include "mame/front_end_settings.h"
#include "mame/machine_facts_fixture.h"
#include "mame/play_log.h"
#include "program/bottom_row.h"
#include "program/catalogue_view.h"

namespace quorvist {
namespace {

using testing::GamePanelFixture;

// Esc and Tab are plain one-character keys; the others, kBack among them, are extended ones and
// need the prefix `keys::extended` builds.
const std::string kF6 = keys::extended(keys::kF6);
const std::string kF7 = keys::extended(keys::kF7);
const std::string kF9 = keys::extended(keys::kF9);
const std::string kDown = keys::extended(keys::kDown);
const std::string kEnd = keys::extended(keys::kEnd);
const std::string kLeft = keys::extended(keys::kLeft);
const std::string kRight = keys::extended(keys::kRight);
const std::string kEsc(1, keys::kEsc);
const std::string kTab(1, keys::kTab);
const std::string kBack = keys::extended(keys::kBack);

// Reads the fixture document in pieces of 4096 and gives null when no table comes of it. Each call
// reads it again and returns a table of its own.
std::shared_ptr<const MachineFactsTable> fixtureFacts() {
  auto table = testing::readInPieces(testing::fixtureDocument(), 4096);
  return table ? std::make_shared<const MachineFactsTable>(std::move(*table)) : nullptr;
}

// The present sets of the fixture by description, with two of the
// listing's own: a clone of a present pacman, and a set MAME's facts do not
// name.
struct Set {
  const char* shortName;
  const char* description;
};
// The order matters, since tests select by number: Namco 51xx is entry 3 and Pac-Man (Midway)
// entry 6. Once facts take the two devices, namco51 and nodisk, off the list, Pac-Man (Midway)
// becomes entry 4.
const std::vector<Set> kSets = {
    {"fruitnut", "Fruit & Nuts"}, {"kinst", "Killer Instinct"},  {"namco51", "Namco 51xx"},
    {"neogeo", "Neo-Geo MV-6F"},  {"nodisk", "Nothing to load"}, {"pacman", "Pac-Man (Midway)"},
    {"zzhome", "Zz Homebrew"},
};

// Starts each test with the seven sets and no facts. `giveFacts` only hands the table to the
// program; the list changes when the panel is next drawn, so tests call `run` after it and then
// read `listed` and `selected`.
class GameScopeTest : public GamePanelFixture {
 protected:
  void SetUp() override {
    harness.program.state.mameVersion = "MAME v0.251";
    GameList& games = harness.program.games;
    games.gameCount = 0;
    for (const Set& set : kSets) {
      GameEntry& entry = games.entries[static_cast<std::size_t>(++games.gameCount)];
      entry.shortName = set.shortName;
      entry.description = set.description;
    }
  }
  void giveFacts() {
    harness.program.machineFacts = fixtureFacts();
    ASSERT_NE(harness.program.machineFacts, nullptr);
  }
  // The descriptions the list holds now.
  std::vector<std::string> listed() const {
    std::vector<std::string> texts;
    for (int i = 1; i <= harness.program.games.gameCount; ++i)
      texts.push_back(harness.program.games.description(i));
    return texts;
  }
  std::string selected() const {
    return harness.program.games.description(harness.program.state.selectedGame);
  }
  // Runs the key loop as it stands, without drawing the panel anew.
  void keepTakingKeys(const std::vector<std::string>& keys) {
    harness.console.pushKeys(keys);
    harness.console.setIdleLimit(3);
    // Entering at drawGameList skips the panel's drawing, and the selection is the one the last
    // run left. ScriptEnded is the expected end, so the keys given must not leave the panel.
    EXPECT_THROW(runStep(Step::drawGameList, harness.program), ScriptEnded);
  }
};

// The selection is followed through both stages: three times Down leads from 1 to 4, one more to
// 5, Nothing to load. That entry is a device, so the drawing after Tab passes on to the next one,
// Pac-Man (Midway), now number 4.
TEST_F(GameScopeTest, FactsArrivingWhileThePanelIsUpApplyAtItsNextDrawing) {
  run({kDown, kDown, kDown});  // Neo-Geo MV-6F
  ASSERT_EQ(selected(), "Neo-Geo MV-6F");
  giveFacts();
  keepTakingKeys({kDown});  // the list as it was: Nothing to load
  EXPECT_EQ(selected(), "Nothing to load");
  EXPECT_EQ(listed().size(), kSets.size());
  EXPECT_EQ(cells(19, 59, 77), blanks(19)) << "the scope's lines wait for the drawing";

  EXPECT_EQ(run({kTab}, harness.program.state.selectedGame), Step::enterOptionPanel);
  // Drawn anew after Tab: both devices are gone; the device selected gives
  // way to the next game.
  EXPECT_EQ(run({}, harness.program.state.savedSelection), std::nullopt);
  EXPECT_EQ(listed(), (std::vector<std::string>{"Fruit & Nuts", "Killer Instinct", "Neo-Geo MV-6F",
                                                "Pac-Man (Midway)", "Zz Homebrew"}));
  EXPECT_EQ(selected(), "Pac-Man (Midway)");
  EXPECT_EQ(cells(19, 59, 77), " F6- Scope ALL     ");
  EXPECT_EQ(cells(20, 59, 77), " F7- Working   off ");
  EXPECT_EQ(cells(21, 59, 77), " F9/?- Game INFO   ");
}

// No entry before Killer Instinct is a device or otherwise dropped, so it is number 2 both before
// and after the facts apply.
TEST_F(GameScopeTest, TheSameGameStaysSelectedWhenTheFactsApply) {
  giveFacts();
  EXPECT_EQ(run({}, 2), std::nullopt);
  EXPECT_EQ(selected(), "Killer Instinct");
  EXPECT_EQ(cells(6, 3, 20), "[ Killer Instinct ");
}

TEST_F(GameScopeTest, ScopeAndWorkingChangeTheListAndAreRemembered) {
  giveFacts();
  struct ScopeStep {
    std::string key;
    std::vector<std::string> listed;
    const char* scopeLine;
    const char* workingLine;
  };
  // Each step builds on the one before: F6 goes from ALL to GAMES, PARENTS and back to ALL, then
  // F7 turns working on. GAMES drops Fruit & Nuts and the BIOS. PARENTS shows the same three,
  // because Pac-Man (Midway) is a clone whose parent is absent and so stays. Working on drops only
  // the preliminary Fruit & Nuts; the BIOS stays, and so does Killer Instinct, which is merely
  // imperfect.
  const std::vector<ScopeStep> steps = {
      {kF6,
       {"Killer Instinct", "Pac-Man (Midway)", "Zz Homebrew"},
       " F6- Scope GAMES   ",
       " F7- Working   off "},
      {kF6,
       {"Killer Instinct", "Pac-Man (Midway)", "Zz Homebrew"},
       " F6- Scope PARENTS ",
       " F7- Working   off "},
      {kF6,
       {"Fruit & Nuts", "Killer Instinct", "Neo-Geo MV-6F", "Pac-Man (Midway)", "Zz Homebrew"},
       " F6- Scope ALL     ",
       " F7- Working   off "},
      {kF7,
       {"Killer Instinct", "Neo-Geo MV-6F", "Pac-Man (Midway)", "Zz Homebrew"},
       " F6- Scope ALL     ",
       " F7- Working   on  "},
  };
  for (const ScopeStep& step : steps) {
    run({step.key}, harness.program.state.savedSelection);
    // Draws the panel anew from the saved selection, so that the list and the help lines are read
    // after the changed choice has gone through a drawing.
    run({}, harness.program.state.savedSelection);
    EXPECT_EQ(listed(), step.listed) << step.scopeLine;
    EXPECT_EQ(cells(19, 59, 77), step.scopeLine);
    EXPECT_EQ(cells(20, 59, 77), step.workingLine);
  }
  // Read back from the file, not from the program's state, to show that the last choice, ALL with
  // working on, was written.
  const FrontEndSettings settings = FrontEndSettings::read(".");
  EXPECT_EQ(settings.value("scope"), "ALL");
  EXPECT_EQ(settings.value("working"), "on");
}

TEST_F(GameScopeTest, RememberedChoiceAppliesWithTheFactsAndADamagedFileMeansTheDefaults) {
  testing::writeLines("quorvist.ini", {"scope=GAMES", "working=on"});
  giveFacts();
  run({});
  EXPECT_EQ(listed(), (std::vector<std::string>{"Killer Instinct", "Pac-Man (Midway)", "Zz Homebrew"}));

  // The first run narrowed the list to three entries, so both the list and what was kept for
  // scoping are emptied before the seven sets are filled in again.
  harness.program.games = {};
  harness.program.scoped = {};
  GameScopeTest::SetUp();
  // The second scope line is the damage, and it costs the whole file: five entries include Fruit &
  // Nuts, which the otherwise proper working=on would have dropped.
  testing::writeFile("quorvist.ini", "scope=GAMES\nworking=on\nscope=PARENTS\n");
  giveFacts();
  run({});
  EXPECT_EQ(listed().size(), 5u);
  EXPECT_EQ(cells(19, 59, 77), " F6- Scope ALL     ");
}

TEST_F(GameScopeTest, RightUnfoldsAParentsClonesAndLeftFoldsThem) {
  // pacman gains a present clone, and its parent puckman's set is absent.
  GameList& games = harness.program.games;
  MachineFactsTable::Builder builder;
  for (std::size_t i = 0; i < fixtureFacts()->size(); ++i) builder.add(fixtureFacts()->machine(i).entry());
  // The clone copies the facts of kinst and changes only name and parent, so nothing but its being
  // a clone can keep it off the list.
  MachineEntry clone = fixtureFacts()->find("kinst")->entry();
  clone.name = "kinst2";
  clone.cloneOf = "kinst";
  builder.add(clone);
  harness.program.machineFacts = std::make_shared<const MachineFactsTable>(std::move(builder).build());
  // Added as entry 8, behind Zz Homebrew; once unfolded it must still be listed directly after its
  // parent.
  GameEntry& entry = games.entries[static_cast<std::size_t>(++games.gameCount)];
  entry = {"kinst2", "Killer Instinct 2"};
  testing::writeLines("quorvist.ini", {"scope=PARENTS", "working=off"});

  // Entry 1 is Fruit & Nuts, which PARENTS hides, so the selection passes to Killer Instinct and
  // Down goes on to Pac-Man (Midway).
  run({kDown}, 1);  // the list: Killer Instinct +1, Pac-Man (Midway), Zz Homebrew
  EXPECT_EQ(listed(), (std::vector<std::string>{"Killer Instinct", "Pac-Man (Midway)", "Zz Homebrew"}));
  // No number before the bracket, as this game has no clone present.
  EXPECT_EQ(cells(6, 3, 57), "[ Pac-Man (Midway)" + blanks(36) + "]");
  EXPECT_EQ(cells(7, 3, 57), "  Zz Homebrew" + blanks(42));

  run({kRight}, 1);
  run({}, harness.program.state.savedSelection);
  EXPECT_EQ(listed(), (std::vector<std::string>{"Killer Instinct", "Killer Instinct 2", "Pac-Man (Midway)",
                                                "Zz Homebrew"}));
  // The -1 marks one clone that is unfolded, the +1 further down one that is folded away. The
  // number ends in column 56, just before the bracket.
  EXPECT_EQ(cells(6, 3, 57), "[ Killer Instinct" + blanks(34) + " -1]");
  EXPECT_EQ(selected(), "Killer Instinct");

  // Left on the clone folds it under its parent, which becomes the selection.
  run({kDown, kLeft}, 1);
  run({}, harness.program.state.savedSelection);
  EXPECT_EQ(listed(), (std::vector<std::string>{"Killer Instinct", "Pac-Man (Midway)", "Zz Homebrew"}));
  EXPECT_EQ(selected(), "Killer Instinct");
  EXPECT_EQ(cells(6, 3, 57), "[ Killer Instinct" + blanks(34) + " +1]");
}

TEST_F(GameScopeTest, RandomPickAndTypeAheadStayWithinWhatIsShown) {
  testing::writeLines("quorvist.ini", {"scope=GAMES", "working=off"});
  giveFacts();
  // The scope shows three of the seven sets, so a pick drawn from the full list would be likely to
  // exceed 3 within twenty tries.
  for (int pick = 0; pick < 20; ++pick) {
    run({keys::extended(keys::kF8)}, 1);
    EXPECT_LE(harness.program.state.selectedGame, 3);
  }
  // Namco 51xx, Neo-Geo MV-6F and Nothing to load are present but hidden, and must not be found.
  run({"N"}, 1);  // no shown game begins with N: the selection stays
  EXPECT_EQ(selected(), "Killer Instinct");
  run({"Z"}, 1);
  EXPECT_EQ(selected(), "Zz Homebrew");
}

TEST_F(GameScopeTest, AChoiceThatShowsNoGameCanBeChangedBack) {
  // Only the mechanical, preliminary Fruit & Nuts and the BIOS are present.
  GameList& games = harness.program.games;
  games.gameCount = 0;
  for (const Set& set : {Set{"fruitnut", "Fruit & Nuts"}, Set{"neogeo", "Neo-Geo MV-6F"}})
    games.entries[static_cast<std::size_t>(++games.gameCount)] = {set.shortName, set.description};
  testing::writeLines("quorvist.ini", {"scope=GAMES", "working=off"});
  giveFacts();
  run({kEnd, "x"});
  EXPECT_EQ(cells(6, 4, 39), "NO SUPPORTED ROMSETS HAVE BEEN FOUND");
  // WORKING on and off, GAMES -> PARENTS: still none; then ALL.
  for (const std::string& key : {kF7, kF7, kF6, kF6}) run({key}, harness.program.state.savedSelection);
  // End has to move from the first entry to the second, which an empty list would not allow.
  run({kEnd}, harness.program.state.savedSelection);
  EXPECT_EQ(listed(), (std::vector<std::string>{"Fruit & Nuts", "Neo-Geo MV-6F"}));
  EXPECT_EQ(selected(), "Neo-Geo MV-6F") << "keys work again";
  // The empty list sets this name to NOCHANCE, which must not remain once games are shown again.
  EXPECT_EQ(harness.program.state.romSetName, "");
}

TEST_F(GameScopeTest, RowTwentyFourTellsTheSelectedGamesFacts) {
  giveFacts();
  // End goes to the last entry first, so P has to find the game by search from elsewhere in the
  // list.
  run({kEnd, "P"});
  // The parent is named although its set is not present. The text is 77 characters long and padded
  // with blanks.
  EXPECT_EQ(harness.program.screen.rowText(24).substr(0, 79),
            "1980, Namco (Midway license), 2P, joy 4-way, good, vertical, clone of puckman  ");
}

TEST_F(GameScopeTest, TheInfoPageShowsTheFactsAndGoesBackToTheSameGame) {
  giveFacts();
  testing::writeFile("roms/pacman.zip", "");
  testing::writeFile("cfg/pacman.cfg", "<mameconfig/>");
  // The second entry names two systems, and pacman is the later one, so a lookup that reads only
  // the first would miss it. Its text holds an escaped ampersand and a line break, which must come
  // out as "&" and as two separate lines.
  testing::writeFile("history/history.xml",
                     "<?xml version=\"1.0\"?>\n<history>\n"
                     "<entry><systems><system name=\"galaga\"/></systems><text>Not this one.</text></entry>\n"
                     "<entry><systems><system name=\"puckman\"/><system name=\"pacman\"/></systems>"
                     "<text>Pac-Man &amp; friends.\nA maze game.</text></entry>\n</history>\n");
  // Paths count from 1. The path is given in capitals while the directory is roms: the set must be
  // found all the same and be shown with the path as given here.
  harness.program.romPaths.paths[1] = "ROMS";
  harness.program.romPaths.romPathCount = 1;

  EXPECT_EQ(run({"P", "?"}), Step::showGameInfo);
  EXPECT_EQ(harness.program.state.savedSelection, 4);
  harness.console.pushKeys({keys::extended(keys::kPgDn), kEsc});
  harness.console.setIdleLimit(3);
  EXPECT_EQ(runStep(Step::showGameInfo, harness.program), Step::drawGamePanel);
  // P and ? were keys 0 and 1 of this test, so index 2 is the screen as PgDn was taken, still the
  // first page.
  const std::string firstPage = harness.console.screensAtKeys().at(2);  // as PgDn was taken
  EXPECT_EQ(testing::dumpRow(firstPage, 6).substr(3, 12), "Name: pacman");
  EXPECT_NE(testing::dumpRow(firstPage, 9).find("Manufacturer: Namco (Midway license)"), std::string::npos);

  // Entry 4 is Pac-Man (Midway) with the devices off the list; infoPageLines takes only the
  // program, so the game has to be selected there.
  harness.program.state.selectedGame = 4;
  const std::vector<std::string> lines = infoPageLines(harness.program);
  const auto has = [&lines](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("Parent: puckman (set absent)"));
  EXPECT_TRUE(has("Clones present: 0"));
  EXPECT_TRUE(has("ROM set: ROMS\\pacman.zip (zip)"));
  EXPECT_TRUE(has("Files: cfg\\pacman.cfg"));
  // The two sets not shown are the devices, which even scope ALL leaves out.
  EXPECT_TRUE(has("Entries: 5 shown of 7 present sets"));
  EXPECT_TRUE(has("Pac-Man & friends."));
  EXPECT_TRUE(has("A maze game."));
  EXPECT_FALSE(has("Not this one."));

  EXPECT_EQ(run({}, harness.program.state.savedSelection), std::nullopt);
  EXPECT_EQ(selected(), "Pac-Man (Midway)");
}

TEST_F(GameScopeTest, TheInfoPageGoesBackOnEscEnterOrThePadsWayBackAlone) {
  giveFacts();
  for (const std::string& back : {kEsc, std::string(1, keys::kEnter), kBack}) {
    SCOPED_TRACE(keys::isExtended(back) ? "the pad's way back" : "key " + std::to_string(back[0]));
    ASSERT_EQ(run({"P", "?"}), Step::showGameInfo);
    // The count runs on across the passes, so it is noted here and compared as a difference. Had
    // Tab, x or F9 gone back, the page would have ended with fewer than four keys taken.
    const int taken = harness.console.keysTaken();
    harness.console.pushKeys({kTab, "x", keys::extended(keys::kF9), back});
    harness.console.setIdleLimit(3);
    EXPECT_EQ(runStep(Step::showGameInfo, harness.program), Step::drawGamePanel);
    EXPECT_EQ(harness.console.keysTaken(), taken + 4) << "no other key goes back";
  }
}

TEST_F(GameScopeTest, PlayCountsJoinRowTwentyFourAndTheInfoPage) {
  using namespace std::chrono;
  const sys_seconds christmas = sys_days{year{2026} / December / 25} + hours{6} + minutes{40};
  // PACMAN and pacman must count as one game. Together they give 2 plays and 300 + 425 = 725
  // seconds, shown as 12 whole minutes, and the later start is the one reported.
  harness.program.playHistory.add(
      {.shortName = "PACMAN", .start = christmas - days{1}, .secondsPlayed = 300, .status = {}});
  harness.program.playHistory.add(
      {.shortName = "pacman", .start = christmas, .secondsPlayed = 425, .status = {}});
  giveFacts();
  run({kEnd, "P"});
  // The play figures take the place of the status, the orientation and the parent, which the row
  // shows for an unplayed game; this text fills the 79 columns exactly.
  EXPECT_EQ(harness.program.screen.rowText(24).substr(0, 79),
            "1980, Namco (Midway license), 2P, joy 4-way, played 2x, 12 min, last 2026-12-25");
  // Builds the page's lines at each call, because the selection changes between the checks.
  const auto has = [this](const std::string& line) {
    const std::vector<std::string> lines = infoPageLines(harness.program);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("Times played: 2"));
  EXPECT_TRUE(has("Time played: 12 min"));
  EXPECT_TRUE(has("Last played: 2026-12-25 06:40 UTC"));

  run({"K"}, harness.program.state.selectedGame);  // never played
  // With no plays recorded, the status and orientation are back on the row.
  EXPECT_EQ(harness.program.screen.rowText(24).substr(0, 79),
            "1994, Rare / Nintendo, 2P, joy 8-way 6 buttons + 1 more, imperfect, vertical   ");
  EXPECT_TRUE(has("Times played: 0"));
  EXPECT_TRUE(has("Last played: never"));
}

// The words of find, looked for in the facts' manufacturer and year too
// once facts apply; before, only in descriptions and short names.
struct FactsFindCase {
  const char* name;
  const char* text;
  std::vector<std::string> before;  // short names shown without facts
  std::vector<std::string> after;   // and with them (ALL scope)
};

class GameScopeFindTest : public GameScopeTest, public ::testing::WithParamInterface<FactsFindCase> {
 protected:
  // Types "/" and then the text one key per character, and returns the short names in the order
  // shown. The view holds only entry numbers, so each position is turned into a list entry first.
  std::vector<std::string> found(const std::string& text) {
    std::vector<std::string> keys = {"/"};
    for (const char c : text) keys.emplace_back(1, c);
    run(keys, 1);
    std::vector<std::string> names;
    const CatalogueView& view = harness.program.catalogue;
    for (int i = 1; i <= view.count(); ++i)
      names.push_back(harness.program.games.entry(view.entryAt(i)).shortName);
    return names;
  }
};

// The first search has to come before the facts are given, since they stay for the rest of the
// test.
TEST_P(GameScopeFindTest, FindsByManufacturerAndYearOnceFactsApply) {
  const FactsFindCase& c = GetParam();
  EXPECT_EQ(found(c.text), c.before) << "without facts";
  giveFacts();
  run({kEsc}, 1);  // the facts apply at this drawing; Esc leaves find
  EXPECT_EQ(found(c.text), c.after) << "with facts";
}

// In "namco" the device namco51 matches before, then leaves the list, and pacman matches by its
// manufacturer instead. In "199?" the question mark is an ordinary character; as a wildcard it
// would also find Killer Instinct of 1994. "rare 1980" takes its words from kinst and pacman, and
// finds nothing because one machine must match both.
INSTANTIATE_TEST_SUITE_P(
    Texts, GameScopeFindTest,
    ::testing::Values(FactsFindCase{"manufacturerAndYear", "namco 1980", {}, {"pacman"}},
                      FactsFindCase{"yearInAnyOrder", "1980 NAMCO", {}, {"pacman"}},
                      FactsFindCase{"manufacturerOrDescription", "namco", {"namco51"}, {"pacman"}},
                      FactsFindCase{"unknownYearAsWritten", "199?", {}, {"fruitnut"}},
                      FactsFindCase{"manufacturerWithASlash", "rare / nin", {}, {"kinst"}},
                      FactsFindCase{"wordsOfTwoMachinesMatchNone", "rare 1980", {}, {}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(GameScopeTest, AnotherScopeFindsByTheFactsOfTheEntriesItShows) {
  giveFacts();
  // Draws scope ALL first, where Pac-Man (Midway) is entry 4. In GAMES it is entry 2 of three, so
  // an index left over from ALL would point past the list.
  run({});
  // GAMES shows Killer Instinct, Pac-Man (Midway), Zz Homebrew: the index
  // follows the list shown, with its facts.
  run({kF6}, 1);
  run({"/", "1", "9", "8", "0"}, 1);
  ASSERT_EQ(harness.program.catalogue.count(), 1);
  EXPECT_EQ(harness.program.games.entry(harness.program.catalogue.entryAt(1)).shortName, "pacman");
  EXPECT_EQ(selected(), "Pac-Man (Midway)");
}

// The DOS MAME is never given facts, and a table set by mistake changes
// nothing either: no new help lines, no row 24, the new keys as before.
TEST_F(GameScopeTest, WithTheDosMameNothingOfItAppears) {
  harness.program.state.mameVersion = "0.37b5";
  giveFacts();
  // Still taking keys at the end means that neither F9 nor ? opened the info page.
  EXPECT_EQ(run({kF6, kF7, kRight, kF9, "?"}, 3), std::nullopt);
  EXPECT_EQ(listed().size(), kSets.size());
  // Had the facts applied, this device would be off the list and the selection would have passed
  // to another entry.
  EXPECT_EQ(selected(), "Namco 51xx");
  for (int row = 16; row <= 21; ++row) EXPECT_EQ(cells(row, 59, 77), blanks(19)) << row;
  EXPECT_EQ(harness.program.screen.rowText(24), blanks(80));
  // F6 and F7 would have stored a choice here, so the missing file shows that they did nothing.
  EXPECT_FALSE(std::filesystem::exists("quorvist.ini"));
}

}  // namespace
}  // namespace quorvist
