/*
 * Runs the actions on the selected game's files: deleting its configuration, deleting its high
 * scores and viewing its snapshot. The deletion tests compare the whole file tree before and
 * after, so a file too many shows as well as one too few. The snapshot tests install a viewer
 * script that logs its arguments. The text in mameVersion decides the rules: with a 0.251 text
 * only lower-case names are deleted and snapshots come from a folder per game, otherwise letter
 * case does not matter. Actions return the next Step, which some tests pass to runStep to follow
 * the flow further.
 */
#include "launch/game_file_actions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "flow/driver.h"
#include "flow/start_sequence.h"
#include "launch_fixture.h"

namespace quorvist::testing {
namespace {

namespace fs = std::filesystem;

// Every file below the current directory, as relative paths.
std::set<std::string> filesHere() {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    // Relative to ".", an entry "./cfg/x.cfg" becomes "cfg/x.cfg", the form in which the cases
    // name their files. Directories are left out.
    if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), ".").string());
  }
  return files;
}

struct ResetCase {
  std::string name;
  StepFunction action;
  std::string directory;  // as it is on disk
  std::string removed;    // the one file the action deletes, as it is on disk
  std::string extension;  // of the action's files
  std::string otherFile;  // the other action's file of the same game
};

class ResetGameFileTest : public LaunchTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(ResetGameFileTest, DeletesExactlyTheGamesFile) {
  const ResetCase& c = GetParam();
  const fs::path directory = c.directory;
  // Near misses in the action's own directory: names that contain or extend the short name, add to
  // the extension or have another one. A loose match would take one of them along.
  for (const std::string& kept : {"galaxian" + c.extension, "mspacman" + c.extension, "pacmanx" + c.extension,
                                  "pacman" + c.extension + ".bak", std::string("pacman.txt")}) {
    writeFile(directory / kept, "kept");
  }
  // The same game's files elsewhere: one in the current directory, the other action's file and a
  // snapshot.
  for (const std::string& kept : {"pacman" + c.extension, c.otherFile, std::string("snap/pacman.png")}) {
    writeFile(kept, "kept");
  }
  writeFile(directory / c.removed, "saved by MAME");
  // Read from the disk after all the writing and before the action, so that the one erased name is
  // the only difference allowed.
  std::set<std::string> expected = filesHere();
  expected.erase((directory / c.removed).string());
  // A value other than the expected 3, so that the 3 checked below has to come from the action.
  program.state.savedSelection = 1;

  const Step next = c.action(program);

