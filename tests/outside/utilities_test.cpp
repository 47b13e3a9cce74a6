// The built-in utilities driven by the program's own command texts: what
// each leaves on disk and on the screen.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/text_files.h"
#include "interpreter_fixture.h"

namespace quorvist::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// One command with the files it starts from and the traces it must leave. In the file sets a name
// ending in a slash is a directory, and its content is given as empty.
struct UtilityCase {
  // Becomes part of the test's name through the lambda at the end of the suite, so it must be
  // unique and made of letters, digits or underscores, as GoogleTest requires.
  const char* name;
  FileSet before;
  Command command;
  std::string text;  // the command's DOS text
  FileSet after;     // files and their exact content afterwards
  Lines absent;      // paths that must not exist afterwards
  // An empty list still checks something: the top row must then be blank.
  Lines screen;      // rows from the top, trailing blanks dropped
};

class UtilityTest : public InterpreterTest, public ::testing::WithParamInterface<UtilityCase> {};

// Lays out the files, compares the command's text, runs it, then looks at the disk and the screen.
// The text is compared with EXPECT, so a difference there still lets the command run and its
// effects be reported.
TEST_P(UtilityTest, LeavesTheFilesAndScreenTheProgramReliesOn) {
  const UtilityCase& c = GetParam();
  layOut(c.before);
  EXPECT_EQ(c.command.text(), c.text);

  run(c.command);

  for (const auto& [path, content] : c.after) {
    // Existence is checked apart from the content, because several cases expect an empty file and
    // comparing content alone need not tell that from a missing one.
    EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_EQ(readFile(path), content) << path;
  }
  // symlink_status looks at the link itself, so a dangling link left at the path counts as
  // present; plain exists would follow it and report nothing there.
  for (const auto& path : c.absent) EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << path;
  Lines expectedScreen = c.screen;
  // resize adds one empty string, so the row directly under the expected text must be blank. Three
  // expected names, for example, make four rows to compare.
  expectedScreen.resize(expectedScreen.size() + 1);  // and nothing below
  EXPECT_EQ(rows(static_cast<int>(expectedScreen.size())), expectedScreen);
}

// Letter case is mixed on purpose for the order: by plain byte values Galaga.ZIP and Zaxxon would
// come before the lower-case names. The text file and the hidden directory are there to be left
// out of the listings for *.zip and for subdirectories.
const FileSet kRomDirectory = {{"roms/pacman.zip", "z"}, {"roms/Galaga.ZIP", "z"}, {"roms/dkong.zip", "z"},
                               {"roms/readme.txt", "r"}, {"roms/frogger/", ""},    {"roms/Zaxxon/", ""},
                               {"roms/mpatrol/", ""},    {"roms/.hidden/", ""}};

