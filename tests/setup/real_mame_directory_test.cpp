// A directory made by the setup command, used with Debian's MAME as a new
// user would: the panel lists what roms/ holds, and every file MAME writes
// lands in that directory, where the per-game keys find it. Skipped where
// /usr/games/mame is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "console/keys.h"
#include "flow/driver.h"
#include "outside/zip_writer.h"
#include "setup/mame_directory_setup.h"
#include "support/program_harness.h"
#include "support/scoped_variable.h"
#include "support/scratch_directory.h"

namespace quorvist::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr const char* kRealMame = "/usr/games/mame";
const std::string kDown = keys::extended(keys::kDown);
const std::string kF1 = keys::extended(keys::kF1);
const std::string kF12 = keys::extended(keys::kF12);
const std::string kEnter(1, keys::kEnter);
const std::string kPausePrompt = "Press ANY KEY to return to QUORVIST......";
const std::string kSeconds = "-seconds_to_run 3";

// Every file under the directory, for comparing before and after.
std::set<fs::path> filesUnder(const fs::path& directory) {
  std::set<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(directory, error)) files.insert(entry.path());
  return files;
}

// The rows of a screen dump, trailing blanks dropped, joined by '\n'.
std::string shownRows(const std::string& dump) {
  std::string rows;
  for (int r = 1; r <= 25; ++r) {
    std::string line = dumpRow(dump, r);
    rows += line.erase(line.find_last_not_of(' ') + 1) + "\n";
  }
  return rows;
}

// A scratch home and a PATH of the system's own directories; the setup
// command makes "arcade" there for Debian's MAME, with a viewer that keeps
// a copy of the picture it is given.
class RealMameDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kRealMame)) GTEST_SKIP() << kRealMame << " is not installed";
    fs::create_directories("home");
    writeFile("viewer", "#!/bin/sh\nprintf '%s\\n' \"$@\" > viewer-args.txt\ncp \"$1\" shown.png\n");
    fs::permissions("viewer", fs::perms::owner_all, fs::perm_options::add);
    std::ostringstream out;
    std::ostringstream errors;
    ASSERT_EQ(setUpMameDirectory({scratch.path() / "arcade", {scratch.path() / "viewer"}, ""}, out, errors),
              0)
        << errors.str();
    ASSERT_EQ(fs::current_path(), scratch.path() / "arcade");
  }

  /// Adds the switches to quorvist.opt and ticks them with the ones named,
  /// the pause setting as given; everything else stays unticked.
  static void tickOptions(const Lines& added, const Lines& ticked, bool pause) {
    Lines switches;
    std::string values;
    for (const std::string& line : readLines("quorvist.opt")) {
      if (line.starts_with("val=")) values = line;
      if (line.find('=') == std::string::npos && line != "ENDOFLINE") switches.push_back(line);
    }
    switches.insert(switches.end(), added.begin(), added.end());
    std::string marks = "opt=";
    for (const std::string& option : switches) {
      marks += std::find(ticked.begin(), ticked.end(), option) != ticked.end() ? 'X' : '-';
    }
    Lines lines = switches;
    lines.insert(lines.end(), {marks, values, pause ? "sfps=1" : "sfps=0", "ENDOFLINE"});
    writeLines("quorvist.opt", lines);
  }

  /// Runs the whole program until its key script has ended in a panel.
  ProgramHarness& runProgramWith(const Lines& keys) {
    harness.emplace_back(std::make_unique<ProgramHarness>());
    ProgramHarness& run = *harness.back();
    run.console.pushKeys(keys);
    run.console.setIdleLimit(5);
    EXPECT_THROW(runProgram(run.program), ScriptEnded);
    return run;
  }

  ScratchDirectory scratch;
  ScopedVariable path{"PATH", "/usr/games:/usr/bin:/bin"};
  ScopedVariable home{"HOME", (scratch.path() / "home").string()};
  std::vector<std::unique_ptr<ProgramHarness>> harness;
};

TEST_F(RealMameDirectoryTest, PongLeavesItsFilesHereWhereTheGameKeysFindThem) {
  for (const char* machine : {"pong", "breakout"}) fs::create_directories(fs::path("roms") / machine);
  tickOptions({kSeconds}, {"-video none", "-sound none", kSeconds, "-autosave"}, false);
  const std::set<fs::path> homeBefore = filesUnder(scratch.path() / "home");

  const Program& played = runProgramWith({kDown, kEnter}).program;

  ASSERT_EQ(played.games.gameCount, 2);
  EXPECT_EQ(played.games.description(1), "Breakout [TTL]");
  EXPECT_EQ(played.games.description(2), "Pong (Rev E) [TTL]");
  EXPECT_EQ(played.state.romSetName, "PONG");
  EXPECT_TRUE(fs::exists("cfg/pong.cfg")) << "MAME ran the machine and saved its settings here";
  EXPECT_TRUE(fs::exists("sta/pong/auto.sta")) << "and its state, for -autosave";
  ASSERT_TRUE(fs::exists("snap/pong/0000.png")) << "and its snapshot at the end of the run";
  EXPECT_EQ(filesUnder(scratch.path() / "home"), homeBefore) << "nothing new under HOME";

  runProgramWith({kDown, kEnter});
  EXPECT_TRUE(fs::exists("snap/pong/0000.png")) << "a second run keeps the first snapshot";
  ASSERT_TRUE(fs::exists("snap/pong/0001.png"));
  EXPECT_EQ(filesUnder(scratch.path() / "home"), homeBefore) << "nothing new under HOME";

  runProgramWith({kDown, kF12, kF1});

  EXPECT_EQ(readLines("viewer-args.txt"), (Lines{"snap/pong/0001.png", "640"})) << "the newest";
  EXPECT_EQ(readFile("shown.png").substr(1, 3), "PNG") << "the viewer got MAME's own snapshot";
  EXPECT_FALSE(fs::exists("cfg/pong.cfg")) << "F1 deleted the settings MAME saved";
  EXPECT_TRUE(fs::exists("cfg/default.cfg"));
}

