#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/keys.h"
#include "flow/driver.h"
#include "mame/favourites.h"
#include "mame/play_log.h"
#include "program/bottom_row.h"
#include "support/program_harness.h"
#include "support/scratch_directory.h"

namespace quorvist::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const std::string kDown = keys::extended(keys::kDown);
const std::string kInsert = keys::extended(keys::kInsert);
const std::string kEnter(1, keys::kEnter);
const std::string kEsc(1, keys::kEsc);

// The whole program over the stand-in emulator, which names the MAME of
// `version` (the stand-in's own, 0.251, when empty): four games present, no
// option ticked, no pause after a game.
class FindAndPlayTest : public ::testing::Test {
 protected:
  void layOut(const std::string& version) {
    installStandinMame({"Name:     Description:", "galaxian  \"Galaxian (Namco set 1)\"",
                        "mspacman  \"Ms. Pac-Man\"", "pacman    \"Pac-Man (Midway)\"",
                        "pengo     \"Pengo (set 1 rev c)\""});
    if (!version.empty()) writeFile("mamever.dat", version + "\n");
    writeLines("quorvist.opt", {"-nosound", "opt=-", "sfps=0", "ENDOFLINE"});
    writeLines("quorvist.pat", {"ENDOFLINE"});
    writeLines("mame.cfg", {"rompath = roms"});
    for (const char* set : {"galaxian.zip", "mspacman.zip", "pacman.zip", "pengo.zip"})
      writeFile(fs::path("roms") / set, "");
  }

  // Runs the program until it ends or its key script has ended in a panel;
  // true when it ended by itself.
  [[nodiscard]] bool run(const Lines& keys) {
    harness.console.pushKeys(keys);
    harness.console.setIdleLimit(5);
    try {
      runProgram(harness.program);
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }

  std::string row(int r) const { return harness.program.screen.rowText(r); }

  ScratchDirectory scratch;
  ProgramHarness harness;
};

TEST_F(FindAndPlayTest, EnterPlaysTheSelectedMatchAndEscGoesBackThenQuits) {
  layOut("");
  // Find "pacman": Pac-Man (its short name) first, then Ms. Pac-Man; Down
  // to it and play it; back in the panel, Esc, then Esc again.
  EXPECT_TRUE(run({"/", "p", "a", "c", "m", "a", "n", kDown, kEnter, kEsc, kEsc}));
  const auto runs = standinRuns();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].arguments, (Lines{"MSPACMAN", "-rompath",         ".;roms", "-cfg_directory",
                                      "cfg",      "-nvram_directory", "nvram",  "-input_directory",
                                      "inp",      "-state_directory", "sta",    "-snapshot_directory",
                                      "snap",     "-diff_directory",  "diff",   "-comment_directory",
                                      "comments", "-snapname",        "%g/%i",  "-homepath",
                                      ".",        "-plugin",          "hiscore"}));

  // Back on that game, still in find mode with the same text (the screens
  // as they stood when the two Escs were taken).
  const auto shows = [&](int key, int row, const std::string& text) {
    return dumpRow(harness.console.screensAtKeys().at(static_cast<std::size_t>(key)), row).find(text) !=
           std::string::npos;
  };
  EXPECT_TRUE(shows(9, 6, "[ Ms. Pac-Man "));
  EXPECT_FALSE(shows(9, 7, "Pac-Man"));
  EXPECT_TRUE(shows(9, kBottomRow, "Find: pacman_   2 matches "));
  EXPECT_TRUE(shows(9, 4, "Selected    2/ 2  "));

  // After Esc: the whole list on the same game, row 24 blank again.
  EXPECT_TRUE(shows(10, 6, "[ Ms. Pac-Man "));
  EXPECT_TRUE(shows(10, 7, "  Pac-Man (Midway)"));
  EXPECT_TRUE(shows(10, 4, "Selected    2/ 4  "));
  EXPECT_FALSE(shows(10, kBottomRow, "Find"));

  // The run is in the play log, which the shutdown keeps.
  const Lines log = readLines(kPlayLogName);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0].starts_with("mspacman ")) << log[0];
  EXPECT_TRUE(log[0].ends_with(" 0")) << log[0];
  EXPECT_EQ(PlayHistory::read(".").summaryOf("mspacman")->runs, 1);
}

TEST_F(FindAndPlayTest, TheDosMameGetsNoneOfIt) {
  layOut("M.A.M.E. v0.37 BETA 16 (Aug  3 2000) - Multiple Arcade");
  // "/" and Insert are keys without an effect there; p types ahead.
  EXPECT_FALSE(run({"/", "p", kInsert, kEnter}));
  const auto runs = standinRuns();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].arguments, (Lines{"PACMAN"}));
  for (const char* own : {kPlayLogName, kFavouritesName, "quorvist.ini"})
    EXPECT_FALSE(fs::exists(own)) << own;
  EXPECT_EQ(row(kBottomRow), std::string(80, ' '));
  EXPECT_EQ(row(16).substr(58, 19), std::string(19, ' '));
}

}  // namespace
}  // namespace quorvist::testing
