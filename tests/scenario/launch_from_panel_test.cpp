#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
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

const std::string kDown = keys::extended(keys::kDown);
const std::string kF1 = keys::extended(keys::kF1);
const std::string kF12 = keys::extended(keys::kF12);
// The parentheses matter: they ask for one copy of the character, where braces would make a string
// of two characters.
const std::string kEnter(1, keys::kEnter);
const std::string kTab(1, keys::kTab);

// A MAME directory: the option and patch files, mame.cfg naming roms/, and
// the ROM sets there (names ending in .zip are archives, others directories).
void layOutMameDirectory(const Lines& options, const Lines& catalogue, const Lines& romSets) {
  writeLines("quorvist.opt", options);
  writeLines("quorvist.pat", catalogue);
  writeLines("mame.cfg", {"rompath = roms"});
  for (const std::string& set : romSets) {
    if (set.ends_with(".zip")) {
      writeFile(fs::path("roms") / set, "");
    } else {
      // An empty directory or archive is enough for a set to be listed.
      fs::create_directories(fs::path("roms") / set);
    }
  }
}

// Zipping from inside the staging directory stores bare names, without a directory in front. The
// path must therefore be relative, and its directory must exist already: patches/pacpat1.zip is
// reached as ../patches/pacpat1.zip.
void writeZip(const fs::path& path, const std::map<std::string, std::string>& files) {
  const fs::path staging = "zip-staging";
  for (const auto& [name, content] : files) writeFile(staging / name, content);
  const std::string command = "cd " + staging.string() + " && zip -q ../" + path.string() + " *";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // The wildcard packs whatever lies in staging, so files left from one archive would end up in
  // the next.
  fs::remove_all(staging);
}

// Runs the whole program until its key script has ended in a panel.
void runUntilScriptEnds(ProgramHarness& harness, const Lines& keys) {
  harness.console.pushKeys(keys);
  harness.console.setIdleLimit(5);
  // The exception is the expected end: a program that returned by itself would fail here.
  EXPECT_THROW(runProgram(harness.program), ScriptEnded);
}

// The game panel's top row shows the entry selected, in yellow brackets.
void expectPanelOn(const Program& program, int entry, const std::string& description) {
  // Entries count from 1. Only the start of the title is compared: for "Pac-Man (Midway)" that is
  // 18 characters, the bracket and blank included.
  EXPECT_EQ(program.state.selectedGame, entry);
  EXPECT_EQ(program.screen.rowText(6).substr(2, description.size() + 2), "[ " + description);
  EXPECT_EQ(program.screen.cellAt(6, 3).fg, 14);
}

TEST(LaunchFromPanelTest, PatchedRunFromTheOptionPanelComesBackOnTheSameGame) {
  ScratchDirectory scratch;
  installStandinMame({"Name:     Description:", "galaxian  \"Galaxian (Namco set 1)\"",
                      "mspacman  \"Ms. Pac-Man\"", "pacman    \"Pac-Man (Midway)\"",
                      "pengo     \"Pengo (set 1 rev c)\""});
  // The marks in opt= follow the order of the switches: X-- turns on -frameskip alone, and val=2/
  // supplies its 2. Ticking the third adds -nosound, while -record stays out of the arguments.
  layOutMameDirectory({"-frameskip/10", "-record", "-nosound", "opt=X--", "val=2/", "sfps=1", "ENDOFLINE"},
                      {"pacman,pacpat1.zip,pacpat2.zip", "ENDOFLINE"},
                      {"galaxian.zip", "mspacman.zip", "pacman.zip"});
  fs::create_directory("patches");
  writeZip("patches/pacpat1.zip", {{"pacman.6e", "one"}});
  writeZip("patches/pacpat2.zip", {{"pacman.5e", "two"}, {"pacman.5f", "two"}});
  ProgramHarness harness;
  const Program& program = harness.program;

  // To Pac-Man, over to the options, tick -nosound, launch, pick B, end the pause.
  runUntilScriptEnds(harness, {kDown, kDown, kTab, kDown, kDown, " ", kEnter, "b", "x"});

  const auto runs = standinRuns();
  ASSERT_EQ(runs.size(), 1u);
  // The stand-in names 0.251: the directory's layout comes right behind
  // the short name, the user's switches after it.
  EXPECT_EQ(runs[0].arguments, (Lines{"PACMAN",   "-rompath",         ".;roms",  "-cfg_directory",
                                      "cfg",      "-nvram_directory", "nvram",   "-input_directory",
                                      "inp",      "-state_directory", "sta",     "-snapshot_directory",
                                      "snap",     "-diff_directory",  "diff",    "-comment_directory",
                                      "comments", "-snapname",        "%g/%i",   "-homepath",
                                      ".",        "-plugin",          "hiscore", "-frameskip",
                                      "2",        "-nosound"}));
  // Only the second archive's files may be there; pacman.6e would mean that the first was
  // unpacked. A set makes their order irrelevant.
  EXPECT_EQ(std::set<std::string>(runs[0].gameDirectoryFiles.begin(), runs[0].gameDirectoryFiles.end()),
            (std::set<std::string>{"pacman.5e", "pacman.5f"}));
  EXPECT_FALSE(fs::exists("pacman"));

  // The last key taken is the "x" that ends the pause, so this is the screen before the panel was
  // drawn again.
  const std::string atPause = harness.console.screensAtKeys().back();
  for (const char* shown :
       {"Now Playing: Pac-Man (Midway) <PACMAN>", "Searching for Supported Patches... 2 Found!",
        "You've chosen PACPAT2.ZIP", "Executing MAME!", "Press ANY KEY to return to QUORVIST......"}) {
    EXPECT_NE(atPause.find(shown), std::string::npos) << shown;
  }
  expectPanelOn(program, 3, "Pac-Man (Midway)");
  EXPECT_EQ(program.state.currentOption, 3) << "the option panel keeps its cursor";
  EXPECT_EQ(program.options.options[1].mark, "X");
  EXPECT_EQ(program.options.options[2].mark, " ");
  EXPECT_EQ(program.options.options[3].mark, "X");
  EXPECT_EQ(program.options.valueEntries[1].value, 2);
}