  EXPECT_EQ(next, Step::drawGamePanel);
  EXPECT_EQ(filesHere(), expected);
  EXPECT_EQ(program.state.savedSelection, 3) << "the panel comes back on the same game";
  EXPECT_EQ(program.state.romSetName, "PACMAN");
  EXPECT_EQ(program.screen.cursorRow(), 6);
  EXPECT_EQ(program.screen.cursorColumn(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ResetGameFileTest,
    ::testing::Values(
        ResetCase{"ConfigLowerCase", resetGameConfig, "cfg", "pacman.cfg", ".cfg", "hi/pacman.hi"},
        ResetCase{"ConfigUpperCase", resetGameConfig, "CFG", "PACMAN.CFG", ".cfg", "hi/pacman.hi"},
        ResetCase{"ConfigMixedCase", resetGameConfig, "Cfg", "PacMan.Cfg", ".cfg", "hi/pacman.hi"},
        ResetCase{"HighScoresLowerCase", resetGameHighScores, "hi", "pacman.hi", ".hi", "cfg/pacman.cfg"},
        ResetCase{"HighScoresUpperCase", resetGameHighScores, "HI", "PACMAN.HI", ".hi", "cfg/pacman.cfg"}),
    kCaseName);

// An empty removed list means that the action must leave every file in place.
struct BridgedResetCase {
  std::string name;
  StepFunction action;
  std::vector<std::string> present;
  std::vector<std::string> removed;
};

class BridgedResetTest : public LaunchTest, public ::testing::WithParamInterface<BridgedResetCase> {};

// Today's MAME opens the lower-case name in the directory it is told and
// no other: that is the file that goes, and a name in other letter case is
// not MAME's and stays, even when it is the only one.
TEST_P(BridgedResetTest, DeletesTheLowerCaseFileMameOpens) {
  const BridgedResetCase& c = GetParam();
  program.state.mameVersion = "0.251 (unknown)";
  for (const std::string& name : c.present) writeFile(name, "kept");
  std::set<std::string> expected = filesHere();
  for (const std::string& name : c.removed) expected.erase(name);

  EXPECT_EQ(c.action(program), Step::drawGamePanel);

  EXPECT_EQ(filesHere(), expected);
}

// A file MAME does not read is named once a run, as a hint below the frame.
TEST_F(LaunchTest, AKeptLetterCaseVariantIsReportedOnceARun) {
  program.state.mameVersion = "0.251 (unknown)";
  writeFile("cfg/PACMAN.CFG", "kept");
  writeFile("hi/Pacman.hi", "kept");
  resetGameConfig(program);
  // The comparison starts behind the first two characters of the slot.
  EXPECT_EQ(program.bottomRow.text(BottomRowSlot::hint).substr(2),
            "Kept cfg/PACMAN.CFG: MAME reads pacman.cfg only");
  // The slot is emptied to show whether anything writes to it again. The high scores have a
  // variant of their own in hi/Pacman.hi, yet the slot stays empty: one report serves for both
  // actions together.
  program.bottomRow.clear(BottomRowSlot::hint);
  resetGameHighScores(program);
  resetGameConfig(program);
  EXPECT_EQ(program.bottomRow.text(BottomRowSlot::hint), "");
  EXPECT_TRUE(fs::exists("cfg/PACMAN.CFG"));
}

// The directory's letter case counts too: CFG/pacman.cfg stays although its file name is right.
// High scores have two directories, and the lower-case file goes from both hi and hiscore.
INSTANTIATE_TEST_SUITE_P(
    Files, BridgedResetTest,
    ::testing::Values(
        BridgedResetCase{"configInThreeCases",
                         resetGameConfig,
                         {"cfg/pacman.cfg", "cfg/PACMAN.CFG", "cfg/Pacman.cfg"},
                         {"cfg/pacman.cfg"}},
        BridgedResetCase{"configOnlyInUpperCase", resetGameConfig, {"cfg/PACMAN.CFG", "cfg/Pacman.cfg"}, {}},
        BridgedResetCase{"configInAnUpperCaseDirectory", resetGameConfig, {"CFG/pacman.cfg"}, {}},
        BridgedResetCase{"highScoresInBothDirectories",
                         resetGameHighScores,
                         {"hi/PACMAN.HI", "hi/pacman.hi", "hiscore/pacman.hi", "hiscore/Pacman.hi"},
                         {"hi/pacman.hi", "hiscore/pacman.hi"}}),
    kCaseName);

struct WildNameCase {
  std::string name;
  StepFunction action;
  std::string removed;  // the one file named by the wild short name itself
};

class WildShortNameTest : public LaunchTest, public ::testing::WithParamInterface<WildNameCase> {};

// A short name that the database does not confirm is kept as it was; even
// one that holds wildcards names one file, never a pattern.
TEST_P(WildShortNameTest, NamesTheOneFileOfThatName) {
  // Read as a pattern, ?* would match pacman and x as well, so these files show whether the name
  // was expanded.
  for (const char* name :
       {"cfg/?*.cfg", "cfg/pacman.cfg", "cfg/x.cfg", "hi/?*.hi", "hi/pacman.hi", "hi/x.hi"}) {
    writeFile(name, "kept");
  }
  program.games.entries[3].description = "Not In The Database";
  program.state.romSetName = "?*";
  std::set<std::string> expected = filesHere();
  expected.erase(GetParam().removed);

  GetParam().action(program);

  EXPECT_EQ(program.state.romSetName, "?*");
  EXPECT_EQ(filesHere(), expected);
}

INSTANTIATE_TEST_SUITE_P(Actions, WildShortNameTest,
                         ::testing::Values(WildNameCase{"config", resetGameConfig, "cfg/?*.cfg"},
                                           WildNameCase{"highScores", resetGameHighScores, "hi/?*.hi"}),
                         kCaseName);

// Neither cfg nor hi exists here. The actions still lead back to the panel, and comparing the
// whole screen shows that they report nothing.
TEST_F(LaunchTest, ResetWithoutTheFileOrItsDirectoryShowsNothing) {
  program.screen.print("the panel as it was");
  const std::string before = screen();
  EXPECT_EQ(resetGameConfig(program), Step::drawGamePanel);
  EXPECT_EQ(resetGameHighScores(program), Step::drawGamePanel);
  EXPECT_EQ(screen(), before);
}

TEST_F(LaunchTest, SnapshotWithoutViewerOnlyDrawsTheListAgain) {
  // The snapshot is there, so the absent viewer alone decides the outcome.
  writeFile("snap/pacman.png", "png");
  program.state.viewerPresent = 0;
  program.screen.print("the panel as it was");
  const std::string before = screen();

  const Step next = viewSnapshot(program);

  EXPECT_EQ(next, Step::drawGameList);
  EXPECT_EQ(screen(), before) << "no clear, no message";
  EXPECT_FALSE(fs::exists("output.txt")) << "no listing";
  EXPECT_EQ(console.keysTaken(), 0);
}

// A viewer that logs the arguments it was given.
void installLoggingViewer() {
  // Each argument gets a line of its own, so a path with blanks would still be one entry. As the
  // script creates the log, a log that does not exist means that the viewer did not run.
  writeFile("pictview.exe", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> pictview-args.txt; done\n");
  // The script needs execute permission to be started as a program; add leaves the other
  // permissions as they are.
  fs::permissions("pictview.exe", fs::perms::owner_all, fs::perm_options::add);
}

TEST_F(LaunchTest, SnapshotMissingShowsTheMessageAndWaitsForOneKey) {
  installLoggingViewer();
  fs::create_directory("snap");
  // Another game's snapshot, which must not be shown in place of the missing one.
  writeFile("snap/galaxian.png", "png");
  program.state.viewerPresent = 1;
  // The pause prompt is switched on, so its absence further down is due to the snapshot path and
  // not to this setting.
  program.state.pausePromptOn = 1;
  // Colour 14 differs from the 7 expected for the message, so the action has to set its own
  // colour.
  program.screen.setColour(14, 0);
  program.screen.print("the panel as it was");
  // Two keys wait but only one may be taken; a second prompt would use up the q.
  console.pushKeys({"z", "q"});

  Step next = viewSnapshot(program);

  EXPECT_EQ(next, Step::returnToStart);
  EXPECT_EQ(console.keysTaken(), 1);
  const std::string message = "Snapshot not found at SNAP\\PACMAN.png.  Press ANY key...";
  EXPECT_EQ(rowsOf(screen(), 1, 2), message + "\n") << "a cleared screen with the one line";
  const Screen& shown = program.screen;
  for (int col = 1; col <= static_cast<int>(message.size()); ++col) {
    // The text before the path has 22 characters and SNAP\PACMAN.png has 15, filling columns 23 to
    // 37. Red runs on to column 40, over the full stop and the two blanks before "Press".
    const bool red = col >= 23 && col <= 40;
    EXPECT_EQ(shown.cellAt(1, col).fg, red ? 4 : 7) << "column " << col;
  }
  EXPECT_FALSE(fs::exists("pictview-args.txt")) << "no viewer run";

  // Carries out the returned step as the program's driver does, to see that the way back to the
  // start asks for no further key.
  next = runStep(next, program);
  EXPECT_EQ(next, Step::startSequence);
  EXPECT_EQ(console.keysTaken(), 1) << "no pause prompt after a snapshot view";
  EXPECT_EQ(program.state.savedSelection, 3);
}

// Today's MAME numbers its snapshots in a folder per game: F12 shows the
// newest one MAME made.
TEST_F(LaunchTest, SnapshotOfTodaysMameIsTheNewestNumberedOne) {
  installLoggingViewer();
  // One reading of the clock serves all the files, so their ages differ by exactly the seconds
  // given.
  const auto now = fs::file_time_type::clock::now();
  // The galaxian picture is the newest of all but belongs to another game, and snap/pacman.png
  // lies outside the game's folder. Within that folder 0001.png, at 100 seconds, is newer than
  // 0000.png at 200.
  for (const auto& [file, age] : {std::pair{"snap/pacman.png", 300},
                                  {"snap/pacman/0000.png", 200},
                                  {"snap/pacman/0001.png", 100},
                                  {"snap/galaxian/0002.png", 1}}) {
    writeFile(file, "png");
    fs::last_write_time(file, now - std::chrono::seconds(age));
  }
  program.state.viewerPresent = 1;
  program.state.mameVersion = "MAME v0.251";

  EXPECT_EQ(viewSnapshot(program), Step::returnToStart);

  EXPECT_EQ(readLines("pictview-args.txt"), (std::vector<std::string>{"snap/pacman/0001.png", "640"}));
  EXPECT_FALSE(fs::exists("output.txt")) << "no listing by dir";
}

TEST_F(LaunchTest, SnapshotOfTodaysMameMissingShowsTheMessage) {
  installLoggingViewer();
  // A numbered snapshot exists, but only in another game's folder, so the search has to end with
  // the message.
  writeFile("snap/galaxian/0000.png", "png");
  program.state.viewerPresent = 1;
  program.state.mameVersion = "MAME v0.251";
  console.pushKeys({"z"});

  EXPECT_EQ(viewSnapshot(program), Step::returnToStart);

  EXPECT_EQ(rowsOf(screen(), 1, 2), "Snapshot not found at SNAP\\PACMAN.png.  Press ANY key...\n");
  EXPECT_EQ(console.keysTaken(), 1);
  EXPECT_FALSE(fs::exists("pictview-args.txt"));
}

struct SnapshotCase {
  std::string name;
  std::string onDisk;
  std::string handedOver;  // the native path the viewer receives
};

class SnapshotViewTest : public LaunchTest, public ::testing::WithParamInterface<SnapshotCase> {};

TEST_P(SnapshotViewTest, ViewerReceivesTheListedFileAnd640) {
  installLoggingViewer();
  writeFile(GetParam().onDisk, "png");
  program.state.viewerPresent = 1;
  program.state.pausePromptOn = 1;

  Step next = viewSnapshot(program);

  EXPECT_EQ(next, Step::returnToStart);
  // The viewer gets the path in the letter case it has on disk, which a case-sensitive file system
  // needs to open it.
  EXPECT_EQ(readLines("pictview-args.txt"), (std::vector<std::string>{GetParam().handedOver, "640"}));
  EXPECT_EQ(console.keysTaken(), 0);
  next = runStep(next, program);
  EXPECT_EQ(next, Step::startSequence);
  EXPECT_EQ(console.keysTaken(), 0) << "no pause prompt after a snapshot view";
  // Looks for the prompt's text as well, since a prompt could be drawn without a key being taken.
  EXPECT_EQ(screen().find("Press ANY KEY"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Snapshots, SnapshotViewTest,
                         ::testing::Values(SnapshotCase{"LowerCase", "snap/pacman.png", "snap/pacman.png"},
                                           SnapshotCase{"OtherLetterCase", "SNAP/PacMan.PNG",
                                                        "SNAP/PacMan.PNG"}),
                         kCaseName);

}  // namespace
}  // namespace quorvist::testing
