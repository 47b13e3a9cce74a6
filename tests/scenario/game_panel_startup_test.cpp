#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"
#include "console/text_ops.h"
#include "flow/driver.h"
#include "outside/program_runner.h"
#include "support/program_harness.h"
#include "support/scratch_directory.h"

namespace quorvist {
namespace {

namespace fs = std::filesystem;
using testing::dumpRow;
using testing::installStandinMame;
using testing::ProgramHarness;
using testing::readLines;
using testing::ScratchDirectory;
using testing::standinRuns;
using testing::writeFile;
using testing::writeLines;

using Lines = std::vector<std::string>;

// A MAME directory with the stand-in emulator and a ROM directory holding
// some of its listed games.
class GamePanelStartupTest : public ::testing::Test {
 protected:
  GamePanelStartupTest() {
    installStandinMame({"Name:     Description:", "dkong     \"Donkey Kong (US set 1)\"",
                        "dkongjr   \"Donkey Kong Junior (US set F-2)\"",
                        "galaga    \"Galaga (Namco rev. B)\"", "pacman    \"Pac-Man (Midway)\"",
                        "zaxxon    \"Zaxxon (set 1, rev D)\""});
    writeLines("mame.cfg", {"rompath = roms"});
    writeLines("quorvist.opt", {"-nosound", "opt=-", "sfps=0", "ENDOFLINE"});
    writeLines("quorvist.pat", {"ENDOFLINE"});
    fs::create_directories("roms");
  }