// Debian's MAME, made headless and short, on the TTL machines that need no
// ROM files.
class RealMameLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running and leaves both variables untouched.
    if (!fs::exists("/usr/games/mame")) GTEST_SKIP() << "MAME is not installed";
    path_.emplace("PATH", "/usr/games:/usr/bin:/bin");
    // MAME keeps its own files under HOME; keep them in the scratch directory.
    home_.emplace("HOME", scratch.path().string());
  }

  void layOut(const std::string& extraOption) {
    // Each line is one option with one mark, even if it holds several switches, so extraOption
    // must come before opt=. Its fourth X is for that line.
    Lines options = {"-video none", "-sound none", "-seconds_to_run 2"};
    if (!extraOption.empty()) options.push_back(extraOption);
    options.insert(options.end(), {"opt=XXXX", "sfps=0", "ENDOFLINE"});
    layOutMameDirectory(options, {"ENDOFLINE"}, {"breakout", "pong", "rebound"});
  }

  // Members are destroyed in reverse order, so the harness goes first and the directory last.
  ScratchDirectory scratch;
  std::optional<testing::ScopedVariable> path_;
  std::optional<testing::ScopedVariable> home_;
  ProgramHarness harness;
};

TEST_F(RealMameLaunchTest, PongRunsAndThePanelComesBackOnIt) {
  layOut("");
  runUntilScriptEnds(harness, {kDown, kEnter});
  expectPanelOn(harness.program, 2, "Pong (Rev E) [TTL]");
  EXPECT_EQ(harness.program.state.romSetName, "PONG");
  EXPECT_TRUE(fs::exists("cfg/pong.cfg")) << "MAME ran the machine and saved its settings here";
  EXPECT_TRUE(fs::exists("snap/pong/0000.png")) << "MAME numbers the snapshots it keeps here";
  EXPECT_FALSE(fs::exists(".mame/cfg")) << "nothing of this run is kept under HOME";
}

TEST_F(RealMameLaunchTest, ItsSettingsAndSnapshotReachTheFileActions) {
  // These switches follow the program's own, so %g replaces %g/%i and the snapshot becomes
  // snap/pong.png instead of snap/pong/0000.png.
  layOut("-snapshot_directory snap -snapname %g -cfg_directory cfg");
  writeFile("pictview.exe", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> pictview-args.txt; done\n");
  fs::permissions("pictview.exe", fs::perms::owner_all, fs::perm_options::add);

  runUntilScriptEnds(harness, {kDown, kEnter, kF1, kF12});

  EXPECT_FALSE(fs::exists("cfg/pong.cfg")) << "F1 deleted the settings MAME saved";
  // F1 removes the selected machine's settings and must leave MAME's defaults alone.
  EXPECT_TRUE(fs::exists("cfg/default.cfg"));
  EXPECT_TRUE(fs::exists("snap/pong.png"));
  EXPECT_EQ(readLines("pictview-args.txt"), (Lines{"snap/pong.png", "640"}));
  expectPanelOn(harness.program, 2, "Pong (Rev E) [TTL]");
}

}  // namespace
}  // namespace quorvist::testing