// The sort case with pac_man fixes which way case is folded. The underscore is 0x5F, above
// upper-case M (0x4D) but below lower-case m (0x6D), so pac_man comes after PACMANX only if
// letters are compared in upper case. Pacman, PACMAN and pacman then compare equal and must keep
// their input order. In the copy cases a source ends at byte 0x1A, which is not copied, so the
// joined file holds neither that byte nor what followed it.
INSTANTIATE_TEST_SUITE_P(
    ProgramCommands, UtilityTest,
    ::testing::Values(
        UtilityCase{"dirListsTheArchivesByNameIgnoringCase",
                    kRomDirectory,
                    commandOf("dir", {"/b", "/o:n", "/-p", "ROMS\\*.zip"}, "compre2.txt"),
                    "dir /b /o:n /-p ROMS\\*.zip > compre2.txt",
                    {{"compre2.txt", crlf({"dkong.zip", "Galaga.ZIP", "pacman.zip"})}},
                    {},
                    {}},
        UtilityCase{"dirWithADirectoriesSwitchListsOnlySubdirectories",
                    kRomDirectory,
                    commandOf("dir", {"/b", "/a:d", "/o:n", "/-p", "ROMS"}, "uncomp2.txt"),
                    "dir /b /a:d /o:n /-p ROMS > uncomp2.txt",
                    {{"uncomp2.txt", crlf({"frogger", "mpatrol", "Zaxxon"})}},
                    {},
                    {}},
        UtilityCase{"dirOfAnExistingFileGivesItsNameAsOnDisk",
                    {{"MAME.CFG", "rompath = roms\r\n"}},
                    commandOf("dir", {"mame.cfg", "/-p", "/b"}, "output.txt"),
                    "dir mame.cfg /-p /b > output.txt",
                    {{"output.txt", crlf({"MAME.CFG"})}},
                    {},
                    {}},
        UtilityCase{"dirOfAMissingFileWritesNothingAnywhere",
                    {{"output.txt", "old content\r\n"}},
                    commandOf("dir", {"pictview.exe", "/-p", "/b"}, "output.txt"),
                    "dir pictview.exe /-p /b > output.txt",
                    {{"output.txt", ""}},
                    {},
                    {}},
        UtilityCase{"dirOfASnapshotFindsItWithCaseIgnored",
                    {{"snap/pacman.png", "png"}, {"snap/galaga.png", "png"}},
                    commandOf("dir", {"/o:n", "/-p", "/b", "snap\\PACMAN.png"}, "output.txt"),
                    "dir /o:n /-p /b snap\\PACMAN.png > output.txt",
                    {{"output.txt", crlf({"pacman.png"})}},
                    {},
                    {}},
        UtilityCase{"dirWithUpperCaseSwitchesListsADirectory",
                    {{"patches/PACPAT2.ZIP", "z"}, {"patches/galpat.zip", "z"}, {"patches/pacpat1.zip", "z"}},
                    commandOf("dir", {"patches", "/-p", "/B", "/O:N"}, "output.txt"),
                    "dir patches /-p /B /O:N > output.txt",
                    {{"output.txt", crlf({"galpat.zip", "pacpat1.zip", "PACPAT2.ZIP"})}},
                    {},
                    {}},
        UtilityCase{"dirNotRedirectedListsOnTheScreen",
                    kRomDirectory,
                    commandOf("dir", {"/b", "roms\\*.ZIP"}),
                    "dir /b roms\\*.ZIP",
                    {},
                    {},
                    {"dkong.zip", "Galaga.ZIP", "pacman.zip"}},
        UtilityCase{"dirNotRedirectedSaysWhenNothingMatches",
                    kRomDirectory,
                    commandOf("dir", {"/b", "roms\\*.7z"}),
                    "dir /b roms\\*.7z",
                    {},
                    {},
                    {"File not found"}},
        UtilityCase{"copyJoinsBothListingsInOrder",
                    {{"compre2.txt", crlf({"dkong.zip", "pacman.zip"})}, {"uncomp2.txt", "frogger\n"}},
                    commandOf("copy", {"compre2.txt", "+", "uncomp2.txt", "=", "have2.txt"}, "output.txt"),
                    "copy compre2.txt + uncomp2.txt = have2.txt > output.txt",
                    {{"have2.txt", crlf({"dkong.zip", "pacman.zip", "frogger"})},
                     {"output.txt", crlf({"        1 file(s) copied"})},
                     {"compre2.txt", crlf({"dkong.zip", "pacman.zip"})}},
                    {},
                    {}},
        UtilityCase{"copyJoinsEmptyListings",
                    {{"compre1.txt", ""}, {"uncomp1.txt", ""}, {"have1.txt", "stale\r\n"}},
                    commandOf("copy", {"compre1.txt", "+", "uncomp1.txt", "=", "have1.txt"}, "output.txt"),
                    "copy compre1.txt + uncomp1.txt = have1.txt > output.txt",
                    {{"have1.txt", ""}},
                    {},
                    {}},
        UtilityCase{"copyWithoutATargetAppendsToTheFirstFile",
                    {{"havelst.txt", crlf({""})}, {"have1.txt", crlf({"dkong.zip", "frogger"})}},
                    commandOf("copy", {"havelst.txt", "+", "have1.txt", "/Y"}, "output.txt"),
                    "copy havelst.txt + have1.txt /Y > output.txt",
                    {{"havelst.txt", crlf({"", "dkong.zip", "frogger"})},
                     {"output.txt", crlf({"        1 file(s) copied"})}},
                    {},
                    {}},
        UtilityCase{"copyStopsASourceAtItsEndOfFileByte",
                    {{"havelst.txt", "first\r\n\x1A"}, {"have1.txt", "second\r\n\x1Ajunk\r\n"}},
                    commandOf("copy", {"havelst.txt", "+", "have1.txt", "/Y"}, "NUL:"),
                    "copy havelst.txt + have1.txt /Y > NUL:",
                    {{"havelst.txt", crlf({"first", "second"})}},
                    {},
                    {}},
        UtilityCase{
            "sortOrdersIgnoringCaseAndKeepsEqualLinesInOrder",
            {{"dirlist1.txt",
              "zaxxon    \"Zaxxon\"\npac_man\nPacman\nPACMAN\n10yard\npacman\r\n"
              "PACMAN2\nPACMANX\nName:     Description:\n\n"}},
            commandOf("sort", {}, "dirlist2.txt", "dirlist1.txt"),
            "sort < dirlist1.txt > dirlist2.txt",
            {{"dirlist2.txt", crlf({"", "10yard", "Name:     Description:", "Pacman", "PACMAN", "pacman",
                                    "PACMAN2", "PACMANX", "pac_man", "zaxxon    \"Zaxxon\""})}},
            {},
            {}},
        UtilityCase{
            "sortOfAGameDatabaseComparesWholeLines",
            {{"dirlist1.txt", crlf({"Name:     Description:", "dkongjr   \"Donkey Kong Junior\"",
                                    "dkong     \"Donkey Kong (US set 1)\"", "dkong3    \"Donkey Kong 3\""})}},
            commandOf("sort", {}, "dirlist2.txt", "dirlist1.txt"),
            "sort < dirlist1.txt > dirlist2.txt",
            {{"dirlist2.txt", crlf({"dkong     \"Donkey Kong (US set 1)\"", "dkong3    \"Donkey Kong 3\"",
                                    "dkongjr   \"Donkey Kong Junior\"", "Name:     Description:"})}},
            {},
            {}},
        UtilityCase{"sortOfAMissingFileReportsIt",
                    {},
                    commandOf("sort", {}, "romshave.txt", "namelist.txt"),
                    "sort < namelist.txt > romshave.txt",
                    {{"romshave.txt", crlf({"File not found - namelist.txt"})}},
                    {},
                    {}},
        UtilityCase{"delRemovesEveryMatchingFileButNoDirectory",
                    {{"havelst.txt", ""},
                     {"HAVE1.TXT", ""},
                     {"have2.txt", ""},
                     {"behave.txt", ""},
                     {"have3.txt/", ""},
                     {"have.dat", ""}},
                    commandOf("del", {"have*.txt"}, "NUL:"),
                    "del have*.txt > NUL:",
                    {{"behave.txt", ""}, {"have.dat", ""}},
                    {"havelst.txt", "HAVE1.TXT", "have2.txt"},
                    {}},
        UtilityCase{"delOfAGameFileFindsItWithCaseIgnored",
                    {{"cfg/pacman.cfg", "settings"}, {"cfg/galaga.cfg", "settings"}},
                    commandOf("del", {"cfg\\PACMAN.cfg"}, "NUL:"),
                    "del cfg\\PACMAN.cfg > NUL:",
                    {{"cfg/galaga.cfg", "settings"}},
                    {"cfg/pacman.cfg"},
                    {}},
        UtilityCase{"delOfNothingIsNoFailure",
                    {},
                    commandOf("del", {"mamefull.txt"}, "NUL:"),
                    "del mamefull.txt > NUL:",
                    {},
                    {"mamefull.txt"},
                    {}},
        UtilityCase{"mdMakesTheDirectoryInLowerCase",
                    {},
                    commandOf("md", {"PACMAN"}, "NUL:"),
                    "md PACMAN > NUL:",
                    {{"pacman/", ""}},
                    {"PACMAN"},
                    {}},
        UtilityCase{"deltreeRemovesTheDirectoryAndItsContent",
                    {{"pacman/pacman.6e", "rom"}, {"pacman/sub/deeper/file", "x"}, {"pacmanx/keep", "x"}},
                    commandOf("deltree", {"/Y", "PACMAN"}),
                    "deltree /Y PACMAN",
                    {{"pacmanx/keep", "x"}},
                    {"pacman"},
                    {"Deleting pacman..."}},
        UtilityCase{"anUnknownProgramLeavesAnEmptyTargetAndTheDosMessage",
                    {{"output.txt", "old\r\n"}},
                    commandOf("pkzip", {"-a", "x.zip"}, "output.txt"),
                    "pkzip -a x.zip > output.txt",
                    {{"output.txt", ""}},
                    {"x.zip"},
                    {"Bad command or file name"}},
        UtilityCase{"programNamesIgnoreLetterCase",
                    {{"a.txt", "b\nA\n"}},
                    commandOf("SORT", {}, "B.TXT", "A.TXT"),
                    "SORT < A.TXT > B.TXT",
                    {{"b.txt", crlf({"A", "b"})}},
                    {"B.TXT"},
                    {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Pages of `more`: 23 lines, the prompt on row 24, wiped by the key.
class MoreTest : public InterpreterTest {
 protected:
  // Each line carries its own number, counted from 1, so a row's text tells which line of the
  // input landed there.
  void writeNumberedLines(int count) {
    Lines lines;
    for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
    writeLines("list.txt", lines);
  }
  // Keys count from 0 and rows from 1. The screen is the one kept for the moment that key was
  // taken, which is how a prompt can be seen although the key wipes it. A key that was never taken
  // makes at() throw.
  std::string rowAtKey(int key, int r) const {
    return dumpRow(console.screensAtKeys().at(static_cast<std::size_t>(key)), r);
  }
  // Rows read with rowAtKey come at their full 80 columns, while row() drops trailing blanks, so
  // expected text needs filling up here. The text must not exceed 80 characters: the subtraction
  // is unsigned and would wrap round to a huge count.
  static std::string padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }
};

TEST_F(MoreTest, ShowsAFullPageThenWaitsForAKeyAtEachPage) {
  writeNumberedLines(50);
  // Polls that bring no key come before the first one, so the pager has to go on waiting and not
  // take an idle poll for an answer.
  console.pushIdlePolls(2);
  console.pushKeys({" ", "x"});

  run(commandOf("more", {}, {}, "list.txt"));

  // An ASSERT, because the rows below are read from the screens kept for keys 0 and 1, and both
  // must exist.
  ASSERT_EQ(console.keysTaken(), 2);
  EXPECT_EQ(rowAtKey(0, 1), padded("line 1"));
  EXPECT_EQ(rowAtKey(0, 23), padded("line 23"));
  EXPECT_EQ(rowAtKey(0, 24), padded("-- More --"));
  EXPECT_EQ(rowAtKey(1, 23), padded("line 46"));
  EXPECT_EQ(rowAtKey(1, 24), padded("-- More --"));
  // The last line ended like every other: the cursor waits below it.
  EXPECT_EQ(row(19), "line 46");
  EXPECT_EQ(row(23), "line 50");
  EXPECT_EQ(row(24), "");
}

// The boundary case: 23 lines fill the page exactly, and since nothing follows them no prompt may
// appear. One more line would need a key.
TEST_F(MoreTest, APageThatFitsWaitsForNothing) {
  writeNumberedLines(23);
  run(commandOf("more", {}, {}, "list.txt"));
  EXPECT_EQ(console.keysTaken(), 0);
  EXPECT_EQ(row(23), "line 23");
}

TEST_F(MoreTest, CtrlCEndsThePaging) {
  writeNumberedLines(80);
  console.pushKeys({"\x03"});
  run(commandOf("more", {}, {}, "list.txt"));
  EXPECT_EQ(console.keysTaken(), 1);
  EXPECT_EQ(row(22), "line 23");
  EXPECT_EQ(row(23), "^C");
}

TEST_F(MoreTest, APipedUtilityIsPagedToo) {
  // Numbers from 10 to 39 all have two digits, so the order by name is also the order by number.
  // The 30 names split into game10 to game32 on the first page and the last seven after the key.
  for (int i = 10; i < 40; ++i) writeFile("roms/game" + std::to_string(i) + ".zip", "z");
  console.pushKeys({" "});
  Command listing = commandOf("dir", {"/b", "roms"});
  // Set on the command itself, so the listing reaches the pager without an input file, unlike the
  // other tests here, which run more by name.
  listing.pagedByMore = true;
  run(listing);
  ASSERT_EQ(console.keysTaken(), 1);
  EXPECT_EQ(rowAtKey(0, 23), padded("game32.zip"));
  EXPECT_EQ(row(23), "game39.zip");
}

// The start takes the game database's line count from its sort: it must be
// the count a reader of the sorted file finds, or unknown.
TEST_F(InterpreterTest, TheLinesASortWroteAreTheLinesAReaderFinds) {
  struct Case {
    const char* name;
    std::string input;
    // Whether a line count must be given after the sort. False means the answer has to be empty,
    // since a wrong number would be worse than none.
    bool known;
  };
  // In the cases marked false a carriage return stands somewhere other than directly before a line
  // feed. Its place varies, from the second byte to after 17 characters or one byte before a
  // line's end, so a check that looks at part of a line would miss one. The literal with the
  // end-of-file byte is split because the compiler would otherwise read the following c as another
  // hex digit.
  for (const Case& c : std::vector<Case>{
           {"CrLfLines", "pacman\r\ndkong\r\nName:\r\n", true},
           {"LfLinesAndALastWithoutEnd", "b\na\n\nc", true},
           {"Empty", "", true},
           {"EndOfFileByte",
            "b\r\na\r\n\x1a"
            "c\r\n",
            true},
           {"ControlBytesThatEndNothing", "b\tx\x1b\x01\r\na\r\n", true},
           {"CarriageReturnInsideALine", "b\rx\r\na\r\n", false},
           {"CarriageReturnPastTheFirstWords", "abcdefghijklmnopq\rrstuvwxyz0123\r\na\r\n", false},
           {"CarriageReturnInALongLinesLastBytes", "abcdefghijk\rl\r\na\r\n", false},
           {"TwoCarriageReturnsAtTheEnd", "b\r\r\na\r\n", false}}) {
    writeFile("in.txt", c.input);
    run(Command{.program = "sort", .input = "in.txt", .output = "out.txt"});
    // A new reader for each round, so channel 1 is free again and the file just written is read
    // from its start.
    TextFiles files;
    files.openForReading(1, "out.txt");
    long read = 0;
    // Counts by reading until the end is reported, the same way a reader of the sorted file would,
    // so the expected number comes from the file and is not written into the table.
    for (; !files.atEnd(1); ++read) files.readLine(1);
    const std::optional<long> written = interpreter.linesWrittenByLast();
    EXPECT_EQ(written.has_value(), c.known) << c.name;
    // The number is compared only if one was given; the check above has already failed if its
    // presence was wrong.
    if (written) {
      EXPECT_EQ(*written, read) << c.name;
    }
  }
  run(Command{.program = "dir", .arguments = {"/b"}});
  EXPECT_EQ(interpreter.linesWrittenByLast(), std::nullopt) << "output on the screen";
}

// Output into a file is gathered and written a buffer at a time: lines that
// fill buffers exactly, run across their ends or are longer than a buffer
// all arrive whole and in order.
TEST_F(InterpreterTest, ASortIntoAFileWritesEveryByteInOrder) {
  struct Case {
    const char* name;
    // Given in the order the output must have; the input is made from it, so a case needs no
    // second list.
    std::vector<std::string> sortedLines;
  };
  std::vector<std::string> many;
  // Starting at 100000 gives each number six digits, so comparing the lines as text yields the
  // same order as counting.
  for (int i = 0; i < 20000; ++i) many.push_back("line " + std::to_string(100000 + i));
  const std::string buffer(65533, 'b');  // after a letter and with a line end, a buffer exactly
  // In the exact case a letter, 65533 bytes and CR LF make 1 + 65533 + 2 = 65536 bytes, so the
  // first line ends where a buffer does and the second begins a new one. The line of 200000 bytes
  // is longer than three such buffers, and it starts after the three bytes of the line before it.
  for (const Case& c : std::vector<Case>{{"manyShortLines", many},
                                         {"oneLineLongerThanABuffer", {"a", std::string(200000, 'q'), "z"}},
                                         {"linesFillingBuffersExactly", {"a" + buffer, "b" + buffer, "c"}},
                                         {"onlyALongLine", {std::string(70000, 'x')}}}) {
    std::string input;
    std::string expected;
    // The lines go in backwards and end in LF alone, so the output can match only if the sort
    // reorders them and writes CR LF itself.
    for (auto line = c.sortedLines.rbegin(); line != c.sortedLines.rend(); ++line) input += *line + "\n";
    for (const std::string& line : c.sortedLines) expected += line + "\r\n";
    writeFile("in.txt", input);
    run(Command{.program = "sort", .input = "in.txt", .output = "out.txt"});
    EXPECT_EQ(readFile("out.txt"), expected) << c.name;
  }
}

}  // namespace
}  // namespace quorvist::testing
