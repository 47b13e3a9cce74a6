/*
 * Follows a fatal error to its three visible results: the screen, the exit status and the cause
 * that is reported. The first test calls the handler directly, the parameterised one gets there
 * through a whole run in a directory with files left out, and the last asks causeWithAdvice alone
 * for its text. Tests that touch files use relative names, so their ScratchDirectory has to come
 * before the first write.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "flow/driver.h"
#include "flow/main_screen.h"
#include "flow/shutdown.h"
#include "mame_directory.h"
#include "support/program_harness.h"
#include "support/scratch_directory.h"

namespace quorvist {
namespace {

// The trailing blanks belong to the text and bring it to 75 characters. A screen row cannot prove
// them, as padded() fills up with blanks anyway, so the first test checks the size as well.
const std::string kErrorLine1 = "A serious (or not so serious) error has occurred.  Please make sure your   ";
const std::string kErrorLine2 = "files are where they should be and try again!  If problems persist, contact";
const std::string kErrorLine3 = "me at help@quorvist.example and I'll try to help.";

// The text may have at most 80 characters: the subtraction is unsigned, and a longer text would
// ask for a huge string. A line of 75 gets 5 blanks.
std::string padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

void expectErrorLinesOnClearedScreen(const Screen& screen) {
  EXPECT_EQ(screen.rowText(1), padded(kErrorLine1));
  EXPECT_EQ(screen.rowText(2), padded(kErrorLine2));
  EXPECT_EQ(screen.rowText(3), padded(kErrorLine3));
  for (int row = 4; row <= Screen::kRows; ++row) EXPECT_EQ(screen.rowText(row), std::string(80, ' ')) << row;
  EXPECT_EQ(screen.cellAt(1, 1).fg, 7);
}

TEST(FatalErrorHandler, PrintsTheThreeLinesOnAClearedScreen) {
  testing::ProgramHarness harness;
  // A drawn screen comes first so that a handler that did not clear would leave parts of the frame
  // in rows 4 and below.
  drawMainScreen(harness.program);
  fatalErrorHandler(harness.program);
  EXPECT_EQ(kErrorLine1.size(), 75u);
  EXPECT_EQ(kErrorLine2.size(), 75u);
  expectErrorLinesOnClearedScreen(harness.program.screen);
  EXPECT_NE(harness.program.exitStatus, 0);
}

struct AdviceCase {
  const char* name;
  bool optionFile;
  bool patchFile;
  std::string cause;  // the line after "quorvist: "
};

class FatalErrorAdviceTest : public ::testing::TestWithParam<AdviceCase> {};

// Started where its files are not, the program ends as it always did, but the
// cause on stderr says how to make a MAME directory and what this run left.
TEST_P(FatalErrorAdviceTest, TheCauseNamesTheRemedyAndTheScratchFilesLeft) {
  const AdviceCase& c = GetParam();
  testing::ScratchDirectory scratch;
  testing::MameDirectory directory;
  // An empty optional makes create() skip the file, so that opening it fails.
  if (!c.optionFile) directory.optionFile = std::nullopt;
  if (!c.patchFile) directory.patchFile = std::nullopt;
  directory.create();
  // The name resembles the scratch files dirlist1.txt and dirlist2.txt, but no expected cause
  // lists it: a user's own file must not be reported as left by the run.
  testing::writeFile("dirlist.txt", "the user's own");
  testing::ProgramHarness harness;

  EXPECT_EQ(runProgram(harness.program), 1);

  expectErrorLinesOnClearedScreen(harness.program.screen);
  EXPECT_EQ(harness.console.reportedCause(), c.cause);
}

// With both files missing the cause is the same as without the option file alone, since the run
// ends at quorvist.opt. Only the run that gets as far as quorvist.pat leaves output.txt too.
INSTANTIATE_TEST_SUITE_P(
    Starts, FatalErrorAdviceTest,
    ::testing::Values(
        AdviceCase{"noOptionFile", false, true,
                   "cannot open quorvist.opt: No such file or directory; this is no MAME directory: "
                   "quorvist --setup DIR makes one; scratch files left here: dirlist1.txt dirlist2.txt"},
        AdviceCase{"noFileOfTheProgramsAtAll", false, false,
                   "cannot open quorvist.opt: No such file or directory; this is no MAME directory: "
                   "quorvist --setup DIR makes one; scratch files left here: dirlist1.txt dirlist2.txt"},
        AdviceCase{"noPatchFile", true, false,
                   "cannot open quorvist.pat: No such file or directory; this is no MAME directory: "
                   "quorvist --setup DIR makes one; scratch files left here: output.txt dirlist1.txt "
                   "dirlist2.txt"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(FatalErrorAdvice, InAMameDirectoryOnlyTheScratchFilesAreNamed) {
  testing::ScratchDirectory scratch;
  testing::MameDirectory().create();
  // With the directory complete and no scratch file in it, the cause comes back unchanged.
  EXPECT_EQ(causeWithAdvice("cannot read x"), "cannot read x");
  testing::writeFile("output.txt", "");
  testing::writeFile("namelist.txt", "");
  EXPECT_EQ(causeWithAdvice("cannot read x"),
            "cannot read x; scratch files left here: output.txt namelist.txt");
}

}  // namespace
}  // namespace quorvist
