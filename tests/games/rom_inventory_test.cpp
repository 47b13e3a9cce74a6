#include "games/rom_inventory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "games/rom_paths.h"
#include "outside/directory_prefetch.h"
#include "support/program_harness.h"
#include "support/scratch_directory.h"

namespace quorvist {
namespace {

namespace fs = std::filesystem;
using testing::ProgramHarness;
using testing::readLines;
using testing::ScratchDirectory;
using testing::setModified;
using testing::writeFile;
using testing::writeLines;

using Lines = std::vector<std::string>;

class InventoryFixture {
 protected:
  void setRomPaths(const Lines& paths) {
    RomPathList& romPaths = harness.program.romPaths;
    romPaths.romPathCount = 0;
    for (const auto& path : paths) romPaths.paths[static_cast<std::size_t>(++romPaths.romPathCount)] = path;
  }
  // Builds the inventory and closes the two files it leaves open.
  Lines inventory() {
    misnamed = buildRomSetInventory(harness.program);
    harness.program.files.close(1);
    harness.program.files.close(2);
    return readLines("havelist.txt");
  }

  ScratchDirectory scratch;
  ProgramHarness harness;
  Lines misnamed;
};

struct InventoryCase {
  const char* name;
  Lines romPaths;
  Lines files;  // created empty; a name ending in '/' is a directory
  Lines havelist;
};

class RomSetInventoryTest : public InventoryFixture, public ::testing::TestWithParam<InventoryCase> {};

TEST_P(RomSetInventoryTest, ListsEachSetOnceUpperCasedWithoutZip) {
  const InventoryCase& c = GetParam();
  for (const auto& file : c.files) {
    if (file.back() == '/') {
      fs::create_directories(file);
    } else {
      writeFile(file, "");
    }
  }
  setRomPaths(c.romPaths);
  EXPECT_EQ(inventory(), c.havelist);
}

INSTANTIATE_TEST_SUITE_P(
    Directories, RomSetInventoryTest,
    ::testing::Values(
        InventoryCase{"ArchivesAndDirectory",
                      {"ROMS"},
                      {"roms/pacman.zip", "roms/Galaga.ZIP", "roms/dkong/", "roms/readme.txt"},
                      {"DKONG", "GALAGA", "PACMAN"}},
        InventoryCase{
            "SameSetInTwoPaths", {"ROMS", "MORE"}, {"roms/mspacman.zip", "more/MSPACMAN/"}, {"MSPACMAN"}},
        InventoryCase{"LongDirectoryNameCountsLikeAnArchive",
                      {"ROMS"},
                      {"roms/scramble/", "roms/scramble.zip", "roms/zaxxon.zip"},
                      {"SCRAMBLE", "ZAXXON"}},
        InventoryCase{"CurrentDirectoryAndTrailingBackslash",
                      {".", "ROMS\\"},
                      {"pong.zip", "roms/breakout/", "roms/pong/"},
                      {"BREAKOUT", "PONG", "ROMS"}},
        // A ROM path is a name: "R*" lists the directory of that name, not
        // every directory that the pattern would match.
        InventoryCase{"WildcardRomPathIsAName",
                      {"R*"},
                      {"r*/pacman.zip", "r*/dkong/", "roms/galaga/", "rally/"},
                      {"DKONG", "PACMAN"}},
        InventoryCase{"MissingDirectoryGivesNoName", {"NOWHERE", "ROMS"}, {"roms/pacman.zip"}, {"PACMAN"}},
        InventoryCase{"NoRomPaths", {}, {"roms/pacman.zip"}, {}},
        // MAME plays 7-Zip archives too; QUORVIST never opens one, so an
        // empty file counts like a real archive.
        InventoryCase{"SevenZipInAnyLetterCase",
                      {"ROMS"},
                      {"roms/galaga.7z", "roms/DKONG.7Z", "roms/Pacman.7z", "roms/pacman.zip", "roms/galaga/",
                       "roms/notes.7zip"},
                      {"DKONG", "GALAGA", "PACMAN"}},
        InventoryCase{
            "LongNames",
            {"ROMS"},
            {"roms/rbislande.zip", "roms/mspactwin/", "roms/rbisland.zip", "roms/abcdefghijklmnop.7z"},
            {"ABCDEFGHIJKLMNOP", "MSPACTWIN", "RBISLAND", "RBISLANDE"}}),
    [](const auto& test) { return std::string(test.param.name); });

class RomSetInventoryFilesTest : public InventoryFixture, public ::testing::Test {};

TEST_F(RomSetInventoryFilesTest, KeepsTheListingsOfEachPathUnderItsNumber) {
  writeFile("roms/pacman.zip", "");
  writeFile("roms/dkong.zip", "");
  fs::create_directories("roms/galaga");
  fs::create_directories("more/zaxxon");
  setRomPaths({"ROMS", "MORE"});
  inventory();
  EXPECT_EQ(readLines("compre1.txt"), (Lines{"dkong.zip", "pacman.zip"}));
  EXPECT_EQ(readLines("uncomp1.txt"), (Lines{"galaga"}));
  EXPECT_EQ(readLines("have1.txt"), (Lines{"dkong.zip", "pacman.zip", "galaga"}));
  EXPECT_EQ(readLines("compre2.txt"), Lines{});
  EXPECT_EQ(readLines("have2.txt"), (Lines{"zaxxon"}));
  EXPECT_EQ(readLines("havelst.txt"), (Lines{"", "dkong.zip", "pacman.zip", "galaga", "zaxxon"}));
  EXPECT_EQ(readLines("havelst1.txt"), (Lines{"", "dkong.zip", "galaga", "pacman.zip", "zaxxon"}));
}

TEST_F(RomSetInventoryFilesTest, SevenZipArchivesFollowTheZipArchivesOfTheirPath) {
  writeFile("roms/pacman.zip", "");
  writeFile("roms/galaga.7z", "");
  writeFile("roms/Dkong.7Z", "");
  fs::create_directories("roms/zaxxon");
  setRomPaths({"ROMS"});
  EXPECT_EQ(inventory(), (Lines{"DKONG", "GALAGA", "PACMAN", "ZAXXON"}));
  EXPECT_EQ(readLines("compre1.txt"), (Lines{"pacman.zip", "Dkong.7Z", "galaga.7z"}));
  EXPECT_EQ(readLines("have1.txt"), (Lines{"pacman.zip", "Dkong.7Z", "galaga.7z", "zaxxon"}));
}

TEST_F(RomSetInventoryFilesTest, WithoutPathsTheJoinedListingHoldsOnlyItsEmptyLine) {
  setRomPaths({});
  EXPECT_EQ(inventory(), Lines{});
  EXPECT_EQ(readLines("havelst.txt"), Lines{""});
  EXPECT_FALSE(fs::exists("compre1.txt"));
}

// Each ROM directory is read once for both of its listings; they must hold
// what two separate readings give, links and archive-like names included.
TEST_F(RomSetInventoryFilesTest, OneReadingListsATrickyDirectoryAsSeparateReadingsDo) {
  writeFile("roms/Pacman.ZIP", "");
  writeFile("roms/galaga.7Z", "");
  writeFile("roms/.hidden.zip", "");
  writeFile("roms/readme.txt", "");
  fs::create_directories("roms/dkong.zip");
  fs::create_directories("roms/Zaxxon");
  fs::create_directories("roms/.git");
  fs::create_directory_symlink("Zaxxon", "roms/linked");
  fs::create_symlink("Pacman.ZIP", "roms/mspacman.zip");
  fs::create_symlink("nowhere", "roms/dangling.7z");
  setRomPaths({"ROMS"});
  EXPECT_EQ(inventory(), (Lines{"DANGLING", "DKONG", "GALAGA", "LINKED", "MSPACMAN", "PACMAN", "ZAXXON"}));
  const Lines archives{"dkong.zip", "mspacman.zip", "Pacman.ZIP", "dangling.7z", "galaga.7Z"};
  const Lines directories{"dkong.zip", "linked", "Zaxxon"};
  EXPECT_EQ(readLines("compre1.txt"), archives);
  EXPECT_EQ(readLines("uncomp1.txt"), directories);

  harness.program.runCommand(Command{
      .program = "dir", .arguments = {"/b", "/o:n", "/-p", "ROMS\\*.zip", "ROMS\\*.7z"}, .output = "a.txt"});
  harness.program.runCommand(
      Command{.program = "dir", .arguments = {"/b", "/a:d", "/o:n", "/-p", "ROMS"}, .output = "d.txt"});
  EXPECT_EQ(readLines("a.txt"), archives);
  EXPECT_EQ(readLines("d.txt"), directories);
}

// The inventory's reading ends with its listings: a later dir sees the
// directory as it is then.
TEST_F(RomSetInventoryFilesTest, LaterListingsReadTheDirectoryAnew) {
  writeFile("roms/pacman.zip", "");
  setRomPaths({"ROMS"});
  inventory();
  writeFile("roms/galaga.zip", "");
  harness.program.runCommand(
      Command{.program = "dir", .arguments = {"/b", "/o:n", "/-p", "ROMS\\*.zip"}, .output = "a.txt"});
  EXPECT_EQ(readLines("a.txt"), (Lines{"galaga.zip", "pacman.zip"}));
}

// The start reads the ROM directories that mame.cfg names beside MAME's
// listing; the inventory takes such a reading only where it still stands
// for its directory. A test's directories have only just been made:
// `settled` moves each reading's beginning on, as if they had stood still
// for three seconds when they were read.
struct EarlyReadingCase {
  const char* name;
  bool settled;
  std::function<void()> meanwhile;  // between the reading and the inventory
  Lines havelist;
};

class EarlyReadingFixture : public InventoryFixture {
 protected:
  EarlyReadingFixture() {
    writeLines("mame.cfg", {"rompath = roms;more"});
    for (const char* file : {"roms/pacman.zip", "roms/galaga.7z", "roms/.hidden.zip", "more/zaxxon.zip"}) {
      writeFile(file, "");
    }
    fs::create_directories("roms/dkong");
    fs::create_directories("roms/mspacman.zip");
    setRomPaths({"ROMS", "MORE"});
  }

