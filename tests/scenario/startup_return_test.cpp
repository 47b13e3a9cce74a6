#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../flow/mame_directory.h"
#include "console/keys.h"
#include "flow/driver.h"

namespace quorvist {
namespace {

using testing::MameDirectory;

const std::string kDown = keys::extended(keys::kDown);
const std::string kEnter(1, keys::kEnter);
const std::string kEsc(1, keys::kEsc);

struct ReturnCase {
  const char* name;
  std::string pauseLine;
  bool prompts;
};
void PrintTo(const ReturnCase& c, std::ostream* out) { *out << c.name; }

class ReturnTest : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(ReturnTest, AfterAGameTheSameGameIsSelectedAgain) {
  const ReturnCase& c = GetParam();
  testing::ScratchDirectory directory;
  MameDirectory mame;
  mame.optionFile = std::vector<std::string>{"-window", "opt=-", c.pauseLine, "ENDOFLINE"};
  mame.create();
  testing::ProgramHarness harness;
  std::vector<std::string> script = {kDown, kEnter};
  // Only a pausing run reads this key at a prompt; otherwise the panel would receive it ahead of
  // Esc.
  if (c.prompts) script.push_back("x");
  script.push_back(kEsc);
  harness.console.pushKeys(script);

  EXPECT_EQ(runProgram(harness.program), 0);
  const auto& screens = harness.console.screensAtKeys();
  // One screen per key, so equal sizes mean the whole script was read. It also guards the indexes
  // below: screens[1] belongs to Enter, screens[2] to the prompt or to Esc.
  ASSERT_EQ(screens.size(), script.size());
  const auto runs = testing::standinRuns();
  ASSERT_EQ(runs.size(), 1u);
  // The option file lists -window, but its mark is '-', so it has no place among the arguments.
  EXPECT_EQ(runs[0].arguments,
            (std::vector<std::string>{"GALAGA",   "-rompath",         ".;roms", "-cfg_directory",
                                      "cfg",      "-nvram_directory", "nvram",  "-input_directory",
                                      "inp",      "-state_directory", "sta",    "-snapshot_directory",
                                      "snap",     "-diff_directory",  "diff",   "-comment_directory",
                                      "comments", "-snapname",        "%g/%i",  "-homepath",
                                      ".",        "-plugin",          "hiscore"}));
  if (c.prompts) {
    EXPECT_NE(screens[2].find("Press ANY KEY to return to QUORVIST......"), std::string::npos);
  }
  // The panel comes back as it was left when Enter was pressed; only the
  // clock waits for the key loop's next pass.
  for (int row = 1; row <= 25; ++row) {
    if (row == 4) continue;
    EXPECT_EQ(testing::dumpRow(screens.back(), row), testing::dumpRow(screens[1], row)) << "row " << row;
  }
}

// The value 2 shows that being non-zero is not enough to bring up the prompt.
INSTANTIATE_TEST_SUITE_P(PauseSetting, ReturnTest,
                         ::testing::Values(ReturnCase{"noPause", "sfps=0", false},
                                           ReturnCase{"pauseOn", "sfps=1", true},
                                           ReturnCase{"pauseTwoDoesNotPause", "sfps=2", false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace quorvist
