// The stand-in emulator answers the program's MAME commands from its own
// data files and logs the runs it is asked for.
#include <filesystem>
#include <string>
#include <vector>

#include "outside/interpreter_fixture.h"

namespace quorvist::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const Lines kListing = {"Name:     Description:", "dkong     \"Donkey Kong (US set 1)\"",
                        "pacman    \"Pac-Man (Midway)\""};

class StandinMameTest : public InterpreterTest {
 protected:
  // Runs before each test body, so a test can still remove or add data files before its first
  // command.
  StandinMameTest() { installStandinMame(kListing); }
};

struct AnswerCase {
  const char* name;
  bool withListing;   // mamelist.dat beside the emulator
  FileSet dataFiles;  // more files beside it
  Command command;
  Lines firstLines;  // of output.txt
};

class StandinAnswerTest : public StandinMameTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(StandinAnswerTest, PrintsWhatItsDataFilesSay) {
  const AnswerCase& c = GetParam();
  // The constructor has already put the listing in place, so a case without one takes it away
  // again.
  if (!c.withListing) fs::remove("mamelist.dat");
  layOut(c.dataFiles);
  run(c.command);
  Lines lines = readLines(c.command.output);
  // Compares only as many lines as the case names, since the output may go on after them. Taking
  // the smaller size keeps a short output short; a plain resize to the expected count would pad it
  // with empty lines.
  lines.resize(std::min(lines.size(), c.firstLines.size()));
  EXPECT_EQ(lines, c.firstLines);
}

// Option and game names work in either letter case, as -LISTXML and PACMAN show. The last argument
// turns the case name into part of the test name, so names must be unique and hold no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Commands, StandinAnswerTest,
    ::testing::Values(
        AnswerCase{"theListing", true, {}, commandOf("mame", {"-listfull"}, "dirlist1.txt"), kListing},
        AnswerCase{"aHeaderAloneWithoutItsListing",
                   false,
                   {},
                   commandOf("mame", {"-listfull"}, "dirlist1.txt"),
                   {"Name:     Description:"}},
        AnswerCase{"itsOwnVersionLine",
                   true,
                   {},
                   commandOf("mame", {"-?"}, "output.txt"),
                   {"MAME v0.251 (QUORVIST stand-in emulator)", "Copyright MAMEdev and contributors", "",
                    "Usage:  mame [machine] [media] [software] [options]"}},
        AnswerCase{"theVersionLineOfItsDataFile",
                   true,
                   {{"mamever.dat", "M.A.M.E. v0.37 BETA 16 (Aug  3 2000) - Multiple Arcade\n"}},
                   commandOf("mame", {"-?"}, "output.txt"),
                   {"M.A.M.E. v0.37 BETA 16 (Aug  3 2000) - Multiple Arcade"}},
        AnswerCase{"theMachinesOfItsXmlFile",
                   true,
                   {{"mamelist.xml", "<mame build=\"x\">\n\t<machine name=\"pacman\"/>\n</mame>"}},
                   commandOf("mame", {"-listxml"}, "output.txt"),
                   {"<mame build=\"x\">", "\t<machine name=\"pacman\"/>", "</mame>"}},
        AnswerCase{"aDocumentWithoutMachinesWithoutItsXmlFile",
                   true,
                   {},
                   commandOf("mame", {"-LISTXML"}, "output.txt"),
                   {"<?xml version=\"1.0\"?>",
                    "<mame build=\"0.251 (QUORVIST stand-in emulator)\" debug=\"no\" mameconfig=\"10\">",
                    "</mame>"}},
        AnswerCase{"informationAboutAGame",
                   true,
                   {},
                   commandOf("mame", {"PACMAN", "-LISTINFO"}, "output.txt"),
                   {"QUORVIST stand-in emulator: -listinfo for pacman", "Description: Pac-Man (Midway)"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(StandinMameTest, ADisplayRunFillsMoreThanAPage) {
  // A single key is scripted, for the one stop at the end of the first page.
  console.pushKeys({" "});
  Command command = Command::fromWords("mame PACMAN -listxml");
  command.pagedByMore = true;
  EXPECT_EQ(command.text(), "mame PACMAN -listxml | more");

  run(command);

  ASSERT_EQ(console.keysTaken(), 1);
  // The screen is the one that stood when the key was taken, so it still shows the first page with
  // the prompt on row 24.
  const std::string firstPage = console.screensAtKeys()[0];
  EXPECT_EQ(dumpRow(firstPage, 1).substr(0, 48), "QUORVIST stand-in emulator: -listxml for pacman ");
  EXPECT_EQ(dumpRow(firstPage, 24).substr(0, 11), "-- More -- ");
  ASSERT_EQ(standinRuns().size(), 1u);
  // The log keeps the arguments as typed, while the printed text gives the game in lower case.
  EXPECT_EQ(standinRuns()[0].arguments, (Lines{"PACMAN", "-listxml"}));
}

TEST_F(StandinMameTest, AGameRunLogsItsArgumentsAndTheGameDirectory) {
  // The files are laid out with 6e before 5f, but the log is expected in sorted order. The galaga
  // directory belongs to neither run and must not appear.
  layOut({{"pacman/pacman.6e", "patched"}, {"pacman/pacman.5f", "patched"}, {"galaga/gg1.bin", "x"}});
  run(Command::fromWords("mame.exe PACMAN -nosound -sr 500"));
  run(Command::fromWords("mame.exe DKONG"));

  const auto runs = standinRuns();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].arguments, (Lines{"PACMAN", "-nosound", "-sr", "500"}));
  EXPECT_EQ(runs[0].gameDirectoryFiles, (Lines{"pacman.5f", "pacman.6e"}));
  EXPECT_EQ(runs[1].arguments, (Lines{"DKONG"}));
  // There is no dkong directory, which gives an empty list and not an error.
  EXPECT_TRUE(runs[1].gameDirectoryFiles.empty());
  EXPECT_EQ(row(1), "") << "without the demo marker a run shows nothing";
}

TEST_F(StandinMameTest, TheDemoShowsTheRunAndWaitsUntilItsTimeIsUp) {
  // The marker counts by its presence alone; the file is empty.
  writeFile("standin-demo", "");
  // No key is scripted, so the wait for one can end only through the one second given here.
  run(Command::fromWords("mame.exe PACMAN -seconds_to_run 1"));
  EXPECT_EQ(rows(3), (Lines{"Stand-in MAME would now run pacman (Pac-Man (Midway)) with -seconds_to_run 1",
                            "Press any key to leave the game...", ""}));
}

}  // namespace
}  // namespace quorvist::testing