  // The readings as the start makes them, from mame.cfg alone. A settled
  // directory was last changed a day ago, so that a change made after the
  // reading shows in its modification time whatever the granularity of the
  // file system's clock.
  void readEarly(bool settled) {
    if (settled) {
      for (const char* directory : {"roms", "more"}) setModified(directory, -86400);
    }
    DirectoryPrefetch prefetch([] { return romDirectoriesOf(romPathsHint()); });
    EarlyReadings& early = harness.program.earlyRomReadings;
    early = prefetch.readings();
    ASSERT_EQ(early.size(), 2u);
    if (!settled) return;
    for (auto& entry : early) entry.second.stamp.began += 3'000'000'000;
  }

  // Every file the inventory writes.
  std::vector<Lines> written() {
    std::vector<Lines> files;
    for (const char* name : {"compre1.txt", "uncomp1.txt", "have1.txt", "compre2.txt", "uncomp2.txt",
                             "have2.txt", "havelst.txt", "havelst1.txt", "havelist.txt"}) {
      files.push_back(readLines(name));
    }
    return files;
  }
};

class EarlyRomReadingFilesTest : public EarlyReadingFixture, public ::testing::Test {};

TEST_F(EarlyRomReadingFilesTest, ASettledReadingGivesTheFilesAFreshOneGives) {
  inventory();
  const std::vector<Lines> fresh = written();
  readEarly(true);
  inventory();
  EXPECT_EQ(written(), fresh);
  EXPECT_TRUE(harness.program.earlyRomReadings.empty());
}

class EarlyRomReadingTest : public EarlyReadingFixture, public ::testing::TestWithParam<EarlyReadingCase> {};

TEST_P(EarlyRomReadingTest, TakesTheReadingOnlyWhileItIsCurrent) {
  const EarlyReadingCase& c = GetParam();
  readEarly(c.settled);
  // A set only the early reading of roms has shows where it was taken.
  harness.program.earlyRomReadings.at("roms").entries.push_back({"PLANTED.ZIP", "planted.zip", false});
  if (c.meanwhile) c.meanwhile();
  EXPECT_EQ(inventory(), c.havelist);
}

INSTANTIATE_TEST_SUITE_P(
    RomSetInventory, EarlyRomReadingTest,
    ::testing::Values(
        EarlyReadingCase{
            "Settled", true, nullptr, {"DKONG", "GALAGA", "MSPACMAN", "PACMAN", "PLANTED", "ZAXXON"}},
        EarlyReadingCase{"ASetAddedSince",
                         true,
                         [] { writeFile("roms/rtype.zip", ""); },
                         {"DKONG", "GALAGA", "MSPACMAN", "PACMAN", "RTYPE", "ZAXXON"}},
        EarlyReadingCase{"ASetRemovedSince",
                         true,
                         [] { fs::remove("roms/pacman.zip"); },
                         {"DKONG", "GALAGA", "MSPACMAN", "ZAXXON"}},
        EarlyReadingCase{"NotSettled", false, nullptr, {"DKONG", "GALAGA", "MSPACMAN", "PACMAN", "ZAXXON"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(RomSetNameTest, DropsATrailingZipOr7zBehindAName) {
  struct Case {
    std::string listed, name;
  };
  for (const Case& c : std::vector<Case>{{"PACMAN.ZIP", "PACMAN"},
                                         {"PACMAN", "PACMAN"},
                                         {"A.ZIP", "A"},
                                         {".ZIP", ".ZIP"},
                                         {"ZIP", "ZIP"},
                                         {"XZIP", "XZIP"},
                                         {"PAC.ZIP.ZIP", "PAC.ZIP"},
                                         {"PACMAN.ZI", "PACMAN.ZI"},
                                         {"GALAGA.7Z", "GALAGA"},
                                         {"A.7Z", "A"},
                                         {".7Z", ".7Z"},
                                         {"X7Z", "X7Z"},
                                         {"PAC.7Z.ZIP", "PAC.7Z"},
                                         {"PACMAN.7ZIP", "PACMAN.7ZIP"},
                                         {"", ""}}) {
    EXPECT_EQ(romSetNameOf(c.listed), c.name) << c.listed;
  }
}

TEST(CountDatabaseLinesTest, CountsEveryLineHeaderIncluded) {
  struct Case {
    Lines database;
    long expected;
  };
  for (const Case& c : std::vector<Case>{{{"Name:     Description:", "dkong     \"Donkey Kong\"",
                                           "galaga    \"Galaga\"", "pacman    \"Pac-Man\""},
                                          4},
                                         {{}, 0},
                                         {{"", ""}, 2}}) {
    ScratchDirectory scratch;
    ProgramHarness harness;
    writeLines("dirlist2.txt", c.database);
    EXPECT_EQ(countDatabaseLines(harness.program.files), c.expected);
    // The channel is closed again: it opens for another file at once.
    harness.program.files.openForReading(1, "dirlist2.txt");
  }
}

class MameOpensTest : public InventoryFixture, public ::testing::Test {};

// Today's MAME opens only the lower-case names on Linux: the others are
// left out and handed back as listed; the DOS MAME's inventory ignores case.
TEST_F(MameOpensTest, OnlyTheNamesTodaysMameOpensArePresentForIt) {
  for (const char* set : {"roms/pacman.zip", "roms/GALAGA.ZIP", "roms/dkong.ZIP", "roms/sf2.7z"})
    writeFile(set, "PK");
  for (const char* set : {"roms/Tempest", "roms/mspacman"}) fs::create_directories(set);
  setRomPaths({"ROMS"});

  harness.program.state.mameVersion = "MAME v0.251 (unknown)";
  EXPECT_EQ(inventory(), (Lines{"MSPACMAN", "PACMAN", "SF2"}));
  EXPECT_EQ(misnamed, (Lines{"dkong.ZIP", "GALAGA.ZIP", "Tempest"}));

  harness.program.state.mameVersion = "M.A.M.E. v0.37 BETA 16";
  EXPECT_EQ(inventory(), (Lines{"DKONG", "GALAGA", "MSPACMAN", "PACMAN", "SF2", "TEMPEST"}));
  EXPECT_TRUE(misnamed.empty());
}

}  // namespace
}  // namespace quorvist
