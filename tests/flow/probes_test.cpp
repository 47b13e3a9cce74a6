/*
 * Runs the two start-up probes against files laid out in a scratch directory. The version probe
 * starts a script standing in for mame.exe and cuts the version out of what it prints; the viewer
 * probe only looks for a file. Each test sets up its directory before calling the probe, then
 * reads the outcome from the program state and from row 1 of the screen.
 */
#include "flow/probes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/program_harness.h"
#include "support/scoped_variable.h"
#include "support/scratch_directory.h"

namespace quorvist {
namespace {

namespace fs = std::filesystem;
using testing::ProgramHarness;
using testing::ScopedVariable;
using testing::ScratchDirectory;

/// Installs as mame.exe a script that prints the given text.
void installScriptedMame(const std::string& output) {
  std::string quoted;
  // Inside single quotes the shell takes everything literally except the quote itself. Each one
  // therefore becomes '\'', which closes the string, adds an escaped quote and opens it again:
  // it's turns into it'\''s.
  for (char c : output) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  testing::writeFile("mame.exe", "#!/bin/sh\nprintf '%s' '" + quoted + "'\n");
  // Without execute permission the script could not be started; add keeps the permissions it
  // already has.
  fs::permissions("mame.exe", fs::perms::owner_all, fs::perm_options::add);
}

// Presence and version are separate results: MAME can count as present while its version stays
// empty.
struct VersionCase {
  const char* name;
  std::string output;  // what `mame -?` prints
  bool mamePresent;
  std::string mameVersion;
};
void PrintTo(const VersionCase& c, std::ostream* out) { *out << c.name; }

class VersionProbeTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionProbeTest, TakesTheVersionFromTheFirstField) {
  const VersionCase& c = GetParam();
  ScratchDirectory directory;
  installScriptedMame(c.output);
  ProgramHarness harness;
  const bool present = probeMameVersion(harness.program);

  EXPECT_EQ(present, c.mamePresent);
  EXPECT_EQ(harness.program.state.mameVersion, c.mameVersion);
  EXPECT_EQ(harness.program.state.exitMessage, c.mamePresent ? "" : "MAME.EXE not found!!!");
  // The 13 blanks and the 21 characters of the label fill columns 1 to 34. The cursor stays behind
  // them in column 35, so the next output continues the row.
  EXPECT_EQ(harness.program.screen.rowText(1).substr(0, 34), std::string(13, ' ') + "MAME Version Number: ");
  EXPECT_EQ(harness.program.screen.cursorColumn(), 35);
}

// The field ends at a comma or at the end of the line, and the version is its part before the
// parenthesis. A field of exactly 12 characters counts as MAME missing whatever it says: "Unknown
// game" has 12, and so has "MAME v0.1 (x". "MAME v0.251" has 11, so it counts as present, but
// without a parenthesis it gives no version.
INSTANTIATE_TEST_SUITE_P(
    UsageTexts, VersionProbeTest,
    ::testing::Values(
        VersionCase{"versionBeforeTheDate", "MAME v0.251 (unknown)\nCopyright MAMEdev\n", true,
                    "MAME v0.251"},
        VersionCase{"longerVersionText", "M.A.M.E. v0.37 BETA 16 (Aug  3 2000) - Multiple Arcade\n", true,
                    "M.A.M.E. v0.37 BETA 16"},
        VersionCase{"leadingBlanksSkipped", "   MAME v0.36 (x)\n", true, "MAME v0.36"},
        VersionCase{"parenthesisAfterLeadingBlanksGivesNoVersion", "   (beta) MAME\n", true, ""},
        VersionCase{"commaBeforeTheParenthesisCutsTheField", "MAME, v0.251 (unknown)\n", true, ""},
        VersionCase{"noParenthesisNoVersion", "MAME v0.251\n", true, ""},
        VersionCase{"twelveCharacterFieldMeansMissing", "Unknown game\n", false, ""},
        VersionCase{"twelveCharactersBeforeAComma", "MAME v0.1 (x, more\n", false, ""},
        VersionCase{"noOutputAtAllMeansMissing", "", false, ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(VersionProbe, NoMameAnywhereMeansMissing) {
  ScratchDirectory directory;
  ProgramHarness harness;
  bool present = false;
  {
    // PATH is narrowed to the empty scratch directory so that a MAME installed on the machine
    // cannot be found. The inner block ends the change before the results are checked.
    const ScopedVariable path("PATH", directory.path().string());
    present = probeMameVersion(harness.program);
  }
  EXPECT_FALSE(present);
  EXPECT_EQ(harness.program.state.exitMessage, "MAME.EXE not found!!!");
}

struct ViewerCase {
  const char* name;
  std::string viewerPath;  // empty: none
  std::string shown;
  int viewerPresent;
};
void PrintTo(const ViewerCase& c, std::ostream* out) { *out << c.name; }

class ViewerProbeTest : public ::testing::TestWithParam<ViewerCase> {};

TEST_P(ViewerProbeTest, LooksInTheCurrentDirectoryOnly) {
  const ViewerCase& c = GetParam();
  ScratchDirectory directory;
  if (!c.viewerPath.empty()) testing::writeFile(c.viewerPath, "viewer");
  ProgramHarness harness;
  probeViewer(harness.program);
  const std::string row = "Checking:    PNG SNAP Viewing:    " + c.shown;
  EXPECT_EQ(harness.program.screen.rowText(1), row + std::string(80 - row.size(), ' '));
  // Unlike the version probe, this one ends its line.
  EXPECT_EQ(harness.program.screen.cursorRow(), 2);
  EXPECT_EQ(harness.program.state.viewerPresent, c.viewerPresent);
}

// The file name is found in lower and in upper case, but not in a subdirectory.
INSTANTIATE_TEST_SUITE_P(Viewer, ViewerProbeTest,
                         ::testing::Values(ViewerCase{"present", "pictview.exe", "ENABLED", 1},
                                           ViewerCase{"upperCaseName", "PICTVIEW.EXE", "ENABLED", 1},
                                           ViewerCase{"absent", "", "DISABLED", 0},
                                           ViewerCase{"inAnotherDirectory", "bin/pictview.exe", "DISABLED",
                                                      0}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace quorvist
