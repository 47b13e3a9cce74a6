/*
 * Runs launchGame for PACMAN against a catalogue, a patches/ directory and a queue of key presses,
 * then checks what the player sees, which files MAME finds and what remains afterwards. Each test
 * sets up rows, archives and keys before the launch, because the launch uses them all before it
 * returns; the screen, the recorded MAME runs and the directory are examined after it. The
 * PatchCase table covers the search and the choice, from no catalogue row to more than twenty
 * matches. The KeptCase table covers a file or directory of the user's that already bears the
 * game's name.
 */
#include "launch/patch_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "console/keys.h"
#include "console/text_ops.h"
#include "launch/launch_game.h"
#include "launch_fixture.h"

namespace quorvist::testing {
namespace {

namespace fs = std::filesystem;

// Every archive in the tests holds one file, named after the archive.
std::string patchedFileOf(const std::string& archive) {
  // Cuts the last four characters as the extension, so PACPAT1.ZIP gives pacpat1.6e. The name must
  // have at least four characters, since the subtraction is unsigned.
  std::string stem = archive.substr(0, archive.size() - 4);
  // The parameter is unsigned char because tolower is undefined for negative values other than
  // EOF.
  std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::tolower(c); });
  return stem + ".6e";
}

// The text in each zip names its archive, and the file name inside differs per archive, so the
// files found beside MAME tell which archive was unpacked.
void writePatches(const std::vector<std::string>& archives) {
  fs::create_directory("patches");
  for (const std::string& archive : archives) {
    writeZip("patches/" + archive, {{patchedFileOf(archive), "patched by " + archive}});
  }
}

// Both ends are included and numbers below 10 get a leading zero: prefix X from 1 to 19 gives
// X01.ZIP to X19.ZIP.
std::vector<std::string> numbered(const std::string& prefix, int first, int last) {
  std::vector<std::string> names;
  for (int n = first; n <= last; ++n)
    names.push_back(prefix + (n < 10 ? "0" : "") + std::to_string(n) + ".ZIP");
  return names;
}

// Up to three list entries, standing at columns 1, 29 and 57.
std::string across(const std::vector<std::string>& entries) {
  std::string line;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    line += entries[i];
    // Pads up to the start of the next entry: "[A]  PACPAT1.ZIP" has 16 characters and is filled
    // to 28, so the second entry begins at column 29. An entry longer than 28 characters would be
    // cut. The last entry gets no padding.
    if (i + 1 < entries.size()) line.resize((i + 1) * 28, ' ');
  }
  return line;
}

// Fills screen rows 1 and 2, which are the same in every case; the text of a case follows directly
// from row 3.
const std::string kHead = "Starting...\nNow Playing: Pac-Man (Midway) <PACMAN>\n";
const std::string kSearching = "Searching for Supported Patches...";
const std::string kOneChoice = "Hit [A] to choose desired patch, <ENTER> to skip...";
const std::string kF1 = keys::extended(keys::kF1);

struct CatalogueRow {
  std::string game;
  std::vector<std::string> archives;
};

// One launch of PACMAN. Letters in keys that are not on offer are there to be ignored; the last
// key, if there is one, makes the choice or skips. The flag listed comes last and defaults to
// true, so only the case without a matching catalogue row has to give it.
struct PatchCase {
  std::string name;
  std::vector<CatalogueRow> catalogue;
  std::vector<std::string> present;  // archive files in patches/
  std::vector<std::string> keys;
  std::string screen;                 // rows from 3 on, up to "Executing MAME!"
  std::vector<std::string> runFiles;  // in the game directory while MAME ran
  bool listed = true;                 // a listing of patches/ was made
};

class PatchChoiceTest : public LaunchTest, public ::testing::WithParamInterface<PatchCase> {};

