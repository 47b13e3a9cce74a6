/*
 * Checks that what a user sets in the option panel and saves with F1 is there again at the next
 * start. The first two tests load the options themselves and drive only the option panel step; the
 * last one goes through runProgram twice. Where two starts are compared, each has its own
 * ProgramHarness, and the quorvist.opt in their common scratch directory carries the options from
 * one to the other. The file therefore has to be written by the first before the second loads it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../flow/mame_directory.h"
#include "console/keys.h"
#include "flow/driver.h"
#include "flow/main_screen.h"
#include "flow/shutdown.h"
#include "options/option_file.h"
#include "options/option_panel.h"

namespace quorvist {
namespace {

using testing::MameDirectory;
using testing::ProgramHarness;

// A key script holds one string per key. Arrow and function keys are built by extended(), while
// Enter, Esc and Tab are strings of one character.
const std::string kDown = keys::extended(keys::kDown);
const std::string kF1 = keys::extended(keys::kF1);
const std::string kF5 = keys::extended(keys::kF5);
const std::string kEnter(1, keys::kEnter);
const std::string kEsc(1, keys::kEsc);
const std::string kTab(1, keys::kTab);

/// The option table as the start-up leaves it, from quorvist.opt in the
/// current directory.
void loadOptions(Program& program) {
  loadOptionFile(program.options, program.state.pausePromptOn, program.files, program.screen);
  applyOptionStates(program.options);
  program.files.closeAll();
}

TEST(OptionPanelSave, F1WritesWhatANewStartReadsBackAsTheSameTicksValuesAndPause) {
  testing::ScratchDirectory directory;
  // The opt= line has one character per switch, so -X-X- ticks the second and fourth. The val=
  // line serves only the switches written with a slash, in their order: 500 belongs to -sr and 3
  // to -frameskip.
  testing::writeLines("quorvist.opt", {"-autoframeskip", "-sr/4410", "-frameskip/10", "-showinfo!", "-sound",
                                       "opt=-X-X-", "val=500/3/", "sfps=2", "ENDOFLINE"});
  ProgramHarness first;
  loadOptions(first.program);
  // The test enters at the option panel step and not through the start sequence, so it has to draw
  // the main screen and the help itself.
  drawMainScreen(first.program);
  drawOptionHelp(first.program);
  // Tick -autoframeskip, untick -sr, tick -frameskip and give it 7, switch
  // the pause from 2 to 0, save, quit.
  first.console.pushKeys({" ", kDown, " ", kDown, " ", "7", kEnter, kF5, kF1, kEsc});
  ASSERT_EQ(testing::runPanel(Step::optionPanel, first.program), Step::exitProgram);
  // Three ticks change, so -X-X- becomes X-XX-. The 500 stays although -sr is now unticked, and
  // the typed 7 goes into val= while the switch text keeps its own 10.
  EXPECT_EQ(testing::readLines("quorvist.opt"),
            (std::vector<std::string>{"-autoframeskip", "-sr/4410", "-frameskip/10", "-showinfo!", "-sound",
                                      "opt=X-XX-", "val=500/7/", "sfps=0", "ENDOFLINE"}));

  ProgramHarness second;
  loadOptions(second.program);
  // The reference is the first program's table in memory after the key presses, not the table it
  // loaded.
  const OptionTable& saved = first.program.options;
  const OptionTable& loaded = second.program.options;
  // The counts are asserted, not just expected, because the loops below index both tables up to
  // the first one's counts.
  ASSERT_EQ(loaded.optionCount, saved.optionCount);
  ASSERT_EQ(loaded.valueEntryCount, saved.valueEntryCount);
  // Entries are numbered from 1, so the loop runs up to and including the count.
  for (int i = 1; i <= saved.optionCount; ++i) {
    EXPECT_EQ(loaded.options[static_cast<std::size_t>(i)].switchText,
              saved.options[static_cast<std::size_t>(i)].switchText);
    EXPECT_EQ(loaded.options[static_cast<std::size_t>(i)].kind,
              saved.options[static_cast<std::size_t>(i)].kind);
    EXPECT_EQ(loaded.options[static_cast<std::size_t>(i)].mark,
              saved.options[static_cast<std::size_t>(i)].mark)
        << i;
  }
  for (int k = 1; k <= saved.valueEntryCount; ++k) {
    EXPECT_EQ(loaded.valueEntries[static_cast<std::size_t>(k)].owner,
              saved.valueEntries[static_cast<std::size_t>(k)].owner);
    EXPECT_EQ(loaded.valueEntries[static_cast<std::size_t>(k)].value,
              saved.valueEntries[static_cast<std::size_t>(k)].value);
  }
  // The pause is kept in the program's state and not in the option table, so the loops above do
  // not cover it.
  EXPECT_EQ(second.program.state.pausePromptOn, first.program.state.pausePromptOn);
}

// A quorvist.opt the user made read-only is the user's choice: F1 leaves it
// as it is, says so under its own help line, and the panel goes on.
TEST(OptionPanelSave, F1OnAReadOnlyFileLeavesItAndSaysSo) {
  testing::ScratchDirectory directory;
  const std::vector<std::string> lines = {"-window", "-sound", "opt=--", "val=", "sfps=0", "ENDOFLINE"};
  testing::writeLines("quorvist.opt", lines);
  // permissions() replaces the whole mode by default, so no write bit is left for the owner
  // either.
  std::filesystem::permissions("quorvist.opt", std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::group_read |
                                                   std::filesystem::perms::others_read);
  ProgramHarness harness;
  loadOptions(harness.program);
  drawMainScreen(harness.program);
  drawOptionHelp(harness.program);
  // One tick comes before F1 and one after it: the first gives the save something to change, the
  // second shows that the panel still takes keys.
  harness.console.pushKeys({" ", kF1, kDown, " ", kEsc});
  ASSERT_EQ(testing::runPanel(Step::optionPanel, harness.program), Step::exitProgram);
  // The tick on -window exists only in memory; the file must still say opt=--.
  EXPECT_EQ(testing::readLines("quorvist.opt"), lines);
  // Rows count from 1 but the string from 0, so substr(58, 19) covers columns 59 to 77.
  const std::string helpRow = harness.program.screen.rowText(12).substr(58, 19);
  EXPECT_EQ(helpRow, " OPT file READ-ONLY");
  EXPECT_EQ(harness.program.screen.rowText(11).substr(58, 19), " F1-   Save OPTIONS");
  EXPECT_EQ(harness.program.options.options[2].mark, "X") << "the panel did not go on after F1";
}

TEST(OptionPanelSave, ANewStartOfTheProgramShowsTheSavedOptionPanel) {
  testing::ScratchDirectory directory;
  MameDirectory mame;
  mame.create();
  // From the game panel to the options: tick -window, tick -sr and give it
  // 1234, pause on, save, quit.
  const std::vector<std::string> firstKeys = {kTab, " ", kDown, " ", "1", "2", "3", "4", kF5, kF1, kEsc};
  ProgramHarness first;
  first.console.pushKeys(firstKeys);
  EXPECT_EQ(runProgram(first.program), 0);
  // A smaller count would mean that the program ended before it reached the later keys, and the
  // comparison below would then look at the wrong screen.
  ASSERT_EQ(first.console.keysTaken(), static_cast<int>(firstKeys.size())) << first.program.screen.dump();

  // Down moves to -sr, where the first run ended too, so both panels are compared with the same
  // option selected.
  const std::vector<std::string> secondKeys = {kTab, kDown, kEsc};
  ProgramHarness second;
  second.console.pushKeys(secondKeys);
  EXPECT_EQ(runProgram(second.program), 0);
  ASSERT_EQ(second.console.keysTaken(), static_cast<int>(secondKeys.size())) << second.program.screen.dump();

  // The last recorded screen is the one on which Esc was taken. The program's final screen would
  // not do, since the farewell has replaced the panel by then.
  const std::string before = first.console.screensAtKeys().back();
  const std::string after = second.console.screensAtKeys().back();
  for (int row = 6; row <= 22; ++row)
    EXPECT_EQ(testing::dumpRow(after, row), testing::dumpRow(before, row)) << row;
  // Two equal panels could both lack the changes, so the ticked -sr and the pause are also looked
  // for by their text.
  EXPECT_NE(testing::dumpRow(after, 6).find("{X} -sr" + std::string(10, ' ') + "12340"), std::string::npos);
  EXPECT_NE(testing::dumpRow(after, 10).find("Pause= ON"), std::string::npos);
}

}  // namespace
}  // namespace quorvist
