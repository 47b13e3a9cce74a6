/*
 * Runs the whole program to its end with Esc and checks what it leaves in the directory and on the
 * screen. The fixture lays out a MAME directory before each of its tests, and the last test lays
 * out its own without ROM sets. Each test scripts its keys before runProgram, since the call
 * returns only when the program has ended.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../flow/mame_directory.h"
#include "console/keys.h"
#include "flow/driver.h"

namespace quorvist {
namespace {

namespace fs = std::filesystem;
using testing::MameDirectory;
using testing::screenRow;

const std::string kEsc(1, keys::kEsc);

class ShutdownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MameDirectory mame;
    // Two ROM directories are named, and roms2 gets a set of its own, so the run has more than one
    // directory to go through.
    mame.mameCfg = std::vector<std::string>{"rompath = roms;roms2"};
    mame.romSets.push_back("roms2/galaga.zip");
    mame.create();
  }
  // Members are built in this order and destroyed in reverse, so the scratch directory is there
  // before the harness and outlasts it.
  testing::ScratchDirectory directory;
  testing::ProgramHarness harness;
};

TEST_F(ShutdownTest, EscLeavesTheReportsAndDefinitionsAndDeletesOnlyScratchFiles) {
  // Files of the user's that only look like scratch files, and scratch
  // names that this run does not make itself.
  const std::vector<std::string> usersFiles = {"have_notes.txt", "output_old.txt", "dirlist.bak",
                                               "compre.txt"};
  // The content is compared at the end, so overwriting one of these files fails the test just as
  // deleting it does. The names differ narrowly: compre.txt has no number and stays, while
  // compre10.txt goes.
  for (const auto& name : usersFiles) testing::writeFile(name, "mine");
  for (const auto& name : {"mamefull.txt", "have10.txt", "compre10.txt", "uncomp7.txt"}) {
    testing::writeFile(name, "scratch");
  }
  harness.console.pushKeys({kEsc});

  EXPECT_EQ(runProgram(harness.program), 0);
  for (const auto& name : {"romshave.txt", "notfound.txt", "quorvist.opt", "quorvist.pat", "mame.cfg"}) {
    EXPECT_TRUE(fs::exists(name)) << name;
  }
  for (const auto& name : usersFiles) EXPECT_EQ(testing::readFile(name), "mine") << name;
  for (const auto& name :
       {"output.txt", "dirlist1.txt", "dirlist2.txt", "namelist.txt", "havelst.txt", "havelst1.txt",
        "havelist.txt", "have1.txt", "have2.txt", "compre1.txt", "compre2.txt", "uncomp1.txt", "uncomp2.txt",
        "mamefull.txt", "have10.txt", "compre10.txt", "uncomp7.txt"}) {
    EXPECT_FALSE(fs::exists(name)) << name;
  }
}

TEST_F(ShutdownTest, FarewellStandsOnAClearedScreenAfterTheEffect) {
  harness.console.pushKeys({kEsc});
  EXPECT_EQ(runProgram(harness.program), 0);
  const Screen& screen = harness.program.screen;
  EXPECT_EQ(screen.rowText(1), screenRow(""));
  EXPECT_EQ(screen.rowText(2),
            screenRow("Thank you very much for using QUORVIST v2.80!  Come back again REAL soon!"));
  for (int row = 3; row <= Screen::kRows; ++row) EXPECT_EQ(screen.rowText(row), screenRow("")) << row;
  EXPECT_EQ(screen.cellAt(2, 1).fg, 7);
  EXPECT_EQ(screen.cursorRow(), 4);
  // The effect leaves nothing on the final screen, so the pauses counted by the console are the
  // evidence that it ran.
  EXPECT_GT(harness.console.pauses(), 0);
}

TEST_F(ShutdownTest, EscFromTheOptionPanelEndsTheSameWay) {
  // Tab leaves the game panel first, so it is the option panel that takes Esc.
  harness.console.pushKeys({std::string(1, keys::kTab), kEsc});
  EXPECT_EQ(runProgram(harness.program), 0);
  EXPECT_EQ(harness.program.screen.rowText(2).substr(0, 12), "Thank you ve");
  EXPECT_FALSE(fs::exists("dirlist2.txt"));
}

TEST(Shutdown, EscWithNoGamesPresentEndsTheSameWay) {
  testing::ScratchDirectory directory;
  MameDirectory mame;
  mame.romSets.clear();
  mame.create();
  testing::ProgramHarness harness;
  harness.console.pushKeys({kEsc});
  EXPECT_EQ(runProgram(harness.program), 0);
  EXPECT_EQ(harness.program.screen.rowText(2).substr(0, 12), "Thank you ve");
  // The report of missing sets is written even when not one set is present.
  EXPECT_TRUE(fs::exists("notfound.txt"));
}

}  // namespace
}  // namespace quorvist