TEST_P(PatchChoiceTest, OffersInstallsAndRemoves) {
  const PatchCase& c = GetParam();
  for (const CatalogueRow& row : c.catalogue) addCatalogueRow(row.game, row.archives);
  if (!c.present.empty()) writePatches(c.present);
  // Queued before the launch, since the choice is made inside launchGame and nothing can be typed
  // once it has begun.
  console.pushKeys(c.keys);

  launchGame(program);

  const std::string expected = kHead + c.screen;
  EXPECT_EQ(rowsLike(1, expected), expected);
  // Equality works both ways: every key that should be ignored was read and passed over, and no
  // key was taken beyond the one that ended the choice.
  EXPECT_EQ(console.keysTaken(), static_cast<int>(c.keys.size()));
  const auto runs = standinRuns();
  // Stops the test here, since the checks below index runs[0].
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].arguments, std::vector<std::string>{"PACMAN"}) << "a patch leaves the command line alone";
  // Compared as sets because a directory listing has no fixed order. An empty runFiles demands
  // that MAME saw no patch file at all.
  EXPECT_EQ(std::set<std::string>(runs[0].gameDirectoryFiles.begin(), runs[0].gameDirectoryFiles.end()),
            std::set<std::string>(c.runFiles.begin(), c.runFiles.end()));
  EXPECT_FALSE(fs::exists("pacman")) << "the patch directory is gone after the run";
  EXPECT_EQ(program.state.patchInstalled, 0);
  // output.txt is what the listing of patches/ leaves behind, so its absence shows that no search
  // was begun for a game without a catalogue row.
  EXPECT_EQ(fs::exists("output.txt"), c.listed);
}

