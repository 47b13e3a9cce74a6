/*
 * Runs the start-up sequence in a scratch MAME directory and checks what it leaves on the screen,
 * on disk and in the program's state. The listing cases vary mame.cfg and the picture viewer and
 * compare the screen row by row; two more tests cover the sorted game list with the loaded tables,
 * and a start made with the return flag set. File names are relative, so the scratch directory has
 * to exist before the MAME files are written, and those before the sequence runs.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../flow/mame_directory.h"
#include "flow/start_sequence.h"

namespace quorvist {
namespace {

using testing::MameDirectory;
using testing::screenRow;

// Kept as a string of its own and joined with +, since a hex escape takes in whatever hex digits
// follow it.
const std::string kCheck = "\xFB";
const std::string kIndent(13, ' ');
const std::string kBuilding = "Building:    GAME DATABASE        " + kCheck;
const std::string kOptionLabel = "Processing:  QUORVIST.OPT         ";
const std::string kPatches = kIndent + "QUORVIST.PAT         " + kCheck;
const std::string kVersion = kIndent + "MAME Version Number: MAME v0.251";

struct ListingCase {
  const char* name;
  std::optional<std::vector<std::string>> mameCfg;
  bool viewer;
  std::vector<std::string> rows;
  int beeps;
};
// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const ListingCase& c, std::ostream* out) { *out << c.name; }

class StartUpListingTest : public ::testing::TestWithParam<ListingCase> {};

TEST_P(StartUpListingTest, ShowsOneLinePerStage) {
  const ListingCase& c = GetParam();
  testing::ScratchDirectory directory;
  MameDirectory mame;
  mame.mameCfg = c.mameCfg;
  mame.create();
  if (c.viewer) testing::writeFile("pictview.exe", "viewer");
  testing::ProgramHarness harness;

  const Step next = startSequence(harness.program);
  EXPECT_EQ(next, Step::enterMainScreen);
  for (std::size_t i = 0; i < c.rows.size(); ++i) {
    EXPECT_EQ(harness.program.screen.rowText(static_cast<int>(i) + 1), screenRow(c.rows[i]))
        << "row " << i + 1;
  }
  // The row below the last expected one has to be blank, so a surplus line fails: the eight rows
  // of twoRomPaths make this row 9.
  EXPECT_EQ(harness.program.screen.rowText(static_cast<int>(c.rows.size()) + 1), screenRow(""));
  EXPECT_EQ(harness.console.beeps(), c.beeps);
  EXPECT_EQ(harness.program.state.mameVersion, "MAME v0.251");
  EXPECT_EQ(harness.program.state.viewerPresent, c.viewer ? 1 : 0);
}

// A mame.cfg without a rompath line still gets the ROMPATHS? heading, with no path below it and no
// beep; of these cases only the missing file beeps.
INSTANTIATE_TEST_SUITE_P(
    MameCfg, StartUpListingTest,
    ::testing::Values(ListingCase{"twoRomPaths",
                                  std::vector<std::string>{"[directory]", "rompath = roms;d:\\games\\roms"},
                                  false,
                                  {kBuilding, kOptionLabel + kCheck, kIndent + "ROMPATHS?  ",
                                   std::string(18, ' ') + "ROMS", std::string(18, ' ') + "D:\\GAMES\\ROMS",
                                   kPatches, "Checking:    PNG SNAP Viewing:    DISABLED", kVersion},
                                  0},
                      ListingCase{
                          "noMameCfg",
                          std::nullopt,
                          true,
                          {kBuilding, kOptionLabel, kIndent + "MAME.CFG not found.  Loading Defaults!",
                           kPatches, "Checking:    PNG SNAP Viewing:    ENABLED", kVersion},
                          1},
                      ListingCase{"mameCfgWithoutRomPath",
                                  std::vector<std::string>{"[directory]", "samplepath = samples"},
                                  false,
                                  {kBuilding, kOptionLabel + kCheck, kIndent + "ROMPATHS?  ", kPatches,
                                   "Checking:    PNG SNAP Viewing:    DISABLED", kVersion},
                                  0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(StartUp, BuildsTheSortedGameDatabaseAndLoadsTheTables) {
  testing::ScratchDirectory directory;
  MameDirectory mame;
  mame.create();
  testing::ProgramHarness harness;
  startSequence(harness.program);
  // The heading line is sorted in with the games and lands between galaga and pacman, so case is
  // ignored: by byte value its capital N would come before dkong.
  EXPECT_EQ(
      testing::readLines("dirlist2.txt"),
      (std::vector<std::string>{"dkong     \"Donkey Kong (US set 1)\"", "galaga    \"Galaga (Namco rev. B)\"",
                                "Name:     Description:", "pacman    \"Pac-Man (Midway)\""}));
  const Program& program = harness.program;
  EXPECT_EQ(program.options.optionCount, 2);
  // The tables count from 1, so with two options the last is options[2].
  EXPECT_EQ(program.options.options[2].mark, " ");
  EXPECT_EQ(program.options.valueEntries[1].value, 500);
  EXPECT_EQ(program.romPaths.romPathCount, 1);
  EXPECT_EQ(program.patches.patchGameCount, 1);
  EXPECT_EQ(program.patches.cells[1][1], "PACPAT1.ZIP");
}

TEST(StartUp, AReturnSkipsEveryStage) {
  testing::ScratchDirectory directory;
  MameDirectory mame;
  mame.create();
  testing::ProgramHarness harness;
  startSequence(harness.program);
  // Draws from a copy, which leaves the program's own generator where it was; the same number
  // coming from it after the second start shows that the sequence did not disturb it.
  const double nextRandom = Random(harness.program.random).randomUnit();

  // Whatever changes on disk is not read again.
  std::filesystem::remove("quorvist.opt");
  std::filesystem::remove("dirlist2.txt");
  harness.program.state.returnFlag = 1;
  harness.program.screen.clearScreen();
  EXPECT_EQ(startSequence(harness.program), Step::enterMainScreen);
  EXPECT_FALSE(std::filesystem::exists("dirlist2.txt"));
  EXPECT_EQ(harness.program.screen.rowText(1), screenRow("MAME v0.251"));
  EXPECT_EQ(harness.program.random.randomUnit(), nextRandom);
  EXPECT_EQ(harness.console.beeps(), 0);
}

}  // namespace
}  // namespace quorvist