  // Runs the program from its start with the keys; true when it ended by
  // itself, false when it was still taking keys when they ran out.
  bool runWith(const Lines& keys) {
    harness.console.pushKeys(keys);
    harness.console.setIdleLimit(3);
    try {
      runProgram(harness.program);
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }
  std::string rowAtKey(int index, int row) const {
    return dumpRow(harness.console.screensAtKeys().at(static_cast<std::size_t>(index)), row);
  }

  ScratchDirectory scratch;
  ProgramHarness harness;
};

TEST_F(GamePanelStartupTest, FirstStartListsThePresentGamesAndReportsTheMissingOnes) {
  // The DOS MAME, which opens a set in any letter case.
  writeFile("mamever.dat", "M.A.M.E. v0.37 BETA 16 (Aug  3 2000)\n");
  writeFile("roms/pacman.zip", "");
  writeFile("roms/DKONG.ZIP", "");
  fs::create_directories("roms/galaga");
  EXPECT_FALSE(runWith({}));

  const Screen& screen = harness.program.screen;
  EXPECT_EQ(screen.rowText(4).substr(3, 26), "Selected    1/ 3   Entries");
  EXPECT_EQ(screen.rowText(6).substr(2, 25), "[ Donkey Kong (US set 1) ");
  EXPECT_EQ(screen.rowText(7).substr(2, 24), "  Galaga (Namco rev. B) ");
  EXPECT_EQ(screen.rowText(8).substr(2, 19), "  Pac-Man (Midway) ");
  EXPECT_EQ(screen.rowText(9).substr(2, 55), std::string(55, ' '));
  EXPECT_EQ(readLines("notfound.txt"), Lines{"dkongjr   \"Donkey Kong Junior (US set F-2)\""});
  EXPECT_EQ(readLines("romshave.txt"),
            (Lines{"Donkey Kong (US set 1)", "Galaga (Namco rev. B)", "Pac-Man (Midway)"}));
  EXPECT_EQ(readLines("havelist.txt"), (Lines{"DKONG", "GALAGA", "PACMAN"}));
}

TEST_F(GamePanelStartupTest, AfterAGameThePanelComesBackOnItWithoutRebuildingTheList) {
  writeFile("roms/pacman.zip", "");
  writeFile("roms/dkong.zip", "");
  fs::create_directories("roms/galaga");
  const std::string down = keys::extended(keys::kDown);
  EXPECT_FALSE(runWith({down, down, std::string(1, keys::kEnter)}));

  const auto runs = standinRuns();
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_FALSE(runs[0].arguments.empty());
  EXPECT_EQ(upper(runs[0].arguments[0]), "PACMAN");
  const Screen& screen = harness.program.screen;
  EXPECT_EQ(screen.rowText(6).substr(2, 20), "[ Pac-Man (Midway)  ");
  EXPECT_EQ(screen.rowText(4).substr(3, 26), "Selected    3/ 3   Entries");
  EXPECT_EQ(harness.program.games.gameCount, 3);
  // The listings were made before the game ran, never after it.
  EXPECT_LT(fs::last_write_time("havelist.txt"), fs::last_write_time("standin-runs.log"));
}

TEST_F(GamePanelStartupTest, WithoutSupportedSetsOnlyEscLeaves) {
  writeFile("roms/notlisted.zip", "");
  EXPECT_TRUE(
      runWith({std::string(1, keys::kTab), std::string(1, keys::kEnter), std::string(1, keys::kEsc)}));
  for (int key = 0; key < 3; ++key) {
    EXPECT_THAT(rowAtKey(key, 6), ::testing::HasSubstr(" NO SUPPORTED ROMSETS HAVE BEEN FOUND ")) << key;
    EXPECT_THAT(rowAtKey(key, 7), ::testing::HasSubstr(" You might want to hit ESC to exit... ")) << key;
  }
  EXPECT_EQ(harness.program.exitStatus, 0);
  EXPECT_TRUE(standinRuns().empty());
  EXPECT_TRUE(fs::exists("notfound.txt"));
  EXPECT_TRUE(fs::exists("romshave.txt"));
}

// Today's MAME opens only dkong.zip on Linux: DKONG.ZIP is no set for it,
// and the rename it needs is reported on row 24 and in notfound.txt.
TEST_F(GamePanelStartupTest, ASetInAnotherLetterCaseIsReportedForTodaysMame) {
  writeFile("roms/pacman.zip", "");
  writeFile("roms/DKONG.ZIP", "");
  fs::create_directories("roms/galaga");
  EXPECT_FALSE(runWith({}));

  const Screen& screen = harness.program.screen;
  EXPECT_EQ(screen.rowText(4).substr(3, 26), "Selected    1/ 2   Entries");
  EXPECT_EQ(screen.rowText(6).substr(2, 25), "[ Galaga (Namco rev. B)  ");
  const std::string hint = "ROM set \"DKONG.ZIP\": MAME opens only \"dkong.zip\", rename it";
  EXPECT_EQ(screen.rowText(24), hint + std::string(80 - hint.size(), ' '));
  EXPECT_EQ(readLines("notfound.txt"),
            (Lines{"dkong     \"Donkey Kong (US set 1)\"", "dkongjr   \"Donkey Kong Junior (US set F-2)\"",
                   "ROM set \"DKONG.ZIP\": MAME opens only \"dkong.zip\", rename it"}));
}

// MAME's listing, with a ROM set put into the ROM directory while it runs:
// after the start has read that directory beside the listing.
class ListingThatAddsASet : public ProgramRunner {
 public:
  explicit ListingThatAddsASet(ProgramRunner& mame) : mame_(mame) {}
  bool runs(std::string_view program) const override { return mame_.runs(program); }
  std::optional<ExitStatus> run(const Command& command, CommandOutput& output) override {
    if (command.arguments == std::vector<std::string>{"-listfull"}) writeFile("roms/zaxxon.zip", "");
    return mame_.run(command, output);
  }

 private:
  ProgramRunner& mame_;
};

TEST_F(GamePanelStartupTest, ASetAddedWhileMameListsIsListed) {
  writeFile("roms/pacman.zip", "");
  ListingThatAddsASet listing(harness.program.mame);
  harness.program.interpreter.addRunner(listing);
  EXPECT_FALSE(runWith({}));
  EXPECT_EQ(readLines("havelist.txt"), (Lines{"PACMAN", "ZAXXON"}));
  EXPECT_EQ(harness.program.games.gameCount, 2);
}

}  // namespace
}  // namespace quorvist