// A letter counts only within the range shown. With three archives D, d, 4 and Tab do nothing and
// b takes the second. The order offered is sometimes that of the catalogue and sometimes that of
// the directory where both agree, so read the expected rows together with both lists. When nothing
// matches, the search line is not ended and "Executing MAME!" follows on the same row.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, PatchChoiceTest,
    ::testing::Values(
        PatchCase{"NoCatalogueRowSaysNothing",
                  {{"GALAXIAN", {"GALPAT.ZIP"}}},
                  {"GALPAT.ZIP"},
                  {},
                  "Executing MAME!",
                  {},
                  false},
        PatchCase{"OneArchiveOnlyItsLetterChooses",
                  {{"PACMAN", {"PACPAT1.ZIP"}}},
                  {"PACPAT1.ZIP"},
                  {"B", "b", "1", kF1, "a"},
                  kSearching + " 1 Found!\n\n" + kOneChoice +
                      "\n[A]  PACPAT1.ZIP\nYou've chosen PACPAT1.ZIP\n\nExecuting MAME!",
                  {"pacpat1.6e"}},
        PatchCase{"ThreeArchivesInListingOrderLowerCaseChooses",
                  {{"PACMAN", {"PACPAT3.ZIP", "PACPAT1.ZIP", "PACPAT2.ZIP"}}},
                  {"PACPAT1.ZIP", "PACPAT2.ZIP", "PACPAT3.ZIP"},
                  {"D", "d", "4", "\t", "b"},
                  kSearching + " 3 Found!\n\nHit [A-C] to choose desired patch, <ENTER> to skip...\n" +
                      across({"[A]  PACPAT1.ZIP", "[B]  PACPAT2.ZIP", "[C]  PACPAT3.ZIP"}) +
                      "\n\nYou've chosen PACPAT2.ZIP\n\nExecuting MAME!",
                  {"pacpat2.6e"}},
        PatchCase{"EnterSkips",
                  {{"PACMAN", {"PACPAT1.ZIP"}}},
                  {"PACPAT1.ZIP"},
                  {"\r"},
                  kSearching + " 1 Found!\n\n" + kOneChoice +
                      "\n[A]  PACPAT1.ZIP\n\nPatches skipped...\nExecuting MAME!",
                  {}},
        PatchCase{"OnlyArchivesBothCataloguedAndPresent",
                  {{"PACMAN", {"GONE.ZIP", "PACPAT1.ZIP"}}},
                  {"OTHER.ZIP", "PACPAT1.ZIP"},
                  {"a"},
                  kSearching + " 1 Found!\n\n" + kOneChoice +
                      "\n[A]  PACPAT1.ZIP\nYou've chosen PACPAT1.ZIP\n\nExecuting MAME!",
                  {"pacpat1.6e"}},
        PatchCase{"RowWithoutPresentArchiveLeavesTheSearchLineOpen",
                  {{"PACMAN", {"GONE.ZIP"}}},
                  {"OTHER.ZIP"},
                  {},
                  kSearching + "Executing MAME!",
                  {}},
        PatchCase{
            "NoPatchesDirectory", {{"PACMAN", {"PACPAT1.ZIP"}}}, {}, {}, kSearching + "Executing MAME!", {}},
        PatchCase{"CellsBeyondTheTwentiethNeverTakePart",
                  {{"PACMAN",
                    [] {
                      // P20.ZIP is the twentieth archive of the row and P21.ZIP the twenty-first.
                      // Both lie in patches/, but only the first is offered, as A; the key b is
                      // therefore ignored and a installs P20.ZIP. The 19 fillers are not in
                      // patches/, so they do not count as found.
                      auto cells = numbered("X", 1, 19);
                      cells.push_back("P20.ZIP");
                      cells.push_back("P21.ZIP");
                      return cells;
                    }()}},
                  {"P20.ZIP", "P21.ZIP"},
                  {"b", "a"},
                  kSearching + " 1 Found!\n\n" + kOneChoice +
                      "\n[A]  P20.ZIP\nYou've chosen P20.ZIP\n\nExecuting MAME!",
                  {"p20.6e"}},
        PatchCase{"ArchiveNamesMatchInAnyLetterCase",
                  {{"PACMAN", {"PACPAT1.ZIP"}}},
                  {"pacpat1.zip"},
                  {"A"},
                  kSearching + " 1 Found!\n\n" + kOneChoice +
                      "\n[A]  PACPAT1.ZIP\nYou've chosen PACPAT1.ZIP\n\nExecuting MAME!",
                  {"pacpat1.6e"}},
        PatchCase{"TheSameArchiveTwiceIsOfferedTwice",
                  {{"PACMAN", {"PACPAT1.ZIP", "PACPAT1.ZIP"}}},
                  {"PACPAT1.ZIP"},
                  {"c", "b"},
                  kSearching + " 2 Found!\n\nHit [A-B] to choose desired patch, <ENTER> to skip...\n" +
                      across({"[A]  PACPAT1.ZIP", "[B]  PACPAT1.ZIP"}) +
                      "\nYou've chosen PACPAT1.ZIP\n\nExecuting MAME!",
                  {"pacpat1.6e"}},
        PatchCase{"AGameHeadingTwoRowsIsSearchedTwice",
                  {{"PACMAN", {"PACPAT2.ZIP"}}, {"GALAXIAN", {"GALPAT.ZIP"}}, {"PACMAN", {"PACPAT1.ZIP"}}},
                  {"GALPAT.ZIP", "PACPAT1.ZIP", "PACPAT2.ZIP"},
                  {"a"},
                  kSearching + kSearching +
                      " 2 Found!\n\nHit [A-B] to choose desired patch, <ENTER> to skip...\n" +
                      across({"[A]  PACPAT2.ZIP", "[B]  PACPAT1.ZIP"}) +
                      "\nYou've chosen PACPAT2.ZIP\n\nExecuting MAME!",
                  {"pacpat2.6e"}},
        PatchCase{"ShortNamesTakeTwoZones",
                  {{"PACMAN", {"P1.ZIP", "P2.ZIP", "P3.ZIP", "P4.ZIP"}}},
                  {"P1.ZIP", "P2.ZIP", "P3.ZIP", "P4.ZIP"},
                  {"d"},
                  kSearching + " 4 Found!\n\nHit [A-D] to choose desired patch, <ENTER> to skip...\n" +
                      across({"[A]  P1.ZIP", "[B]  P2.ZIP", "[C]  P3.ZIP"}) + "\n" + std::string(14, ' ') +
                      "[D]  P4.ZIP\nYou've chosen P4.ZIP\n\nExecuting MAME!",
                  {"p4.6e"}},
        PatchCase{"MatchesBeyondTheTwentiethAreDropped",
                  {{"PACMAN", numbered("PATCHA", 1, 12)}, {"PACMAN", numbered("PATCHB", 1, 12)}},
                  [] {
                    // Two rows of 12 make 24 matches, of which 20 are offered: all 12 of PATCHA
                    // and the first 8 of PATCHB. The last letter is therefore T for PATCHB08.ZIP,
                    // and u and U, which would stand for the 21st, do nothing.
                    auto present = numbered("PATCHA", 1, 12);
                    const auto more = numbered("PATCHB", 1, 12);
                    present.insert(present.end(), more.begin(), more.end());
                    return present;
                  }(),
                  {"u", "U", "t"},
                  kSearching + kSearching +
                      " 20 Found!\n\nHit [A-T] to choose desired patch, <ENTER> to skip...\n" +
                      across({"[A]  PATCHA01.ZIP", "[B]  PATCHA02.ZIP", "[C]  PATCHA03.ZIP"}) + "\n" +
                      across({"[D]  PATCHA04.ZIP", "[E]  PATCHA05.ZIP", "[F]  PATCHA06.ZIP"}) + "\n" +
                      across({"[G]  PATCHA07.ZIP", "[H]  PATCHA08.ZIP", "[I]  PATCHA09.ZIP"}) + "\n" +
                      across({"[J]  PATCHA10.ZIP", "[K]  PATCHA11.ZIP", "[L]  PATCHA12.ZIP"}) + "\n" +
                      across({"[M]  PATCHB01.ZIP", "[N]  PATCHB02.ZIP", "[O]  PATCHB03.ZIP"}) + "\n" +
                      across({"[P]  PATCHB04.ZIP", "[Q]  PATCHB05.ZIP", "[R]  PATCHB06.ZIP"}) + "\n" +
                      across({"[S]  PATCHB07.ZIP", "[T]  PATCHB08.ZIP"}) +
                      "\nYou've chosen PATCHB08.ZIP\n\nExecuting MAME!",
                  {"patchb08.6e"}}),
    kCaseName);

