/*
 * Covers two ways a start ends before any key is scripted or needed. When mame.exe gives no usable
 * answer, the program names the problem, says farewell and returns 0 with its scratch files gone.
 * When the option or patch file is missing, it shows three error lines, returns a nonzero code and
 * leaves its scratch files behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../flow/mame_directory.h"
#include "flow/driver.h"

namespace quorvist {
namespace {

namespace fs = std::filesystem;
using testing::MameDirectory;
using testing::screenRow;

const std::string kFarewell = "Thank you very much for using QUORVIST v2.80!  Come back again REAL soon!";

// The text becomes printf's format inside single quotes, so a backslash and n in it print as a
// line break, and a quote or percent sign would not come out as written. The script ignores its
// arguments and answers every call alike.
void installScriptedMame(const std::string& output) {
  testing::writeFile("mame.exe", "#!/bin/sh\nprintf '" + output + "'\n");
  fs::permissions("mame.exe", fs::perms::owner_all, fs::perm_options::add);
}

struct MissingMameCase {
  const char* name;
  std::string usageText;
};
// GoogleTest finds this by its name and prints the case by it; otherwise it would show the struct
// as raw bytes.
void PrintTo(const MissingMameCase& c, std::ostream* out) { *out << c.name; }

class MissingMameTest : public ::testing::TestWithParam<MissingMameCase> {};

// A mame.exe does exist here and can be run. What makes the program report it as not found is the
// text it prints.
TEST_P(MissingMameTest, EndsWithoutAnEffectAndSaysWhy) {
  testing::ScratchDirectory directory;
  MameDirectory mame;
  mame.standinMame = false;
  mame.create();
  installScriptedMame(GetParam().usageText);
  testing::ProgramHarness harness;

  EXPECT_EQ(runProgram(harness.program), 0);
  const Screen& screen = harness.program.screen;
  EXPECT_EQ(screen.rowText(1), screenRow("MAME.EXE not found!!!"));
  EXPECT_EQ(screen.rowText(2), screenRow(kFarewell));
  for (int row = 3; row <= Screen::kRows; ++row) EXPECT_EQ(screen.rowText(row), screenRow("")) << row;
  EXPECT_EQ(screen.cellAt(2, 1).fg, 7);
  // No pauses means no closing effect, unlike the end after Esc.
  EXPECT_EQ(harness.console.pauses(), 0);
  EXPECT_EQ(harness.console.keysTaken(), 0);
  EXPECT_FALSE(fs::exists("dirlist1.txt"));
  EXPECT_FALSE(fs::exists("output.txt"));
}

// One case prints a line whose text is exactly twelve characters long, "Unknown game"; the other
// prints nothing at all.
INSTANTIATE_TEST_SUITE_P(UsageTexts, MissingMameTest,
                         ::testing::Values(MissingMameCase{"twelveCharacterField", "Unknown game\\n"},
                                           MissingMameCase{"noOutput", ""}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The flags tell which file is present: false removes it from the layout before create() writes
// the directory.
struct MissingFileCase {
  const char* name;
  bool optionFile;
  bool patchFile;
};
void PrintTo(const MissingFileCase& c, std::ostream* out) { *out << c.name; }

class MissingFileTest : public ::testing::TestWithParam<MissingFileCase> {};

TEST_P(MissingFileTest, EndsInTheThreeErrorLinesOnAClearedScreen) {
  testing::ScratchDirectory directory;
  MameDirectory mame;
  if (!GetParam().optionFile) mame.optionFile.reset();
  if (!GetParam().patchFile) mame.patchFile.reset();
  mame.create();
  testing::ProgramHarness harness;

  // The exit code separates this end from the one without MAME, which returns 0.
  EXPECT_NE(runProgram(harness.program), 0);
  const Screen& screen = harness.program.screen;
  EXPECT_EQ(screen.rowText(1),
            screenRow("A serious (or not so serious) error has occurred.  Please make sure your   "));
  EXPECT_EQ(screen.rowText(2),
            screenRow("files are where they should be and try again!  If problems persist, contact"));
  EXPECT_EQ(screen.rowText(3), screenRow("me at help@quorvist.example and I'll try to help."));
  for (int row = 4; row <= Screen::kRows; ++row) EXPECT_EQ(screen.rowText(row), screenRow("")) << row;
  // Nothing is cleaned up on this way out.
  EXPECT_TRUE(fs::exists("dirlist2.txt"));
}

// Each case leaves out just one file, so either one alone must be enough to stop the start.
INSTANTIATE_TEST_SUITE_P(DefinitionFiles, MissingFileTest,
                         ::testing::Values(MissingFileCase{"noOptionFile", false, true},
                                           MissingFileCase{"noPatchFile", true, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace quorvist
