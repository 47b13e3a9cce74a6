#include "launch/game_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launch/launch_game.h"
#include "launch_fixture.h"

namespace quorvist::testing {
namespace {

struct OptionSetting {
  std::string switchText;
  int kind = 0;
  bool ticked = false;
  std::vector<int> values;  // one value entry per number, owned by this option
};

struct CommandLineCase {
  std::string name;
  std::vector<OptionSetting> options;
  std::string commandLine;
  int messageLines;  // "Attempting use of RECORD/PLAYBACK ..." lines
};

class GameCommandLineTest : public LaunchTest, public ::testing::WithParamInterface<CommandLineCase> {
 protected:
  void addOptions() {
    for (const OptionSetting& setting : GetParam().options) {
      // The returned index ties the values to their option, so the option has to be added before
      // them.
      const int i = addOption(setting.switchText, setting.kind, setting.ticked);
      for (int value : setting.values) addValue(i, value);
    }
  }

  int messageLinesOnScreen() const {
    int count = 0;
    for (int r = 1; r <= 24; ++r) {
      // The row must begin with the message; what stands behind it does not matter.
      if (row(r).starts_with("Attempting use of RECORD/PLAYBACK of a file called PACMAN.inp...")) ++count;
    }
    return count;
  }
};

// The words after the program name, as MAME is to receive them.
std::vector<std::string> argumentsOf(const std::string& commandLine) {
  // Splitting the expected text with the program's own parser drops "mame.exe" and turns "-video
  // none" into two arguments.
  return Command::fromWords(commandLine).arguments;
}

TEST_P(GameCommandLineTest, BuildsTheLineAndMameReceivesIt) {
  addOptions();
  program.state.romSetName = "PACMAN";
  EXPECT_EQ(buildGameCommandLine(program.options, program.state.romSetName, false, program.screen),
            GetParam().commandLine);
  EXPECT_EQ(messageLinesOnScreen(), GetParam().messageLines);

  program.screen.clearScreen();
  launchGame(program);
  const auto runs = standinRuns();
  // An ASSERT, since runs[0] below may be read only if a run was recorded.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].arguments, argumentsOf(GetParam().commandLine));
  EXPECT_EQ(messageLinesOnScreen(), GetParam().messageLines);
}

// A switch that begins with -sr gets a 0 behind whatever it has so far: the value 500 becomes
// 5000, while without a value entry -sr becomes -sr0 and -srate becomes -srate0. A ticked -record
// or -playback, in just this letter case, takes the set name and gives one message; the value 3 of
// -record is dropped, and -Record passes as an ordinary switch.
INSTANTIATE_TEST_SUITE_P(
    Options, GameCommandLineTest,
    ::testing::Values(
        CommandLineCase{
            "NoOptionTicked",
            {{"-frameskip", 10, false, {2}}, {"-record", 0, false, {}}, {"-nosound", 0, false, {}}},
            "mame.exe PACMAN",
            0},
        CommandLineCase{"ValueSrAndRecord",
                        {{"-frameskip", 10, true, {2}}, {"-sr", 4410, true, {500}}, {"-record", 0, true, {}}},
                        "mame.exe PACMAN -frameskip 2 -sr 5000 -record PACMAN",
                        1},
        CommandLineCase{"RecordAndPlaybackInTableOrder",
                        {{"-playback", 0, true, {}}, {"-nosound", 0, true, {}}, {"-record", 0, true, {}}},
                        "mame.exe PACMAN -playback PACMAN -nosound -record PACMAN",
                        2},
        CommandLineCase{
            "OtherLetterCaseIsAPlainSwitch", {{"-Record", 0, true, {}}}, "mame.exe PACMAN -Record", 0},
        CommandLineCase{
            "TickedValueZero", {{"-frameskip", 10, true, {0}}}, "mame.exe PACMAN -frameskip 0", 0},
        CommandLineCase{"UntickedRecordAddsNothing",
                        {{"-record", 0, false, {}}, {"-nosound", 0, true, {}}},
                        "mame.exe PACMAN -nosound",
                        0},
        CommandLineCase{"SrWithoutValueEntryStillGetsItsZero",
                        {{"-sr", 0, true, {}}, {"-srate", 0, true, {}}},
                        "mame.exe PACMAN -sr0 -srate0",
                        0},
        CommandLineCase{"RecordWithValueEntryTakesOnlyTheName",
                        {{"-record", 5, true, {3}}},
                        "mame.exe PACMAN -record PACMAN",
                        1},
        CommandLineCase{"SwitchTextWithBlanksGivesSeveralWords",
                        {{"-video none", 0, true, {}}, {"-seconds_to_run", 60, true, {2}}},
                        "mame.exe PACMAN -video none -seconds_to_run 2",
                        0}),
    kCaseName);

}  // namespace
}  // namespace quorvist::testing