// What the user keeps in the current directory under the game's name.
struct KeptCase {
  std::string name;
  std::string path;  // a directory holding pacpat1.6e, or a plain file
  bool directory;
  std::string key;  // the choice, or Enter
};

// Installing a patch needs a directory named after the game, the same name these files already
// use. The tests share the launch fixture but check that the user's content outlives both a choice
// and a skip.
class PatchKeepsUserFilesTest : public LaunchTest, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(PatchKeepsUserFilesTest, PlaysWithoutThePatchAndLeavesThemAsTheyWere) {
  const KeptCase& c = GetParam();
  // For a directory the file watched is inside it and has the name the archive would unpack,
  // pacpat1.6e, so an unpacking into that directory would overwrite it. For a plain file the path
  // itself is watched.
  const fs::path kept = c.directory ? fs::path(c.path) / "pacpat1.6e" : fs::path(c.path);
  writeFile(kept, "the user's own");
  addCatalogueRow("PACMAN", {"PACPAT1.ZIP"});
  writePatches({"PACPAT1.ZIP"});
  console.pushKeys({c.key});

  launchGame(program);

  EXPECT_EQ(readFile(kept), "the user's own");
  if (c.directory) {
    // Exactly one entry: nothing was unpacked beside the user's file and the file was not removed
    // with a patch directory.
    EXPECT_EQ(std::distance(fs::directory_iterator(c.path), fs::directory_iterator{}), 1);
  }
  EXPECT_EQ(program.state.patchInstalled, 0);
  const std::string expected =
      c.key == "\r" ? "\nPatches skipped...\nExecuting MAME!"
                    : "You've chosen PACPAT1.ZIP\n\nPACMAN exists here already: playing without the patch.\n"
                      "Executing MAME!";
  // Row 7 is where the answer to the choice begins: rows 1 and 2 are the head, 3 the search line,
  // 4 blank, 5 the prompt and 6 the single entry. After Enter, row 7 is blank, hence the leading
  // line break in that expected text.
  EXPECT_EQ(rowsLike(7, expected), expected);
}

// PacMan checks that the name is compared without regard to letter case, even where the file
// system would let both spellings exist side by side. The last case makes sure that skipping does
// not clear away a directory no patch had made.
INSTANTIATE_TEST_SUITE_P(Kept, PatchKeepsUserFilesTest,
                         ::testing::Values(KeptCase{"DirectoryChosen", "pacman", true, "a"},
                                           KeptCase{"DirectoryInOtherLetterCase", "PacMan", true, "a"},
                                           KeptCase{"PlainFileOfTheGamesName", "PACMAN", false, "A"},
                                           KeptCase{"DirectorySkipped", "pacman", true, "\r"}),
                         kCaseName);

}  // namespace
}  // namespace quorvist::testing
