#include "launch/launch_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/keys.h"
#include "flow/driver.h"
#include "launch_fixture.h"
#include "mame/mame_runner.h"
#include "support/fake_program_starter.h"

namespace quorvist::testing {
namespace {

namespace fs = std::filesystem;

// Covers an ordinary game run, with no display option ticked: a valued option and -record. The
// messages take one row each in a fixed order, so the ticked -record pushes "Now Playing" down to
// row 3 and "Executing MAME!" to row 4.
TEST_F(LaunchTest, ShowsWhatItStartsAndEndsInTheAfterGameStep) {
  const int frameskip = addOption("-frameskip", 10, true);
  addValue(frameskip, 2);
  addOption("-record", 0, true);

  const Step next = launchGame(program);

  EXPECT_EQ(next, Step::afterGame);
  EXPECT_EQ(rowsOf(screen(), 1, 4),
            "Starting...\n"
            "Attempting use of RECORD/PLAYBACK of a file called PACMAN.inp...\n"
            "Now Playing: Pac-Man (Midway) <PACMAN>\n"
            "Executing MAME!");
  // "Now Playing: " is 13 characters, so the label ends with its blank in column 13. "Pac-Man
  // (Midway) <PACMAN>" is 25 characters and fills columns 14 to 38, the range that must be in
  // colour 4. Row 4 is checked for colour 7, so that the highlight does not carry over.
  const Screen& shown = program.screen;
  EXPECT_EQ(shown.cellAt(3, 13).fg, 7) << "the label itself";
  for (int col = 14; col <= 38; ++col) EXPECT_EQ(shown.cellAt(3, col).fg, 4) << "column " << col;
  EXPECT_EQ(shown.cellAt(4, 1).fg, 7);
  EXPECT_EQ(program.state.romSetName, "PACMAN");
  EXPECT_EQ(program.state.patchInstalled, 0);
}

struct DisplayCase {
  std::string name;
  // The order matters: options are numbered as they are listed here, and the lowest numbered
  // ticked display option is the one expected to run.
  std::vector<std::pair<std::string, bool>>
      options;                         // switch text (a trailing '!' marks a display option), ticked
  std::vector<std::string> arguments;  // what MAME receives
};

class DisplayRunTest : public LaunchTest, public ::testing::WithParamInterface<DisplayCase> {};

// A display run drops everything else the user ticked. In the first case -record, -frameskip and
// -nosound are ticked with lower numbers than -listinfo, yet MAME gets only PACMAN and -listinfo.
// In the second, option 1 is not ticked, so option 2, -listinfo, wins over option 3, -listxml.
TEST_P(DisplayRunTest, RunsOnlyTheFirstTickedDisplayOption) {
  for (const auto& [text, ticked] : GetParam().options) {
    // The mark is cut off before the option is stored: "-listinfo!" becomes "-listinfo" with kind
    // -1. Texts without it get kind 10 and a value of 3, which must not turn up among the
    // arguments either.
    const bool display = text.ends_with('!');
    const int i = addOption(display ? text.substr(0, text.size() - 1) : text, display ? -1 : 10, ticked);
    if (!display) addValue(i, 3);
  }
  // A present patch that must not be offered.
  addCatalogueRow("PACMAN", {"PACPAT1.ZIP"});
  // The archive really has to exist at the place the catalogue row points to. Otherwise the checks
  // below for no listing and no patch directory could pass merely because there was nothing to
  // offer.
  writeZip("patches/PACPAT1.ZIP", {{"pacman.6e", "patched"}});
  console.pushKeys({" ", " ", " ", " ", " ", " "});

  const Step next = launchGame(program);

  EXPECT_EQ(next, Step::afterGame);
  const auto runs = standinRuns();
  // Asserted rather than expected, because the next line indexes runs[0] and must not be reached
  // with an empty list.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].arguments, GetParam().arguments);
  EXPECT_FALSE(fs::exists("output.txt")) << "no patch listing";
  EXPECT_FALSE(fs::exists("pacman")) << "no patch directory";
  ASSERT_FALSE(console.screensAtKeys().empty());
  EXPECT_NE(console.screensAtKeys().front().find("-- More --"), std::string::npos) << "paged by more";
  // The messages of a game run are looked for on the screen as it stood at each key, not just on
  // the final one, since a later page could have scrolled or cleared them away.
  for (const std::string& shownAtKey : console.screensAtKeys()) {
    EXPECT_EQ(shownAtKey.find("Attempting use of RECORD/PLAYBACK"), std::string::npos);
    EXPECT_EQ(shownAtKey.find("Now Playing: "), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Options, DisplayRunTest,
    ::testing::Values(
        DisplayCase{"AfterTickedRecordValueAndPlainOptions",
                    {{"-record", true}, {"-frameskip", true}, {"-nosound", true}, {"-listinfo!", true}},
                    {"PACMAN", "-listinfo"}},
        DisplayCase{"TwoTickedTheLowerNumberWins",
                    {{"-listroms!", false}, {"-listinfo!", true}, {"-listxml!", true}},
                    {"PACMAN", "-listinfo"}}),
    kCaseName);

// Records, at every poll, which cells were written and restored since the
// poll before: the marks a terminal shows on alternate frames.
class FlickerWatchingConsole : public HeadlessConsole {
 public:
  // Runs before the base class hands out the key, so the marks of the interval that led up to a
  // key are recorded too. Each call takes the pending changes, which keeps the intervals apart.
  std::string pollKey() override {
    const Screen::Changes changes = screen().takeChanges();
    std::string marks;
    bool any = false;
    // Sixteen columns, the length of "Press ANY key...". The cells are stored row by row from 0,
    // so row 23, column 63 on an 80-column screen is index 22 * 80 + 62 = 1822. A cell without a
    // mark in colour 9 counts as a blank, which keeps the remaining characters in their places.
    for (int col = 63; col <= 78; ++col) {
      const auto& mark = changes.flicker[static_cast<std::size_t>(22 * Screen::kColumns + col - 1)];
      const bool shown = mark && mark->fg == 9;
      marks += shown ? static_cast<char>(mark->ch) : ' ';
      any = any || shown;
    }
    // Polls that saw no mark are left out, so the last entry is the last time the prompt was
    // visible, however many plain polls came after it.
    if (any) promptMarks.push_back(marks);
    return HeadlessConsole::pollKey();
  }
  std::vector<std::string> promptMarks;
};

// Builds its own Program instead of using LaunchTest, whose harness brings its own console,
// because the program has to be constructed on the watching console. The setup repeats the
// fixture's with a single game, so the selected game is number 1 here.
TEST(DisplayRunPromptTest, FlickersAtRow23Column63UntilAKey) {
  ScratchDirectory scratch;
  installStandinMame({"Name:     Description:", "pacman    \"Pac-Man (Midway)\""});
  writeLines("dirlist2.txt", {"Name:     Description:", "pacman    \"Pac-Man (Midway)\""});
  FlickerWatchingConsole console;
  Program program{console};
  program.games.entries[1].description = "Pac-Man (Midway)";
  program.games.gameCount = 1;
  program.state.selectedGame = 1;
  // The tables are filled from index 1, and the count has to be raised by hand to match. Kind -1
  // with "X" makes this a ticked display option.
  program.options.options[1] = Option{"-listinfo", -1, "X"};
  program.options.optionCount = 1;
  // Keys for the pager and for the prompt, each after a few empty polls;
  // the pager takes what it needs, the prompt the next one.
  for (int i = 0; i < 4; ++i) {
    console.pushIdlePolls(3);
    console.pushKeys({" "});
  }
  const Step next = launchGame(program);

  EXPECT_EQ(next, Step::afterGame);
  ASSERT_FALSE(console.promptMarks.empty());
  EXPECT_EQ(console.promptMarks.back(), "Press ANY key...");
  // rowText is indexed from 0, so position 62 is column 63, the same 16 columns that pollKey
  // watches.
  EXPECT_EQ(program.screen.rowText(23).substr(62, 16), std::string(16, ' ')) << "blank once the key came";
}

struct TodaysDisplayCase {
  std::string name;
  int detailLines;      // lines MAME writes on standard output before its summary
  bool fails;           // MAME's exit status is not 0
  std::string version;  // of the MAME
  // Counts both the launch and the after-game step, so a pause prompt that should not appear would
  // raise it.
  int keys;             // taken from the end of the run to the return to the start
};

class TodaysDisplayRunTest : public LaunchTest, public ::testing::WithParamInterface<TodaysDisplayCase> {};

// Today's MAME writes its details on standard output and its summary on
// standard error: they are paged in that order, the prompt at row 23 then
// stands on a row of its own, and it is the only key a failed run asks for.
TEST_P(TodaysDisplayRunTest, PagesBothStreamsInOrderWithThePromptOnItsOwnRow) {
  const TodaysDisplayCase& c = GetParam();
  // The script prints the numbered detail lines on standard output, then the summary on standard
  // error, and exits with 2 or 0. The numbers let the test look for the very last detail line.
  writeFile("mame.exe", "#!/bin/sh\nfor i in $(seq " + std::to_string(c.detailLines) +
                            "); do echo \"romset pacman detail $i\"; done\n"
                            "echo '1 romsets found, 0 were OK.' >&2\nexit " +
                            (c.fails ? "2" : "0") + "\n");
  fs::permissions("mame.exe", fs::perms::owner_all, fs::perm_options::add);
  program.state.mameVersion = c.version;
  // With the pause off, the only thing that could still ask for a key after the run is its
  // failure. That makes the key count show whether a failed display run pauses a second time.
  program.state.pausePromptOn = 0;
  addOption("-verifyroms", -1, true);
  // One key more than the largest count in the cases, so that a surplus prompt shows up as a wrong
  // count.
  console.pushKeys({"k", "l", "m"});

  const Step next = runStep(launchGame(program), program);

  EXPECT_EQ(next, Step::returnToStart);
  EXPECT_EQ(console.keysTaken(), c.keys);
  const std::string shown = screen();
  const std::size_t summary = shown.find("1 romsets found, 0 were OK.");
  // Has to stop the test here: npos is the largest size_t, so a missing summary would satisfy the
  // comparison below. The other way round, a missing last detail line makes that comparison fail,
  // so both lines must be on the final screen.
  ASSERT_NE(summary, std::string::npos) << shown;
  EXPECT_GT(summary, shown.find("romset pacman detail " + std::to_string(c.detailLines))) << shown;
  EXPECT_EQ(row(23), std::string(80, ' ')) << "the prompt's row holds no text of MAME's";
}

// The summary adds one line to the details. With 22 details there are 23 lines and still one key;
// with 40 there are 41 lines, and a second key is needed to page through them.
INSTANTIATE_TEST_SUITE_P(
    Runs, TodaysDisplayRunTest,
    ::testing::Values(TodaysDisplayCase{"aShortAnswer", 2, false, "MAME v0.251 (unknown)", 1},
                      TodaysDisplayCase{"aFailedRunAsksForOneKey", 2, true, "MAME v0.251 (unknown)", 1},
                      TodaysDisplayCase{"anAnswerThatFillsThePage", 22, true, "MAME v0.251 (unknown)", 1},
                      TodaysDisplayCase{"anAnswerOfPages", 40, false, "MAME v0.251 (unknown)", 2}),
    kCaseName);

class PausePromptTest : public LaunchTest, public ::testing::WithParamInterface<int> {};

// The setting is compared with 1 and not merely tested for being non-zero: 2 must behave like 0,
// with no prompt and no key taken.
TEST_P(PausePromptTest, FollowsAGameOnlyWhenExactlyOne) {
  program.state.pausePromptOn = GetParam();
  console.pushKeys({"k"});
  Step next = launchGame(program);
  // Taken between the two steps, so that the difference below counts only the keys of the
  // after-game step.
  const int keysBefore = console.keysTaken();
  next = runStep(next, program);

  EXPECT_EQ(next, Step::returnToStart);
  const std::string shown = screen();
  const bool prompted =
      shown.find("To toggle this pause ON/OFF, use F5 in OPTIONS and then save (F1).") != std::string::npos &&
      shown.find("Press ANY KEY to return to QUORVIST......") != std::string::npos;
  EXPECT_EQ(prompted, GetParam() == 1);
  EXPECT_EQ(console.keysTaken() - keysBefore, GetParam() == 1 ? 1 : 0);
}

// The parameter is a plain int without a name member, so kCaseName cannot be used and the test
// name is put together from the number.
INSTANTIATE_TEST_SUITE_P(PauseSetting, PausePromptTest, ::testing::Values(0, 1, 2), [](const auto& testCase) {
  return "pausePromptOn" + std::to_string(testCase.param);
});

struct BridgeCase {
  std::string name;
  std::string mameVersion;
  std::vector<std::pair<std::string, int>> options;  // switch text and kind, each ticked
  std::vector<std::string> arguments;                // what MAME receives
};

class BridgeOrderTest : public LaunchTest, public ::testing::WithParamInterface<BridgeCase> {};

// Today's MAME gets the directory's layout right behind the short name, so
// that a switch the user ticked, coming later, still wins.
TEST_P(BridgeOrderTest, PutsTheLayoutBetweenTheShortNameAndTheUsersSwitches) {
  const BridgeCase& c = GetParam();
  program.state.mameVersion = c.mameVersion;
  // This path reappears in the layout in lower case and behind the current directory, as ".;roms".
  program.romPaths.paths[1] = "ROMS";
  program.romPaths.romPathCount = 1;
  for (const auto& [text, kind] : c.options) addOption(text, kind, true);
  console.pushKeys({" ", " "});

  launchGame(program);

  const auto runs = standinRuns();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].arguments, c.arguments);
}

// Each switch and its value are separate elements, as MAME receives them, and the comparisons are
// exact: a change in the order, a name or a value of the layout has to be made here as well.
const std::vector<std::string> kLayout = {"-rompath",         ".;roms", "-cfg_directory",      "cfg",
                                          "-nvram_directory", "nvram",  "-input_directory",    "inp",
                                          "-state_directory", "sta",    "-snapshot_directory", "snap",
                                          "-diff_directory",  "diff",   "-comment_directory",  "comments",
                                          "-snapname",        "%g/%i",  "-homepath",           ".",
                                          "-plugin",          "hiscore"};

// Takes the first part by value and appends to that copy, so kLayout stays unchanged for the other
// cases. withLayout({"PACMAN"}, {"-listroms"}) gives 1 + 22 + 1 = 24 arguments.
std::vector<std::string> withLayout(std::vector<std::string> before, const std::vector<std::string>& after) {
  before.insert(before.end(), kLayout.begin(), kLayout.end());
  before.insert(before.end(), after.begin(), after.end());
  return before;
}

// Besides the layout, the version decides the name of the recording: "PACMAN.inp" for v0.251, but
// plain "PACMAN" for the DOS version.
INSTANTIATE_TEST_SUITE_P(Versions, BridgeOrderTest,
                         ::testing::Values(BridgeCase{"aUsersRomPathComesAfterTheLayout",
                                                      "MAME v0.251 (unknown)",
                                                      {{"-rompath x", 0}, {"-record", 0}},
                                                      withLayout({"PACMAN"},
                                                                 {"-rompath", "x", "-record", "PACMAN.inp"})},
                                           BridgeCase{"theDisplayRunGetsItToo",
                                                      "MAME v0.251 (unknown)",
                                                      {{"-listroms", -1}},
                                                      withLayout({"PACMAN"}, {"-listroms"})},
                                           BridgeCase{"theDosMameGetsNone",
                                                      "M.A.M.E. v0.37 BETA 16",
                                                      {{"-rompath x", 0}, {"-record", 0}},
                                                      {"PACMAN", "-rompath", "x", "-record", "PACMAN"}}),
                         kCaseName);

struct RecordingCase {
  const char* name;
  std::vector<std::string> ticked;
  std::vector<std::string> before;  // files in inp/
  std::vector<std::string> arguments;
  // Entries read "name=content" and must be listed in sorted order, because the test sorts what it
  // finds before comparing.
  std::vector<std::string> after;  // files in inp/, with the content each had before
  const char* announced;           // nullptr: nothing
};

class KeptRecordingTest : public LaunchTest, public ::testing::WithParamInterface<RecordingCase> {};

// Today's MAME truncates the file it records into: a recording already
// there is kept first, and a playback in the same run reads the kept one.
TEST_P(KeptRecordingTest, NoRecordingIsWrittenOver) {
  const RecordingCase& c = GetParam();
  FakeProgramStarter fake;
  MameRunner mame(fake, "");
  program.interpreter.addRunner(mame);
  program.state.mameVersion = "MAME v0.251 (unknown)";
  program.romPaths.paths[1] = "ROMS";
  program.romPaths.romPathCount = 1;
  for (const std::string& option : c.ticked) addOption(option, 0, true);
  // Each file's content is its own name, so a file that was moved can be recognised:
  // "PACMAN-2.inp=PACMAN.inp" means the former PACMAN.inp now has the new name.
  for (const std::string& file : c.before) writeFile("inp/" + file, file);
  console.pushKeys({" ", " "});

  launchGame(program);

  ASSERT_EQ(fake.starts.size(), 1u);
  EXPECT_EQ(fake.starts[0].arguments, withLayout({"PACMAN"}, c.arguments));
  std::vector<std::string> files;
  // Directory entries come in no specified order, hence the sort below. Every case puts at least
  // one file into inp/, so there is a directory to iterate over.
  for (const auto& entry : fs::directory_iterator("inp")) {
    files.push_back(entry.path().filename().string() + "=" + readFile(entry.path()));
  }
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, c.after);
  if (c.announced != nullptr) {
    EXPECT_NE(screen().find(c.announced), std::string::npos) << screen();
  } else {
    // The announcement contains the word "kept", so its absence shows that nothing was announced.
    EXPECT_EQ(screen().find("kept"), std::string::npos) << screen();
  }
}

// The earlier file goes to the first free number: with PACMAN-1.inp taken, PACMAN.inp becomes
// PACMAN-2.inp. When both switches are ticked, the playback follows the move and reads
// PACMAN-1.inp, while the recording keeps the name PACMAN.inp. A playback alone moves nothing.
INSTANTIATE_TEST_SUITE_P(
    Runs, KeptRecordingTest,
    ::testing::Values(RecordingCase{"aFirstRecording",
                                    {"-record"},
                                    {"other.inp"},
                                    {"-record", "PACMAN.inp"},
                                    {"other.inp=other.inp"},
                                    nullptr},
                      RecordingCase{"aSecondRecording",
                                    {"-record"},
                                    {"PACMAN.inp", "PACMAN-1.inp"},
                                    {"-record", "PACMAN.inp"},
                                    {"PACMAN-1.inp=PACMAN-1.inp", "PACMAN-2.inp=PACMAN.inp"},
                                    "The earlier recording is kept as inp\\PACMAN-2.inp."},
                      RecordingCase{"recordAndPlaybackTogether",
                                    {"-record", "-playback"},
                                    {"PACMAN.inp"},
                                    {"-record", "PACMAN.inp", "-playback", "PACMAN-1.inp"},
                                    {"PACMAN-1.inp=PACMAN.inp"},
                                    "The earlier recording is kept as inp\\PACMAN-1.inp."},
                      RecordingCase{"aPlaybackAlone",
                                    {"-playback"},
                                    {"PACMAN.inp"},
                                    {"-playback", "PACMAN.inp"},
                                    {"PACMAN.inp=PACMAN.inp"},
                                    nullptr}),
    kCaseName);

struct VersionCase {
  const char* name;
  std::string mameVersion;
  bool bridged;
};

class BridgeVersionTest : public LaunchTest, public ::testing::WithParamInterface<VersionCase> {};

// On a fake starter standing in for MAME: the layout only for a MAME of
// 0.200 or later, the DOS command line unchanged for any other.
TEST_P(BridgeVersionTest, OnlyTodaysMameGetsTheLayout) {
  FakeProgramStarter fake;
  MameRunner mame(fake, "");
  program.interpreter.addRunner(mame);
  program.state.mameVersion = GetParam().mameVersion;
  program.romPaths.paths[1] = "ROMS";
  program.romPaths.romPathCount = 1;
  addOption("-record", 0, true);
  console.pushKeys({" ", " "});

  launchGame(program);

  ASSERT_EQ(fake.starts.size(), 1u);
  // The vector type is spelled out in the second branch because a conditional expression cannot
  // take a bare braced list.
  const std::vector<std::string> expected = GetParam().bridged
                                                ? withLayout({"PACMAN"}, {"-record", "PACMAN.inp"})
                                                : std::vector<std::string>{"PACMAN", "-record", "PACMAN"};
  EXPECT_EQ(fake.starts[0].arguments, expected);
  EXPECT_TRUE(standinRuns().empty());
}

// v0.200 and v0.199 stand on either side of the limit, so a shift by one release or a wrong
// comparison fails one of them.
INSTANTIATE_TEST_SUITE_P(Versions, BridgeVersionTest,
                         ::testing::Values(VersionCase{"today", "MAME v0.251 (unknown)", true},
                                           VersionCase{"theFirstBridged", "MAME v0.200 (mame0200)", true},
                                           VersionCase{"theLastUnbridged", "MAME v0.199 (mame0199)", false},
                                           VersionCase{"theDosMame", "M.A.M.E. v0.37 BETA 16", false},
                                           VersionCase{"unreadable", "", false}),
                         kCaseName);

struct MameEndingCase {
  std::string name;
  std::string script;  // the body of mame.exe; empty: the stand-in, whose listing lacks the game
  std::string message;
  bool prompted;
};

class MameEndingTest : public LaunchTest, public ::testing::WithParamInterface<MameEndingCase> {};

// With the pause off, a MAME that fails still leaves its message readable
// above the pause prompt; one that ends well returns at once.
TEST_P(MameEndingTest, AFailedRunPausesUnderMamesMessage) {
  const MameEndingCase& c = GetParam();
  if (c.script.empty()) {
    // Replaces the listing installed by the fixture with one that lacks pacman, while Pac-Man
    // stays selected in the program.
    installStandinMame({"Name:     Description:", "galaxian  \"Galaxian (Namco set 1)\""});
  } else {
    writeFile("mame.exe", "#!/bin/sh\n" + c.script);
    fs::permissions("mame.exe", fs::perms::owner_all, fs::perm_options::add);
  }
  program.state.pausePromptOn = 0;
  // The launch has to clear this flag: the run that ends well expects no key to be taken, which
  // would fail if the old failure were still remembered.
  program.state.mameFailed = true;  // as after an earlier failed run
  console.pushKeys({"k"});

  const Step next = runStep(launchGame(program), program);

  EXPECT_EQ(next, Step::returnToStart);
  EXPECT_EQ(console.keysTaken(), c.prompted ? 1 : 0);
  // Both forms hold the same number of line breaks, so rowsLike reads rows 3 to 7 either way: the
  // launch message, MAME's message, a blank row, then the two prompt rows or two more blank ones.
  // Without a prompt, the blank rows are thus checked as well.
  const std::string prompt = c.prompted
                                 ? "\n\nTo toggle this pause ON/OFF, use F5 in OPTIONS and then save (F1).\n"
                                   "Press ANY KEY to return to QUORVIST......"
                                 : "\n\n\n";
  EXPECT_EQ(rowsLike(3, "Executing MAME!\n" + c.message + prompt), "Executing MAME!\n" + c.message + prompt);
}

// Failure is not tied to one exit status: 2 and 6 both count, and so does a script that kills its
// own shell and never reaches an exit. The message may come from either stream. In the last case
// echo is the final command, so the script ends with status 0.
INSTANTIATE_TEST_SUITE_P(
    Endings, MameEndingTest,
    ::testing::Values(
        MameEndingCase{"unknownMachine", "", "Unknown system 'pacman'", true},
        MameEndingCase{
            "missingFiles",
            "echo 'Fatal error: Required files are missing, the machine cannot be run.' >&2; exit 2\n",
            "Fatal error: Required files are missing, the machine cannot be run.", true},
        MameEndingCase{"badOption", "echo 'Error: unknown option: -nosuchoption' >&2; exit 6\n",
                       "Error: unknown option: -nosuchoption", true},
        MameEndingCase{"endedBySignal", "echo 'Average speed: 0.00%'; kill -KILL $$\n",
                       "Average speed: 0.00%", true},
        MameEndingCase{"endedWell", "echo 'Average speed: 100.00% (2 seconds)'\n",
                       "Average speed: 100.00% (2 seconds)", false}),
    kCaseName);

// The user's directory bears the name a patch directory would have. Comparing the file's content,
// not just its presence, also catches a launch that writes over it.
TEST_F(LaunchTest, WithoutAPatchNothingIsRemovedAfterTheRun) {
  fs::create_directory("pacman");
  writeFile("pacman/pacman.6e", "the user's own");
  launchGame(program);
  EXPECT_EQ(readFile("pacman/pacman.6e"), "the user's own");
  // No -record is ticked here, so the RECORD/PLAYBACK row is absent and the other messages move up
  // by one row.
  EXPECT_EQ(rowsOf(screen(), 1, 3),
            "Starting...\n"
            "Now Playing: Pac-Man (Midway) <PACMAN>\n"
            "Executing MAME!");
}

}  // namespace
}  // namespace quorvist::testing
