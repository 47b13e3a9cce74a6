/*
 * Writes small quorvist.pat files into a scratch directory, has loadPatchCatalogue fill the
 * harness program's catalogue from them, and compares the resulting cells. The parameterised cases
 * check how fields are split into games and archives and flatten the table with rowsOf, while the
 * two limit tests read cells directly to see what happens at the 31st archive and the 31st game.
 * The last two tests look at the screen row printed before the reading, once with an empty file
 * and once with none. Each test makes the scratch directory first, because the catalogue goes by a
 * relative name.
 */
#include "launch/patch_catalogue_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/fatal_error.h"
#include "support/program_harness.h"
#include "support/scratch_directory.h"

namespace quorvist {
namespace {

using testing::ProgramHarness;
using testing::ScratchDirectory;

/// A catalogue row: the game name, then its archives.
using Row = std::vector<std::string>;

// Games are numbered from 1, so row 0 is passed over. Cell 0 of a row is the game and the rest are
// its archives; empty cells are skipped, so a row holding PACMAN, PACPAT1.ZIP and nothing else
// gives two strings.
std::vector<Row> rowsOf(const PatchCatalogue& catalogue) {
  std::vector<Row> rows;
  for (int game = 1; game <= catalogue.patchGameCount; ++game) {
    Row row;
    for (const auto& cell : catalogue.cells[static_cast<std::size_t>(game)]) {
      if (!cell.empty()) row.push_back(cell);
    }
    rows.push_back(row);
  }
  return rows;
}

struct CatalogueCase {
  const char* name;
  std::string content;
  std::vector<Row> rows;
};
void PrintTo(const CatalogueCase& c, std::ostream* out) { *out << c.name; }

class PatchCatalogueLoadTest : public ::testing::TestWithParam<CatalogueCase> {};

TEST_P(PatchCatalogueLoadTest, StoresGamesAndTheirArchivesInUpperCase) {
  const CatalogueCase& c = GetParam();
  ScratchDirectory directory;
  testing::writeFile("quorvist.pat", c.content);
  ProgramHarness harness;
  loadPatchCatalogue(harness.program.patches, harness.program.files, harness.program.screen);
  EXPECT_EQ(rowsOf(harness.program.patches), c.rows);
  // Holds also for the case that starts with an archive: a field before the first game must not
  // give row 0 a name.
  EXPECT_TRUE(harness.program.patches.cells[0][0].empty());
}

// In these cases a field ending in zip, in any letter case and with or without the dot, joins the
// current game, and any other field starts a new one. So pacman, pacpat1.zip and Dkong on three
// lines give two rows, the first with one archive.
INSTANTIATE_TEST_SUITE_P(
    Files, PatchCatalogueLoadTest,
    ::testing::Values(
        CatalogueCase{"threeLineExample",
                      "pacman,pacpat1.zip,pacpat2.zip\r\ngalaxian,galpat.zip\r\nENDOFLINE\r\n",
                      {{"PACMAN", "PACPAT1.ZIP", "PACPAT2.ZIP"}, {"GALAXIAN", "GALPAT.ZIP"}}},
        CatalogueCase{"oneFieldPerLine",
                      "pacman\r\n  pacpat1.zip\r\nDkong\r\n",
                      {{"PACMAN", "PACPAT1.ZIP"}, {"DKONG"}}},
        CatalogueCase{"archiveCaseAndDotDoNotMatter",
                      "mspacman,Speed.Zip,fastzip,a.ZIP\r\n",
                      {{"MSPACMAN", "SPEED.ZIP", "FASTZIP", "A.ZIP"}}},
        CatalogueCase{"archivesBeforeTheFirstGameReachNoGame",
                      "early.zip\r\npacman,pat.zip\r\n",
                      {{"PACMAN", "PAT.ZIP"}}},
        CatalogueCase{"lowerCaseEndMarkerIsAGame",
                      "pacman\r\nendofline\r\nx.zip\r\n",
                      {{"PACMAN"}, {"ENDOFLINE", "X.ZIP"}}},
        CatalogueCase{"nothingAfterTheEndMarker", "pacman\r\nENDOFLINE\r\ngalaxian\r\n", {{"PACMAN"}}},
        CatalogueCase{"emptyFile", "", {}},
        CatalogueCase{"quotedFieldKeepsItsComma", "\"pac,man\",p.zip\r\n", {{"PAC,MAN", "P.ZIP"}}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(PatchCatalogueLoad, ThirtyFirstArchiveDroppedAndTheNextGameStoredNormally) {
  ScratchDirectory directory;
  std::string content = "pacman";
  // The game takes cell 0, so archive i belongs in cell i and p31.zip is the first one past the
  // limit.
  for (int i = 1; i <= 31; ++i) content += ",p" + std::to_string(i) + ".zip";
  content += "\r\ngalaxian,g.zip\r\n";
  testing::writeFile("quorvist.pat", content);
  ProgramHarness harness;
  loadPatchCatalogue(harness.program.patches, harness.program.files, harness.program.screen);
  const PatchCatalogue& catalogue = harness.program.patches;
  ASSERT_EQ(catalogue.patchGameCount, 2);
  EXPECT_EQ(catalogue.cells[1][30], "P30.ZIP");
  EXPECT_EQ(catalogue.cells[2][0], "GALAXIAN");
  EXPECT_EQ(catalogue.cells[2][1], "G.ZIP");
  EXPECT_TRUE(catalogue.cells[2][2].empty());
}

TEST(PatchCatalogueLoad, ThirtyFirstGameEndsTheReading) {
  ScratchDirectory directory;
  std::string content;
  for (int i = 1; i <= 31; ++i) content += "game" + std::to_string(i) + ",a" + std::to_string(i) + ".zip\r\n";
  testing::writeFile("quorvist.pat", content);
  ProgramHarness harness;
  loadPatchCatalogue(harness.program.patches, harness.program.files, harness.program.screen);
  const PatchCatalogue& catalogue = harness.program.patches;
  ASSERT_EQ(catalogue.patchGameCount, 30);
  EXPECT_EQ(catalogue.cells[30][0], "GAME30");
  EXPECT_EQ(catalogue.cells[30][1], "A30.ZIP");
  EXPECT_EQ(catalogue.cells[1][1], "A1.ZIP");
}

TEST(PatchCatalogueLoad, PrintsItsLineBeforeReadingAndClosesTheFile) {
  ScratchDirectory directory;
  testing::writeFile("quorvist.pat", "");
  ProgramHarness harness;
  loadPatchCatalogue(harness.program.patches, harness.program.files, harness.program.screen);
  // 13 blanks, 22 characters and 45 blanks make up the full 80 columns of the row.
  EXPECT_EQ(harness.program.screen.rowText(1),
            std::string(13, ' ') + "QUORVIST.PAT         \xFB" + std::string(45, ' '));
  EXPECT_EQ(harness.program.screen.cursorRow(), 2);
  // Channel 1 is free again.
  harness.program.files.openForReading(1, "quorvist.pat");
}

TEST(PatchCatalogueLoad, MissingFileIsFatalAfterTheLine) {
  ScratchDirectory directory;
  ProgramHarness harness;
  EXPECT_THROW(loadPatchCatalogue(harness.program.patches, harness.program.files, harness.program.screen),
               FatalError);
  // Only the first 35 columns (13 + 22) are compared, so text further right does not matter here.
  EXPECT_EQ(harness.program.screen.rowText(1).substr(0, 35),
            std::string(13, ' ') + "QUORVIST.PAT         \xFB");
}

}  // namespace
}  // namespace quorvist
