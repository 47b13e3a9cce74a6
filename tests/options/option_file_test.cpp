/*
 * Checks how quorvist.opt is read into the option table and written back. Each test puts a file
 * into a scratch directory, loads it through a ProgramHarness and then compares either the table
 * or the bytes of the saved file. Loading and applying the states are two calls: the load fills
 * the options, value entries and state text, and only applyOptionStates turns that text into
 * marks. The save tests often load the result into a second harness, so that nothing left in the
 * first can hide a loss.
 */
#include "options/option_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "console/fatal_error.h"
#include "support/program_harness.h"
#include "support/scratch_directory.h"
#include "support/small_file_system.h"

namespace quorvist {
namespace {

namespace fs = std::filesystem;
using testing::ProgramHarness;
using testing::ScratchDirectory;

// One table row in comparable form. The kind is the maximum for a value option, -1 for a display
// option written with an exclamation mark, and 0 for a plain one.
struct ExpectedOption {
  std::string switchText;
  int kind;
  std::string mark;  // after the states are applied
  friend bool operator==(const ExpectedOption&, const ExpectedOption&) = default;
};

// The owner is the 1-based number of an option. For the lines -record and -sr/4410 the first entry
// has owner 2.
struct ExpectedEntry {
  int owner;
  int value;
  friend bool operator==(const ExpectedEntry&, const ExpectedEntry&) = default;
};

// Lets GoogleTest print a readable row when a comparison fails.
std::ostream& operator<<(std::ostream& out, const ExpectedOption& o) {
  return out << "{" << o.switchText << ", " << o.kind << ", '" << o.mark << "'}";
}
std::ostream& operator<<(std::ostream& out, const ExpectedEntry& e) {
  return out << "{" << e.owner << ", " << e.value << "}";
}

std::vector<ExpectedOption> optionsOf(const OptionTable& table) {
  std::vector<ExpectedOption> options;
  // Options and value entries are numbered from 1, so the loops here and in entriesOf run up to
  // and including the count.
  for (int i = 1; i <= table.optionCount; ++i) {
    options.push_back({table.options[i].switchText, table.options[i].kind, table.options[i].mark});
  }
  return options;
}

std::vector<ExpectedEntry> entriesOf(const OptionTable& table) {
  std::vector<ExpectedEntry> entries;
  for (int k = 1; k <= table.valueEntryCount; ++k) {
    entries.push_back({table.valueEntries[k].owner, table.valueEntries[k].value});
  }
  return entries;
}

/// Loads quorvist.opt from the current directory and applies its states.
void loadAndApply(ProgramHarness& harness) {
  loadOptionFile(harness.program.options, harness.program.state.pausePromptOn, harness.program.files,
                 harness.program.screen);
  // File number 1 is closed here, before any caller goes on to save under the same name.
  harness.program.files.close(1);
  applyOptionStates(harness.program.options);
}

struct LoadCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<ExpectedOption> options;
  std::vector<ExpectedEntry> entries;
  int pausePromptOn;
};
// Found by GoogleTest through the argument type, so a failing case is reported by its name and not
// as raw bytes.
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class OptionFileLoadTest : public ::testing::TestWithParam<LoadCase> {};

// Runs one file through load and apply, then compares all three results: options with their marks,
// value entries and the pause setting.
TEST_P(OptionFileLoadTest, ReadsTheTableByTheFieldRules) {
  const LoadCase& c = GetParam();
  ScratchDirectory directory;
  testing::writeLines("quorvist.opt", c.lines);
  ProgramHarness harness;
  loadAndApply(harness);
  EXPECT_EQ(optionsOf(harness.program.options), c.options);
  EXPECT_EQ(entriesOf(harness.program.options), c.entries);
  EXPECT_EQ(harness.program.state.pausePromptOn, c.pausePromptOn);
}

// Worked through, the first case gives three options; opt=-X- ticks only the second, and val=500/
// fills the single entry, owned by option 2. A slash must end a value, so val=7/8 sets 7 and
// leaves the second entry at 0. A maximum is read from four characters, so 12345 becomes 1234.
// Without a state character an option is ticked. In the display cases the earlier of slash and
// exclamation mark decides: -y/3! is a value option, -z!/3 a display option that loses its last
// character.
INSTANTIATE_TEST_SUITE_P(
    Files, OptionFileLoadTest,
    ::testing::Values(
        LoadCase{"sevenLineExample",
                 {"-record", "-sr/4410", "-showinfo!", "opt=-X-", "val=500/", "sfps=1", "ENDOFLINE"},
                 {{"-record", 0, " "}, {"-sr", 4410, "X"}, {"-showinfo", -1, " "}},
                 {{2, 500}},
                 1},
        LoadCase{"onlyTheEndMarker", {"ENDOFLINE"}, {}, {}, 0}, LoadCase{"emptyFile", {}, {}, {}, 0},
        LoadCase{"noStateLineTicksAll", {"-a", "-b"}, {{"-a", 0, "X"}, {"-b", 0, "X"}}, {}, 0},
        LoadCase{"shortStateLineTicksTheRest",
                 {"-a", "-b", "-c", "opt=-"},
                 {{"-a", 0, " "}, {"-b", 0, "X"}, {"-c", 0, "X"}},
                 {},
                 0},
        LoadCase{
            "anyOtherStateCharacterTicks", {"-a", "-b", "opt=?-"}, {{"-a", 0, "X"}, {"-b", 0, " "}}, {}, 0},
        LoadCase{"stateLineBeforeDefinitionsKeepsNothing",
                 {"opt=--", "-a", "-b"},
                 {{"-a", 0, "X"}, {"-b", 0, "X"}},
                 {},
                 0},
        LoadCase{"pauseTwoStaysTwo", {"sfps=2"}, {}, {}, 2},
        LoadCase{"pauseKeywordAloneIsOff", {"sfps="}, {}, {}, 0},
        LoadCase{"pauseReadsOneDigit", {"sfps=15"}, {}, {}, 1},
        LoadCase{"unendedLastValueIgnored",
                 {"-a/9", "-b/9", "val=7/8"},
                 {{"-a", 9, "X"}, {"-b", 9, "X"}},
                 {{1, 7}, {2, 0}},
                 0},
        LoadCase{"valuesBeyondTheEntriesIgnored", {"-a/9", "val=3/4/5/"}, {{"-a", 9, "X"}}, {{1, 3}}, 0},
        LoadCase{"valueLineAloneDefinesNothing", {"-a", "val="}, {{"-a", 0, "X"}}, {}, 0},
        LoadCase{"valueLineBeforeDefinitionsSetsNothing", {"val=5/", "-a/9"}, {{"-a", 9, "X"}}, {{1, 0}}, 0},
        LoadCase{"maximumReadFromFourCharacters", {"-a/12345"}, {{"-a", 1234, "X"}}, {{1, 0}}, 0},
        LoadCase{"zeroMaximumStillOwnsAnEntry", {"-x/0", "val=3/"}, {{"-x", 0, "X"}}, {{1, 3}}, 0},
        LoadCase{"hugeNumbersAreHeldAtTheCellBounds",
                 {"-x/9e99", "-y/-9e9", "val=1e300/-1e300/"},
                 {{"-x", 32767, "X"}, {"-y", -32768, "X"}},
                 {{1, 32767}, {2, -32768}},
                 0},
        LoadCase{"displayOptionDropsTheLastCharacter",
                 {"a!b!", "a!b", "-y/3!", "-z!/3"},
                 {{"a!b", -1, "X"}, {"a!", -1, "X"}, {"-y", 3, "X"}, {"-z!/", -1, "X"}},
                 {{3, 0}},
                 0},
        LoadCase{"keywordsInOtherCaseAreOptions",
                 {"OPT=X", "endofline", "Sfps=1"},
                 {{"OPT=X", 0, "X"}, {"endofline", 0, "X"}, {"Sfps=1", 0, "X"}},
                 {},
                 0},
        LoadCase{"nothingReadAfterTheEndMarker",
                 {"-a", "opt=-", "ENDOFLINE", "-b", "sfps=1"},
                 {{"-a", 0, " "}},
                 {},
                 0},
        LoadCase{
            "fieldsSplitAtCommas", {"-a, -b/5", "val=2/"}, {{"-a", 0, "X"}, {"-b", 5, "X"}}, {{2, 2}}, 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(OptionFileLoad, KeepsTheStateLineCutToTheOptionsBeforeIt) {
  ScratchDirectory directory;
  // Two options stand before the state line, so only the first two of its five characters are
  // kept. The later -c does not widen the text.
  testing::writeLines("quorvist.opt", {"-a", "-b", "opt=-X-X-", "-c"});
  ProgramHarness harness;
  // The states are not applied here, because the check is on the text as the load leaves it.
  loadOptionFile(harness.program.options, harness.program.state.pausePromptOn, harness.program.files,
                 harness.program.screen);
  EXPECT_EQ(harness.program.options.optionStateText, "-X");
}

TEST(OptionFileLoad, AHundredOptionsFitAndThe101stIsFatal) {
  ScratchDirectory directory;
  std::vector<std::string> lines;
  // Each option carries a maximum, so the options and the value entries both reach 100 at the same
  // time.
  for (int i = 1; i <= 100; ++i) lines.push_back("-o" + std::to_string(i) + "/" + std::to_string(i));
  testing::writeLines("quorvist.opt", lines);
  ProgramHarness full;
  loadOptionFile(full.program.options, full.program.state.pausePromptOn, full.program.files,
                 full.program.screen);
  EXPECT_EQ(full.program.options.optionCount, 100);
  EXPECT_EQ(full.program.options.valueEntryCount, 100);

  // This option has no maximum, so it is the option table that overflows and not the value
  // entries.
  lines.push_back("-o101");
  testing::writeLines("quorvist.opt", lines);
  // A second harness gives the load an empty table; the first already holds 100 options.
  ProgramHarness over;
  EXPECT_THROW(loadOptionFile(over.program.options, over.program.state.pausePromptOn, over.program.files,
                              over.program.screen),
               FatalError);
}

TEST(OptionFileLoad, MissingFileIsFatal) {
  ScratchDirectory directory;
  ProgramHarness harness;
  EXPECT_THROW(loadOptionFile(harness.program.options, harness.program.state.pausePromptOn,
                              harness.program.files, harness.program.screen),
               FatalError);
}

// The file as the save writes it, with CR LF after each line, the last included. It loads as three
// options, one value entry and pause 1, with the pause line at index 5.
const std::string kExampleFile =
    "-record\r\n-sr/4410\r\n-showinfo!\r\nopt=-X-\r\nval=500/\r\nsfps=1\r\nENDOFLINE\r\n";

// A load and save without changes must reproduce the file exactly, line ends included.
TEST(OptionFileSave, WritesTheExampleBackByteForByte) {
  ScratchDirectory directory;
  testing::writeFile("quorvist.opt", kExampleFile);
  ProgramHarness harness;
  loadAndApply(harness);
  saveOptionFile(harness.program.options, harness.program.state.pausePromptOn, harness.program.files.store());
  EXPECT_EQ(testing::readFile("quorvist.opt"), kExampleFile);
}

TEST(OptionFileSave, ChangedTableLoadsBackTheSame) {
  ScratchDirectory directory;
  // Three options own entries: -frameskip, -sr and -x, whose maximum is 0. They take 2, 500 and 7;
  // the 9 has no entry and is dropped.
  testing::writeLines("quorvist.opt", {"-window", "-frameskip/10", "-sr/4410", "-listroms!", "-x/0",
                                       "opt=XX-X-", "val=2/500/7/9/", "sfps=2", "ENDOFLINE", "-ignored"});
  ProgramHarness first;
  loadAndApply(first);
  OptionTable& table = first.program.options;
  // The loaded marks XX-X- become -XXX- by clearing the first and setting the third. Entry 2
  // belongs to -sr, so its 500 becomes 4410 in the saved value line.
  table.options[1].mark = " ";
  table.options[3].mark = "X";
  table.valueEntries[2].value = 4410;
  saveOptionFile(first.program.options, first.program.state.pausePromptOn, first.program.files.store());

  // Lines after the end marker are not kept; the state line has one
  // character per option; sfps=2 is written as it was read.
  EXPECT_EQ(testing::readLines("quorvist.opt"),
            (std::vector<std::string>{"-window", "-frameskip/10", "-sr/4410", "-listroms!", "-x/0",
                                      "opt=-XXX-", "val=2/4410/7/", "sfps=2", "ENDOFLINE"}));
  ProgramHarness second;
  loadAndApply(second);
  // The table is still the first harness's, including the edits made after its load.
  EXPECT_EQ(optionsOf(second.program.options), optionsOf(table));
  EXPECT_EQ(entriesOf(second.program.options), entriesOf(table));
  EXPECT_EQ(second.program.state.pausePromptOn, 2);
}

struct SignCase {
  const char* stored;  // the value as the file holds it
  int value;           // as it is loaded
  const char* saved;   // as it is written back
};

// A value keeps its sign through the load and the save, and the saved
// file loads as the same value again.
TEST(OptionFileSave, ValuesKeepTheirSign) {
  // Huge numbers stop at the bounds of a 16-bit cell, -32768 and 32767. Of the fractions, -0.4
  // loads as 0 and is saved without a sign, and -2.5 loads as -2, not -3.
  const std::vector<SignCase> cases = {{"-5", -5, "-5"},         {"-9e99", -32768, "-32768"},
                                       {"9e99", 32767, "32767"}, {"-0.4", 0, "0"},
                                       {"-2.5", -2, "-2"},       {"7", 7, "7"}};
  for (const SignCase& c : cases) {
    ScratchDirectory directory;
    // A maximum of 0 is enough to own the entry under test, and the stored values are not held to
    // it.
    testing::writeLines("quorvist.opt", {"-x/0", "opt=-", std::string("val=") + c.stored + "/", "ENDOFLINE"});
    ProgramHarness first;
    loadAndApply(first);
    EXPECT_EQ(first.program.options.valueEntries[1].value, c.value) << c.stored;
    saveOptionFile(first.program.options, first.program.state.pausePromptOn, first.program.files.store());
    // Index 2 is the value line, after the one option and the state line.
    EXPECT_EQ(testing::readLines("quorvist.opt").at(2), std::string("val=") + c.saved + "/") << c.stored;
    ProgramHarness second;
    loadAndApply(second);
    EXPECT_EQ(second.program.options.valueEntries[1].value, c.value) << c.stored;
  }
}

TEST(OptionFileSave, WithoutValueOptionsTheValueLineStandsAlone) {
  ScratchDirectory directory;
  testing::writeLines("quorvist.opt", {"-a", "opt=-"});
  ProgramHarness harness;
  loadAndApply(harness);
  harness.program.state.pausePromptOn = 0;
  saveOptionFile(harness.program.options, harness.program.state.pausePromptOn, harness.program.files.store());
  // The loaded file had no value, pause or end line; the save writes all three regardless.
  EXPECT_EQ(testing::readFile("quorvist.opt"), "-a\r\nopt=-\r\nval=\r\nsfps=0\r\nENDOFLINE\r\n");
}

TEST(OptionFileSave, KeepsTheNameOfAnUpperCaseFile) {
  ScratchDirectory directory;
  testing::writeFile("QUORVIST.OPT", kExampleFile);
  ProgramHarness harness;
  loadAndApply(harness);
  harness.program.state.pausePromptOn = 0;
  saveOptionFile(harness.program.options, harness.program.state.pausePromptOn, harness.program.files.store());
  std::vector<std::string> names;
  // On a file system that tells letter case apart, a save under the lower-case name would show up
  // here as a second file.
  for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"QUORVIST.OPT"});
  EXPECT_EQ(testing::readLines("QUORVIST.OPT").at(5), "sfps=0");
}

TEST(OptionFileSave, WritesIntoTheFileALinkNamesKeepingItsModeAndTouchesNoPlantedLink) {
  ScratchDirectory directory;
  const fs::path elsewhere = directory.path() / "elsewhere";
  testing::writeFile(elsewhere / "kept.opt", kExampleFile);
  // Sets a known mode, so that the check after the save has something definite to compare with.
  fs::permissions(elsewhere / "kept.opt",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  testing::writeFile(elsewhere / "planted.txt", "not yours");
  fs::create_directory("mame");
  fs::current_path("mame");
  fs::create_symlink(elsewhere / "kept.opt", "quorvist.opt");
  // This link sits beside the option file under a name a save might pick for its temporary file.
  // Writing through it would change planted.txt.
  fs::create_symlink(elsewhere / "planted.txt", "quorvist.opt.new");
  ProgramHarness harness;
  loadAndApply(harness);
  harness.program.state.pausePromptOn = 0;
  saveOptionFile(harness.program.options, harness.program.state.pausePromptOn, harness.program.files.store());

  // Replacing the link by a plain file would also give the right content under this name, so the
  // link itself is checked as well as its target.
  EXPECT_TRUE(fs::is_symlink("quorvist.opt"));
  EXPECT_EQ(testing::readLines(elsewhere / "kept.opt").at(5), "sfps=0");
  EXPECT_EQ(fs::status(elsewhere / "kept.opt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(testing::readFile(elsewhere / "planted.txt"), "not yours");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(elsewhere))
    names.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order, so the names are sorted before the comparison.
  std::sort(names.begin(), names.end());
  // No temporary file may stay behind in the directory the link leads to.
  EXPECT_EQ(names, (std::vector<std::string>{"kept.opt", "planted.txt"}));
}

TEST(OptionFileSave, AFullDiskLeavesTheOldFileWholeAndNamesTheCause) {
  testing::SmallFileSystem disk(64 * 1024);
  // Mounting may not be possible where the test runs; the test is then skipped with the reason.
  if (!disk.mounted()) GTEST_SKIP() << disk.problem();
  const fs::path previous = fs::current_path();
  fs::current_path(disk.path());
  testing::writeFile("quorvist.opt", kExampleFile);
  ProgramHarness harness;
  loadAndApply(harness);
  // Without this change a completed save would write the same bytes as before, and the check that
  // the old file is whole would prove nothing.
  harness.program.options.options[1].mark = "X";
  // Filled only now, since the option file itself had to be written first.
  disk.fill();
  // Stays empty if nothing is thrown, which fails the comparison below.
  std::string cause;
  try {
    saveOptionFile(harness.program.options, harness.program.state.pausePromptOn,
                   harness.program.files.store());
  } catch (const FatalError& error) {
    cause = error.what();
  }
  EXPECT_EQ(cause, "cannot replace quorvist.opt: No space left on device");
  EXPECT_EQ(testing::readFile("quorvist.opt"), kExampleFile);
  // Two entries are expected: quorvist.opt and one other that the disk holds before the save. A
  // third would come from the save.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2)
      << "a temporary file was left";
  // Leaves the small disk before it goes out of scope. The checks above are EXPECT and not ASSERT,
  // so a failure among them still reaches this line.
  fs::current_path(previous);
}

}  // namespace
}  // namespace quorvist
