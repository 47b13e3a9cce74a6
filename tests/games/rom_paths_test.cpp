/*
 * Checks the step that reads the ROM paths from mame.cfg, by the stored path list and by the rows
 * it puts on the screen. romPathsHint, called before the step, has to foresee the same list. Each
 * test makes its scratch directory first and then prints the option-file label, because the step
 * goes on in that same row.
 */
#include "games/rom_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/program_harness.h"
#include "support/scratch_directory.h"

namespace quorvist {
namespace {

using testing::ProgramHarness;
using testing::ScratchDirectory;

const std::string kOptionLabel = "Processing:  QUORVIST.OPT         ";

// Fills a text up to the 80 columns of a screen row. The text may not be longer than 80, as the
// unsigned subtraction would wrap.
std::string padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }
std::string pathRow(const std::string& path) { return padded(std::string(18, ' ') + path); }

// Paths count from 1, so entry 0 is skipped. The count ends the list, not the first empty entry,
// since an empty path is a valid result.
std::vector<std::string> pathsOf(const RomPathList& list) {
  return {list.paths.begin() + 1, list.paths.begin() + 1 + list.romPathCount};
}

/// Runs the ROM path step behind the open option-file line, as the
/// start-up does, and returns the screen rows from that line on.
std::vector<std::string> loadBehindOptionLine(ProgramHarness& harness, int rows) {
  // The cursor stays behind the label, so a check mark from the step lands in this row.
  harness.program.screen.print(kOptionLabel, LineEnd::stay);
  loadRomPaths(harness.program);
  std::vector<std::string> shown;
  for (int row = 1; row <= rows; ++row) shown.push_back(harness.program.screen.rowText(row));
  return shown;
}

struct RomPathCase {
  const char* name;
  std::vector<std::string> configuration;
  std::vector<std::string> paths;
};
// GoogleTest finds this by its name and prints the case name instead of the bytes of the struct.
void PrintTo(const RomPathCase& c, std::ostream* out) { *out << c.name; }

class RomPathTest : public ::testing::TestWithParam<RomPathCase> {};

TEST_P(RomPathTest, TakesThePathsFromTheFirstRomPathLine) {
  const RomPathCase& c = GetParam();
  ScratchDirectory directory;
  testing::writeLines("mame.cfg", c.configuration);
  ProgramHarness harness;
  // The hint, made first, foresees the paths and leaves no trace.
  const std::vector<std::string> hint = romPathsHint();
  EXPECT_FALSE(std::filesystem::exists("output.txt"));
  // The label row, the question row, one row for each path and a blank one that shows nothing
  // follows: five rows for two paths.
  const int rows = 2 + static_cast<int>(c.paths.size()) + 1;
  const std::vector<std::string> shown = loadBehindOptionLine(harness, rows);

  EXPECT_EQ(pathsOf(harness.program.romPaths), c.paths);
  EXPECT_EQ(hint, c.paths);
  std::vector<std::string> expected = {padded(kOptionLabel + "\xFB"),
                                       padded(std::string(13, ' ') + "ROMPATHS?  ")};
  for (const auto& path : c.paths) expected.push_back(pathRow(path));
  expected.push_back(std::string(80, ' '));
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(harness.console.beeps(), 0);
}

// Seven characters are compared and the value starts at the eleventh, wherever the equals sign
// stands. "ROMPATH=ROMS" has its M there and gives "MS"; "ROMPATHS = X" has a blank there and
// gives " X". A bare ROMPATH line gives one empty path, a file without such a line none at all.
INSTANTIATE_TEST_SUITE_P(
    MameCfg, RomPathTest,
    ::testing::Values(
        RomPathCase{"twoPathsUpperCased", {"rompath = roms;d:\\games\\roms"}, {"ROMS", "D:\\GAMES\\ROMS"}},
        RomPathCase{"valueStartsAtTheEleventhCharacter", {"ROMPATH=ROMS"}, {"MS"}},
        RomPathCase{"trailingSeparatorGivesAnEmptyPath", {"ROMPATH = ROMS;"}, {"ROMS", ""}},
        RomPathCase{"doubleSeparator", {"ROMPATH = A;;B"}, {"A", "", "B"}},
        RomPathCase{"tenCharacterLineGivesOneEmptyPath", {"ROMPATH = "}, {""}},
        RomPathCase{"shorterLineGivesOneEmptyPath", {"ROMPATH"}, {""}},
        RomPathCase{"onlyTheFirstTenPaths",
                    {"rompath = p1;p2;p3;p4;p5;p6;p7;p8;p9;p10;p11;p12"},
                    {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10"}},
        RomPathCase{"sevenCharactersCompared", {"ROMPATHS = X"}, {" X"}},
        RomPathCase{"firstRomPathLineCounts",
                    {"[directory]", "samplepath = samples", "RomPath = roms", "rompath = other"},
                    {"ROMS"}},
        RomPathCase{"noRomPathLineNoPaths", {"[directory]", "samplepath = samples"}, {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(RomPaths, WithoutMameCfgTakesTheDefaultsWithABeepAndNoCheckMark) {
  ScratchDirectory directory;
  ProgramHarness harness;
  const std::vector<std::string> hint = romPathsHint();
  const std::vector<std::string> shown = loadBehindOptionLine(harness, 3);
  EXPECT_EQ(pathsOf(harness.program.romPaths), (std::vector<std::string>{".", "ROMS"}));
  EXPECT_EQ(hint, pathsOf(harness.program.romPaths));
  EXPECT_EQ(harness.console.beeps(), 1);
  EXPECT_EQ(shown,
            (std::vector<std::string>{padded(kOptionLabel),
                                      padded(std::string(13, ' ') + "MAME.CFG not found.  Loading Defaults!"),
                                      std::string(80, ' ')}));
}

}  // namespace
}  // namespace quorvist