TEST_F(RealMameDirectoryTest, ARecordingIsMadeUnderItsAnnouncedNameAndPlaysBack) {
  fs::create_directories("roms/pong");
  tickOptions({kSeconds}, {"-video none", "-sound none", kSeconds, "-record"}, true);
  const std::string recorded = runProgramWith({kEnter, "x"}).console.screensAtKeys().back();

  EXPECT_NE(recorded.find("Attempting use of RECORD/PLAYBACK of a file called PONG.inp..."),
            std::string::npos);
  ASSERT_TRUE(fs::exists("inp/PONG.inp"));
  const std::string first = readFile("inp/PONG.inp");
  EXPECT_FALSE(first.empty());

  const std::string again = runProgramWith({kEnter, "x"}).console.screensAtKeys().back();
  EXPECT_NE(again.find("The earlier recording is kept as inp\\PONG-1.inp."), std::string::npos)
      << shownRows(again);
  EXPECT_EQ(readFile("inp/PONG-1.inp"), first) << "the first recording, whole";
  const std::string second = readFile("inp/PONG.inp");
  EXPECT_FALSE(second.empty()) << "and the second one beside it";

  tickOptions({kSeconds}, {"-video none", "-sound none", kSeconds, "-playback", "-record"}, true);
  const std::string both = runProgramWith({kEnter, "x"}).console.screensAtKeys().back();

  EXPECT_NE(both.find("Total playback frames:"), std::string::npos) << shownRows(both);
  EXPECT_EQ(readFile("inp/PONG-2.inp"), second) << "the file played back, never recorded over";
  EXPECT_EQ(readFile("inp/PONG-1.inp"), first);
  EXPECT_FALSE(readFile("inp/PONG.inp").empty()) << "the new recording";
}

// A patch for Pac-Man goes into ./pacman for the run; MAME reads that
// directory before roms/, which it shows by the length of the file it
// found. It then refuses to run (the other files are missing), and with the
// pause off its message still stands above the prompt.
TEST_F(RealMameDirectoryTest, APatchDirectoryIsReadFirstAndMamesRefusalStaysReadable) {
  writeFile("roms/pacman/pacman.6e", "original!");
  writeLines("quorvist.pat", {"pacman,pacpat.zip", "ENDOFLINE"});
  writeZip("patches/pacpat.zip", {{"pacman.6e", "patch!"}});
  tickOptions({kSeconds}, {"-video none", "-sound none", kSeconds}, false);

  const ProgramHarness& played = runProgramWith({kEnter, "a", "x"});

  const std::string rows = shownRows(played.console.screensAtKeys().back());
  const std::size_t found = rows.find("pacman.6e WRONG LENGTH (expected: 00001000 found: 00000006)");
  EXPECT_NE(found, std::string::npos) << rows;
  const std::size_t refused = rows.find("Required files are missing");
  EXPECT_NE(refused, std::string::npos) << rows;
  EXPECT_GT(rows.find(kPausePrompt), refused) << rows;
  EXPECT_FALSE(fs::exists("pacman")) << "the patch directory is gone after the run";
}

// A listing that names a machine this MAME does not have (here: added by a
// wrapper around the real MAME): with the pause off, the prompt still
// follows MAME's refusal, whose list of near names ("(maker, year)" each)
// stands above it.
TEST_F(RealMameDirectoryTest, AMachineMameDoesNotKnowKeepsItsMessageAboveThePrompt) {
  writeFile("mame.exe",
            std::string("#!/bin/sh\n") + kRealMame + " \"$@\"\nstatus=$?\n" +
                "[ \"$1\" = -listfull ] && echo 'nosuchgm          \"No Such Game\"'\nexit $status\n");
  fs::permissions("mame.exe", fs::perms::owner_all, fs::perm_options::add);
  fs::create_directories("roms/nosuchgm");
  tickOptions({kSeconds}, {"-video none", "-sound none", kSeconds}, false);

  const ProgramHarness& played = runProgramWith({kEnter, "x"});

  ASSERT_EQ(played.program.games.gameCount, 1);
  const std::string rows = shownRows(played.console.screensAtKeys().back());
  const std::size_t prompt = rows.find(kPausePrompt);
  ASSERT_NE(prompt, std::string::npos) << rows;
  const std::string above = rows.substr(0, prompt);
  EXPECT_TRUE(above.find(", 19") != std::string::npos || above.find(", 20") != std::string::npos) << rows;
}

}  // namespace
}  // namespace quorvist::testing
