// Today's MAME through the whole program: machines with names of up to 16
// characters, sets stored as .7z archives, and collections larger than
// the list of the DOS program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "console/keys.h"
#include "flow/driver.h"
#include "support/program_harness.h"
#include "support/scoped_variable.h"
#include "support/scratch_directory.h"

namespace quorvist::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr const char* kRealMame = "/usr/games/mame";

const std::string kEnd = keys::extended(keys::kEnd);
const std::string kF1 = keys::extended(keys::kF1);
const std::string kF5 = keys::extended(keys::kF5);
const std::string kEnter(1, keys::kEnter);

// A MAME directory around the stand-in emulator: the option and patch
// files, mame.cfg naming roms/, and the ROM sets there (a name ending in
// '/' is a directory, any other an empty archive).
void layOutMameDirectory(const Lines& romSets) {
  writeLines("quorvist.opt", {"-nosound", "-skip_gameinfo", "opt=XX", "sfps=0", "ENDOFLINE"});
  writeLines("quorvist.pat", {"ENDOFLINE"});
  writeLines("mame.cfg", {"rompath = roms"});
  for (const std::string& set : romSets) {
    if (set.ends_with('/')) {
      fs::create_directories(fs::path("roms") / set);
    } else {
      writeFile(fs::path("roms") / set, "");
    }
  }
}

void runUntilScriptEnds(ProgramHarness& harness, const Lines& keys) {
  harness.console.pushKeys(keys);
  harness.console.setIdleLimit(5);
  EXPECT_THROW(runProgram(harness.program), ScriptEnded);
}

// Debian's MAME's own listing, served by the stand-in: three parents with
// long names or a .7z archive are listed, shown, launched and reset.
TEST(LongNamesTest, TheRealListingsLongNamesRunThroughEverything) {
  if (!fs::exists(kRealMame)) GTEST_SKIP() << kRealMame << " is not installed";
  ScratchDirectory scratch;
  const ScopedVariable home("HOME", scratch.path().string());  // MAME may keep its own files there
  installStandinMame({});
  ASSERT_EQ(std::system((std::string(kRealMame) + " -listfull > mamelist.dat 2>/dev/null").c_str()), 0);
  layOutMameDirectory({"rbislande.zip", "mspactwin/", "galaga.7z"});
  writeFile("cfg/rbislande.cfg", "<mameconfig/>");
  writeFile("cfg/galaga.cfg", "<mameconfig/>");
  ProgramHarness harness;
  const Program& program = harness.program;

  // To Rainbow Islands, its name, the game and back, then its settings reset.
  runUntilScriptEnds(harness, {"r", kF5, kEnter, "x", kF1});

  ASSERT_EQ(program.games.gameCount, 3);
  EXPECT_EQ(program.games.description(1), "Galaga (Namco rev. B)");
  EXPECT_EQ(program.games.description(2), "Ms Pac Man Twin (Argentina)");
  EXPECT_EQ(program.games.description(3), "Rainbow Islands - Extra Version");
  // The screen as Enter was taken: the name behind its label in column 70.
  const std::string atEnter = harness.console.screensAtKeys().at(2);
  EXPECT_NE(dumpRow(atEnter, 4).find("Current DIR=RBISLAN~ "), std::string::npos) << dumpRow(atEnter, 4);
  EXPECT_NE(dumpRow(atEnter, 6).find("[ Rainbow Islands - Extra Version"), std::string::npos);

  const auto runs = standinRuns();
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_FALSE(runs[0].arguments.empty());
  EXPECT_EQ(runs[0].arguments.front(), "RBISLANDE");
  const Lines switches(runs[0].arguments.end() - 2, runs[0].arguments.end());
  EXPECT_EQ(switches, (Lines{"-nosound", "-skip_gameinfo"}));

  EXPECT_FALSE(fs::exists("cfg/rbislande.cfg")) << "F1 deleted the settings";
  EXPECT_TRUE(fs::exists("cfg/galaga.cfg"));
  EXPECT_EQ(program.state.romSetName, "RBISLANDE");
  EXPECT_EQ(program.state.selectedGame, 3);
  for (const std::string& line : readLines("notfound.txt")) {
    EXPECT_FALSE(line.starts_with("rbislande ") || line.starts_with("mspactwin ") ||
                 line.starts_with("galaga "))
        << line;
  }
}

// 12,000 present sets of a generated listing in both layouts, as .zip, .7z
// and directories: the report holds every match; the DOS MAME's list the
// first 9,999 descriptions, today's MAME's every one, its count in
// thousands and the selection in five columns.
struct CollectionCase {
  const char* name;
  const char* versionLine;  // what the stand-in prints as its version
  int listed;
  const char* lastDescription;
  const char* statusCounts;  // columns 12 to 21: the selection, "/", the count
};

class LargeCollectionTest : public ::testing::TestWithParam<CollectionCase> {};

TEST_P(LargeCollectionTest, ListsWhatTheTableHolds) {
  const CollectionCase& c = GetParam();
  ScratchDirectory scratch;
  Lines listing = {"Name:             Description:"};
  Lines romSets;
  for (int i = 0; i < 12500; ++i) {
    const std::string number = std::to_string(100000 + i).substr(1);
    const std::string name = (i % 3 == 0 ? "longername_" : "g") + number;
    listing.push_back(name + std::string(18 - name.size(), ' ') + "\"Game " + number + "\"");
    if (i < 12000) romSets.push_back(name + (i % 3 == 1 ? ".zip" : i % 3 == 2 ? ".7z" : "/"));
  }
  installStandinMame(listing);
  writeLines("mamever.dat", {c.versionLine});
  layOutMameDirectory(romSets);
  ProgramHarness harness;
  const Program& program = harness.program;

  runUntilScriptEnds(harness, {kEnd});

  EXPECT_EQ(readLines("romshave.txt").size(), 12000u);
  ASSERT_EQ(program.games.gameCount, c.listed);
  EXPECT_EQ(program.games.description(c.listed), c.lastDescription);
  EXPECT_EQ(program.state.selectedGame, c.listed);
  const Screen& screen = program.screen;
  EXPECT_EQ(screen.rowText(4).substr(11, 10), c.statusCounts);
  EXPECT_EQ(screen.rowText(6).substr(2, 12), std::string("[ ") + c.lastDescription);
}

INSTANTIATE_TEST_SUITE_P(Mames, LargeCollectionTest,
                         ::testing::Values(CollectionCase{"DosMameListsTheFirst9999",
                                                          "MAME v0.37b5 (Jul  2 2000)", 9999, "Game 09998",
                                                          " 9999/9999"},
                                           CollectionCase{"TodaysMameListsEverySet", "MAME v0.251 (stand-in)",
                                                          12000, "Game 11999", "12000/ 12k"}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quorvist::testing
