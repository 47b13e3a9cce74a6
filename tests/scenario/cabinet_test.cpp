#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../flow/mame_directory.h"
#include "console/keys.h"
#include "controller/controller_console.h"
#include "controller/controllers.h"
#include "flow/driver.h"
#include "support/program_harness.h"
#include "support/scratch_directory.h"

namespace quorvist::testing {
namespace {

using Lines = std::vector<std::string>;

const std::string kEnter(1, keys::kEnter);
const std::string kEsc(1, keys::kEsc);
const std::string kTab(1, keys::kTab);
const std::string kF1 = keys::extended(keys::kF1);
const std::string kCtrlX(1, '\x18');

// The program as main() wires it: the headless terminal and the
// controllers (none plugged in) behind the controller front end.
struct CabinetHarness {
  explicit CabinetHarness(const CabinetSettings& settings)
      : console(terminal, controllers, settings), program(console) {
    program.cabinet = settings;
  }
  // Runs the program from its start; true when it ended by itself, false
  // when it was still waiting for keys when they ran out.
  bool run() {
    terminal.setIdleLimit(5);
    try {
      runProgram(program);
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }

  HeadlessConsole terminal;
  Controllers controllers{{}};
  ControllerConsole console;
  Program program;
};

CabinetSettings cabinetOn() {
  CabinetSettings settings;
  settings.on = true;
  return settings;
}

// A MAME directory whose list holds Donkey Kong, Galaga, Pac-Man and
// Pengo, with -window ticked and the after-game pause on (or the option
// file given).
void layOutDirectory(Lines optionFile = {"-window", "-sr/4410", "opt=X-", "val=500/", "sfps=1",
                                         "ENDOFLINE"}) {
  MameDirectory mame;
  mame.listing.push_back("pengo     \"Pengo (set 1 rev c)\"");
  mame.romSets.push_back("roms/pengo.zip");
  mame.optionFile = std::move(optionFile);
  mame.create();
}

class CabinetTest : public ::testing::Test {
 protected:
  CabinetTest() { layOutDirectory(); }
  ScratchDirectory scratch;
};

std::string selectedEntry(const Program& program) {
  return program.games.description(program.state.selectedGame);
}

TEST(CabinetKeysTest, SpaceStartsTypeAheadOnlyOffACabinet) {
  struct Case {
    bool cabinet;
    std::string selected;
  };
  for (const Case& c : {Case{false, "Pac-Man (Midway)"}, Case{true, "Pengo (set 1 rev c)"}}) {
    ScratchDirectory again;
    layOutDirectory();
    CabinetSettings settings;
    settings.on = c.cabinet;
    CabinetHarness harness(settings);
    // Off a cabinet Space empties the typed prefix, so "e" is typed alone.
    harness.terminal.pushKeys({"p", " ", "e"});
    EXPECT_FALSE(harness.run());
    EXPECT_EQ(selectedEntry(harness.program), c.selected) << (c.cabinet ? "on a cabinet" : "off a cabinet");
  }
}

TEST_F(CabinetTest, TheCoinPicksAGameAsF8DoesAndAPlayerStartRunsIt) {
  const auto pickAfter = [](const CabinetSettings& settings, const Lines& keys) {
    CabinetHarness harness(settings);
    harness.terminal.pushKeys(keys);
    EXPECT_FALSE(harness.run());
    return harness.program.state.selectedGame;
  };
  const std::string kF8 = keys::extended(keys::kF8);
  const int byF8 = pickAfter(CabinetSettings{}, {kF8, kF8, kF8});
  EXPECT_EQ(pickAfter(cabinetOn(), {"5", "5", "5"}), byF8);
  EXPECT_EQ(pickAfter(CabinetSettings{}, {"d", "5", "5", "5"}), 1) << "off a cabinet 5 is type-ahead";
  EXPECT_TRUE(standinRuns().empty());

  for (const char* start : {"1", "2"}) {
    CabinetHarness harness(cabinetOn());
    harness.terminal.pushKeys({"5", "5", "5", start, "x"});
    EXPECT_FALSE(harness.run());
    EXPECT_EQ(harness.program.state.selectedGame, byF8) << "the panel comes back on the game run";
    ASSERT_FALSE(standinRuns().empty());
    EXPECT_EQ(standinRuns().back().arguments.at(0), harness.program.state.romSetName);
  }
  EXPECT_EQ(standinRuns().size(), 2u);
}

TEST_F(CabinetTest, EscAndTheOptionSaveAreLocked) {
  const Lines before = readLines("quorvist.opt");
  CabinetHarness harness(cabinetOn());
  harness.terminal.pushKeys({kEsc, kTab, " ", kF1, kEsc, kTab, kEsc});
  EXPECT_FALSE(harness.run()) << "Esc quits neither panel";
  EXPECT_EQ(readLines("quorvist.opt"), before) << "F1 saved the option file";
  EXPECT_EQ(harness.program.options.options[1].mark, " ") << "the untick itself was taken";
}

TEST_F(CabinetTest, TheQuitKeyOfTheSettingsQuits) {
  CabinetSettings settings = cabinetOn();
  settings.quitKey = kCtrlX;
  CabinetHarness harness(settings);
  harness.terminal.pushKeys({kEsc, kCtrlX});
  EXPECT_TRUE(harness.run());
}

CabinetSettings attractAfterTwoMinutes() {
  CabinetSettings settings = cabinetOn();
  settings.attractIdleMinutes = 2;
  settings.attractRunMinutes = 3;
  return settings;
}

TEST_F(CabinetTest, OneSecondShortOfTheIdleMinutesNoGameRuns) {
  CabinetHarness harness(attractAfterTwoMinutes());
  harness.terminal.pushIdlePolls(3);
  harness.terminal.pushClock({2026, 12, 22, 13, 47, 29, 0});  // the start was at 13:45:30
  harness.terminal.pushIdlePolls(3);
  EXPECT_FALSE(harness.run());
  EXPECT_TRUE(standinRuns().empty());
}

TEST_F(CabinetTest, AnIdlePanelRunsARandomGameForTheSetMinutesAndComesBackOnIt) {
  CabinetHarness harness(attractAfterTwoMinutes());
  // A start time whose random seed picks a game other than the first.
  harness.terminal.setClock({2026, 12, 22, 13, 40, 30, 0});
  harness.terminal.pushIdlePolls(3);
  harness.terminal.pushClock({2026, 12, 22, 13, 42, 30, 0});
  harness.terminal.pushIdlePolls(3);
  // Then Enter on the game the panel came back on, and the key that ends
  // the after-game pause.
  harness.terminal.pushKeys({kEnter, "x"});
  EXPECT_FALSE(harness.run());

  const std::vector<StandinRun> runs = standinRuns();
  ASSERT_EQ(runs.size(), 2u) << "one attract run, and the wait counted anew after it";
  // The attract run's command line is the one of an Enter on that game
  // (-window ticked) with the run's length behind it.
  Lines enterRun = runs[1].arguments;
  EXPECT_EQ(enterRun.back(), "-window");
  enterRun.insert(enterRun.end(), {"-seconds_to_run", "180"});
  EXPECT_EQ(runs[0].arguments, enterRun);
  EXPECT_EQ(runs[0].arguments.at(0), harness.program.state.romSetName);

  // When Enter came, the game panel was back on that game, without the
  // after-game pause.
  const std::string atEnter = harness.terminal.screensAtKeys().at(0);
  const std::string description = selectedEntry(harness.program);
  EXPECT_NE(dumpRow(atEnter, 6).find("[ " + description + " "), std::string::npos) << dumpRow(atEnter, 6);
  EXPECT_NE(harness.program.state.selectedGame, 1)
      << "the random pick must leave the first entry to show the return";
  EXPECT_EQ(atEnter.find("Press ANY KEY"), std::string::npos);
  EXPECT_FALSE(harness.program.state.attractRun);
}

// With a display option ticked, a run would page MAME's information on the
// game and wait for a key, never play it: the idle panel runs nothing.
TEST_F(CabinetTest, ATickedDisplayOptionKeepsTheAttractRunAway) {
  layOutDirectory({"-window", "-listinfo!", "-sr/4410", "opt=XX-", "val=500/", "sfps=1", "ENDOFLINE"});
  CabinetHarness harness(attractAfterTwoMinutes());
  harness.terminal.setClock({2026, 12, 22, 13, 40, 30, 0});
  harness.terminal.pushIdlePolls(3);
  harness.terminal.pushClock({2026, 12, 22, 13, 45, 30, 0});
  harness.terminal.pushIdlePolls(3);
  EXPECT_FALSE(harness.run());
  EXPECT_EQ(harness.program.options.firstTickedDisplayOption(), 2) << "the display option was read as ticked";
  EXPECT_TRUE(standinRuns().empty());
}

TEST_F(CabinetTest, OffByDefaultNoGameRunsByItself) {
  CabinetHarness harness(cabinetOn());
  harness.terminal.pushIdlePolls(2);
  harness.terminal.pushClock({2026, 12, 23, 13, 45, 30, 0});
  harness.terminal.pushIdlePolls(2);
  EXPECT_FALSE(harness.run());
  EXPECT_TRUE(standinRuns().empty());
}

}  // namespace
}  // namespace quorvist::testing
