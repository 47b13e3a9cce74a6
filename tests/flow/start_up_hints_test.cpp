/*
 * Checks the hints given at the start about lines in mame.cfg and quorvist.pat and about ROM set
 * names that will not work as written. The files are written first, the program's own readers load
 * them, and startUpHints then reports on the result. The last test also passes the hints to
 * showStartUpHints and looks at row 24 of the screen.
 */
#include "flow/start_up_hints.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "games/rom_paths.h"
#include "launch/patch_catalogue_file.h"
#include "mame_directory.h"
#include "support/program_harness.h"
#include "support/scratch_directory.h"

namespace quorvist::testing {
namespace {

using Lines = std::vector<std::string>;

struct HintCase {
  const char* name;
  Lines mameCfg;
  Lines patchFile;
  Lines hints;
};

class StartUpHintsTest : public ::testing::TestWithParam<HintCase> {};

// Each hand-written line the readers take otherwise than meant is named,
// with what was expected; the files are read as the program reads them.
TEST_P(StartUpHintsTest, NamesWhatTheReadersDidNotTake) {
  const HintCase& c = GetParam();
  ScratchDirectory scratch;
  // The directory must exist, or "rompath = roms" would itself draw the hint about a missing path.
  std::filesystem::create_directories("roms");
  writeLines("mame.cfg", c.mameCfg);
  writeLines("quorvist.pat", c.patchFile);
  ProgramHarness harness;
  // Both readers have to run before startUpHints, which is handed the program they filled and not
  // the files' lines.
  loadRomPaths(harness.program);
  loadPatchCatalogue(harness.program.patches, harness.program.files, harness.program.screen);

  EXPECT_EQ(startUpHints(harness.program, {}), c.hints);
}

// Without blanks around the equals sign the path still begins after ten characters, the length of
// "rompath = ", so "rompath=roms" yields "ms" and a second hint. Splitting "roms ; roms" leaves a
// blank on each half, hence two hints. The indented line gives no path at all, so none is reported
// missing. A patch line with a blank for the comma is one field and is taken as an archive without
// a game.
INSTANTIATE_TEST_SUITE_P(
    Files, StartUpHintsTest,
    ::testing::Values(
        HintCase{"allAsMeant", {"[directory]", "rompath = roms"}, {"pacman,pacpat1.zip", "ENDOFLINE"}, {}},
        HintCase{"noBlanksAroundTheEqualsSign",
                 {"rompath=roms"},
                 {"ENDOFLINE"},
                 {"mame.cfg \"rompath=roms\" not read as meant: write rompath = PATH;PATH",
                  "ROM path \"ms\" does not exist"}},
        HintCase{"indentedLine",
                 {"  rompath = roms"},
                 {"ENDOFLINE"},
                 {"mame.cfg \"  rompath = roms\" not taken: rompath must begin the line"}},
        HintCase{"blanksAroundTheSeparator",
                 {"rompath = roms ; roms"},
                 {"ENDOFLINE"},
                 {"ROM path \"ROMS \": blanks or quotes around it; write PATH;PATH",
                  "ROM path \" ROMS\": blanks or quotes around it; write PATH;PATH"}},
        HintCase{"aQuotedPath",
                 {"rompath = \"roms\""},
                 {"ENDOFLINE"},
                 {"ROM path \"\"ROMS\"\": blanks or quotes around it; write PATH;PATH"}},
        HintCase{
            "aMissingPath", {"rompath = roms;nosuch"}, {"ENDOFLINE"}, {"ROM path \"nosuch\" does not exist"}},
        HintCase{"aPatchLineWithABlank",
                 {"rompath = roms"},
                 {"pacman pacpat1.zip", "ENDOFLINE"},
                 {"quorvist.pat \"PACMAN PACPAT1.ZIP\" follows no game: write game,archive.zip"}},
        HintCase{"aGameWithoutArchive",
                 {"rompath = roms"},
                 {"pacman", "galaga,galpat.zip", "ENDOFLINE"},
                 {"quorvist.pat \"PACMAN\" names no archive: write game,archive.zip"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Started for today's MAME, the game panel shows the first hint on row 24
// until a key is taken; for the DOS MAME row 24 stays blank.
TEST(StartUpHints, StandOnRow24OfTheGamePanelForTodaysMameOnly) {
  // Each pass builds its own directory and harness, so nothing from the first can show in the
  // second.
  for (const bool today : {true, false}) {
    ScratchDirectory scratch;
    MameDirectory directory;
    directory.patchFile = Lines{"pacman pacpat1.zip", "ENDOFLINE"};
    // The capitals matter only for today's MAME, which is expected to open the lower-case name
    // alone.
    directory.romSets = {"roms/pacman.zip", "roms/GALAGA.ZIP"};
    directory.create();
    ProgramHarness harness;
    // The version text tells the two kinds apart; an empty one stands for the DOS MAME here.
    harness.program.state.mameVersion = today ? "MAME v0.251 (unknown)" : "";
    loadRomPaths(harness.program);
    loadPatchCatalogue(harness.program.patches, harness.program.files, harness.program.screen);
    const std::vector<std::string> hints =
        startUpHints(harness.program, today ? Lines{"GALAGA.ZIP"} : Lines{});
    showStartUpHints(harness.program, hints);
    const std::string row = harness.program.screen.rowText(24);
    if (today) {
      // The "1/2" is put in front when the hint is shown and tells that a second one exists. The
      // whole text has 77 characters, so it fits the row with 3 blanks to spare.
      const std::string first =
          "1/2 quorvist.pat \"PACMAN PACPAT1.ZIP\" follows no game: write game,archive.zip";
      EXPECT_EQ(row, first + std::string(80 - first.size(), ' '));
      // The hint about the ROM set comes after the one about the patch file.
      EXPECT_EQ(hints.back(), "ROM set \"GALAGA.ZIP\": MAME opens only \"galaga.zip\", rename it");
    } else {
      EXPECT_EQ(row, std::string(80, ' '));
    }
  }
}

}  // namespace
}  // namespace quorvist::testing
