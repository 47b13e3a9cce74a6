// Outside programs: how they are found, what they receive and where their
// output lands.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "interpreter_fixture.h"

namespace quorvist::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

struct StreamCase {
  const char* name;
  // Without a shebang line, since the test puts "#!/bin/sh" in front.
  std::string script;  // the body of mame.exe, run by /bin/sh
  Command command;
  // Text as the screen holds it, in code page 437: the UTF-8 bytes C3 A9 become 82, and E2 94 80
  // become C4. In "ab\tc\td" the tabs lead from column 2 to 8 and from 9 to 16. After "abcdef" and
  // a carriage return, "XY" overwrites only the first two characters, giving "XYcdef".
  Lines screen;   // rows from the top, trailing blanks dropped
  // Only the files listed here are read, so an empty set checks none. Output of -? passes into the
  // file byte for byte, but a -listfull listing is rewritten: "005" and "100lions" are padded to
  // 10 columns, while the 10-character "attache816" keeps its 8 blanks and its 18 columns.
  FileSet after;  // files and their exact content afterwards
  // In these cases it is 1 when the output goes to NUL: and 0 when it is shown on the screen or
  // caught in a file.
  int handOvers;  // terminal hand-overs to the program
};

class ProgramStreamTest : public InterpreterTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(ProgramStreamTest, LandWhereTheCommandSends) {
  const StreamCase& c = GetParam();
  // Gives the argument case a file whose name on disk differs in case from the argument
  // snap\PACMAN.png.
  layOut({{"snap/pacman.png", "png"}});
  writeProgram("mame.exe", "#!/bin/sh\n" + c.script);

  run(c.command);

  Lines expectedScreen = c.screen;
  // One more row, which must be empty, is compared below the listed ones, so surplus output fails:
  // three expected lines check four rows, and an empty list checks that the first row is blank.
  expectedScreen.resize(expectedScreen.size() + 1);
  EXPECT_EQ(rows(static_cast<int>(expectedScreen.size())), expectedScreen);
  for (const auto& [path, content] : c.after) EXPECT_EQ(readFile(path), content) << path;
  EXPECT_EQ(console.handOvers(), c.handOvers);
  // The terminal must come back as often as it was handed over, or the interpreter would be left
  // without it.
  EXPECT_EQ(console.takeBacks(), c.handOvers);
}

// An argument is rewritten only if it names an existing file: snap\PACMAN.png arrives as
// snap/pacman.png, while snap\missing.png keeps its backslash. SNAP passes unchanged although a
// directory snap exists.
INSTANTIATE_TEST_SUITE_P(
    Streams, ProgramStreamTest,
    ::testing::Values(
        StreamCase{"outputAndErrorsReachTheScreenInOrder",
                   "echo one; echo two >&2; echo three\n",
                   commandOf("mame.exe", {"PACMAN"}),
                   {"one", "two", "three"},
                   {},
                   0},
        StreamCase{"utf8BecomesCp437",
                   "printf 'Attach\\303\\251 \\342\\224\\200\\n'\n",
                   commandOf("mame"),
                   {"Attach\x82 \xC4"},
                   {},
                   0},
        StreamCase{"aLoneCarriageReturnGoesBackToTheRowStart",
                   "printf 'abcdef\\rXY\\r\\n'\n",
                   commandOf("mame"),
                   {"XYcdef"},
                   {},
                   0},
        StreamCase{"tabsStopEveryEightColumns",
                   "printf 'ab\\tc\\td\\n'\n",
                   commandOf("mame"),
                   {"ab      c       d"},
                   {},
                   0},
        StreamCase{"anUnfinishedLastLineStaysUnfinished",
                   "printf 'first\\nPress a key'\n",
                   commandOf("mame"),
                   {"first", "Press a key"},
                   {},
                   0},
        StreamCase{"redirectedOutputPassesUnchangedAndErrorsShow",
                   "echo 'MAME v0.251 (unknown)'; echo 'a warning' >&2; printf 'Attach\\303\\251\\n'\n",
                   commandOf("mame", {"-?"}, "output.txt"),
                   {"a warning"},
                   {{"output.txt", "MAME v0.251 (unknown)\nAttach\xC3\xA9\n"}},
                   0},
        StreamCase{"redirectedOutputReadsNothingFromTheTerminal",
                   "cat > got.txt; echo done\n",
                   commandOf("mame", {"-?"}, "output.txt"),
                   {},
                   {{"got.txt", ""}, {"output.txt", "done\n"}},
                   0},
        StreamCase{"aNulTargetHandsTheTerminalOver",
                   "echo hidden\n",
                   commandOf("mame.exe", {"PACMAN"}, "NUL:"),
                   {},
                   {},
                   1},
        StreamCase{
            "argumentsNamingFilesPassInNativeForm",
            "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.txt\n",
            commandOf("mame.exe", {"snap\\PACMAN.png", "640", "snap\\missing.png", "SNAP", "-cfg_directory"},
                      "NUL:"),
            {},
            {{"args.txt", "snap/pacman.png\n640\nsnap\\missing.png\nSNAP\n-cfg_directory\n"}},
            1},
        StreamCase{
            "theFullListingIsRewrittenIntoTheProgramsLayouts",
            "printf 'Name:             Description:\\n005               \"005\"\\n'\n"
            "printf '100lions          \"100 Lions (10219211, NSW/ACT)\"\\n'\n"
            "printf 'attache816        \"Attach\\303\\251 8:16\"\\n'\n"
            "printf 'attache           \"Attach\\303\\251\"\\n'\n",
            commandOf("mame", {"-listfull"}, "dirlist1.txt"),
            {},
            {{"dirlist1.txt", crlf({"Name:             Description:", "005       \"005\"",
                                    "100lions  \"100 Lions (10219211, NSW/ACT)\"",
                                    "attache816        \"Attach\x82 8:16\"", "attache   \"Attach\x82\""})}},
            0},
        StreamCase{"theFullListingOnTheScreenIsRewrittenToo",
                   "printf 'pacman            \"Pac-Man (Midway)\"\\r\\n'\n",
                   commandOf("mame", {"-listfull"}),
                   {"pacman    \"Pac-Man (Midway)\""},
                   {},
                   0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Which file runs for a program name.
struct LookupCase {
  const char* name;
  FileSet programs;  // scripts that print where they lie; "bin/" is on PATH
  // Laid out as plain content rather than through writeProgram, so "mame.exe" holding "MZ" is
  // found but cannot run. A trailing slash, as in "mame.exe/", stands for a directory.
  FileSet plainFiles;
  std::string program;
  // Either the word echoed by the script that ran or the interpreter's message when none did.
  std::string shown;
};

class ProgramLookupTest : public InterpreterTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(ProgramLookupTest, FindsTheProgramWhereDosWould) {
  const LookupCase& c = GetParam();
  // Each script echoes its own identity, so the first screen row tells which of several candidates
  // was started.
  for (const auto& [path, identity] : c.programs) writeProgram(path, "#!/bin/sh\necho " + identity + "\n");
  layOut(c.plainFiles);
  // Only the scratch bin/: nothing of the caller's PATH is searched.
  ScopedVariable onPath("PATH", (scratch.path() / "bin").string());

  run(commandOf(c.program, {"-?"}));

  EXPECT_EQ(row(1), c.shown);
}

// Asking for mame or mame.exe tries the same places: mame.exe here, then mame here, then the PATH.
// With mame here and bin/mame on the PATH, "mame.exe" therefore runs the one here. A candidate
// that cannot run does not end the search. The viewer is looked for only here, and format is
// refused even though a runnable file of that name lies here.
INSTANTIATE_TEST_SUITE_P(
    Names, ProgramLookupTest,
    ::testing::Values(
        LookupCase{
            "mameExeHereBeforeThePath", {{"mame.exe", "here"}, {"bin/mame", "path"}}, {}, "mame", "here"},
        LookupCase{"mameExeBeforeMame", {{"mame", "plain"}, {"mame.exe", "exe"}}, {}, "mame.exe", "exe"},
        LookupCase{
            "mameWithoutExtensionHere", {{"mame", "plain"}, {"bin/mame", "path"}}, {}, "mame.exe", "plain"},
        LookupCase{"upperCaseNamesOnDisk", {{"MAME.EXE", "upper"}}, {}, "MAME.EXE", "upper"},
        LookupCase{"onThePathWhenNoneIsHere", {{"bin/mame", "path"}}, {}, "mame.exe", "path"},
        LookupCase{
            "aFileThatCannotRunIsPassedOver", {{"bin/mame", "path"}}, {{"mame.exe", "MZ"}}, "mame", "path"},
        LookupCase{
            "aDirectoryNamedMameIsPassedOver", {{"bin/mame", "path"}}, {{"mame.exe/", ""}}, "mame", "path"},
        LookupCase{"theViewerOnlyHere", {{"pictview.exe", "viewer"}}, {}, "PICTVIEW.EXE", "viewer"},
        LookupCase{"theViewerIsNotLookedForOnThePath",
                   {{"bin/pictview.exe", "viewer"}},
                   {},
                   "pictview.exe",
                   "Bad command or file name"},
        LookupCase{"noMameAnywhere", {}, {}, "mame", "Bad command or file name"},
        LookupCase{"otherProgramsAreNotRun",
                   {{"bin/ls", "ls"}, {"format", "format"}},
                   {},
                   "format",
                   "Bad command or file name"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The system refuses to execute a text file without a shebang line. A shell would then run it as a
// script itself; the interpreter must not, and its message goes to the screen even though the
// output is redirected.
TEST_F(InterpreterTest, AScriptWithoutShebangCannotRun) {
  writeProgram("mame.exe", "echo never\n");
  run(commandOf("mame", {"-?"}, "output.txt"));
  EXPECT_EQ(row(1), "Bad command or file name");
  EXPECT_EQ(readFile("output.txt"), "");
}

TEST_F(InterpreterTest, AnInterruptEndsTheProgramAndTheInterpreterGoesOn) {
  // The child signals its parent (the interpreter), which asks the child's
  // group to end; the interpreter itself goes on.
  writeProgram("mame.exe", "#!/bin/sh\necho started\nkill -INT $PPID\nsleep 10\necho not reached\n");
  const auto start = std::chrono::steady_clock::now();
  run(commandOf("mame", {"PACMAN"}));
  // The script would sleep for 10 seconds, so a return within 2 shows that it was ended and not
  // waited for.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  // A second command shows that the interpreter still works after the interrupt, with its output
  // following on the next row.
  run(commandOf("dir", {"/b", "mame.exe"}));
  EXPECT_EQ(rows(3), (Lines{"started", "mame.exe", ""}));
}

TEST_F(InterpreterTest, AnInterruptedProgramThatIgnoresTerminationIsKilled) {
  // Ignored signals stay ignored across exec, so the sleep started by this shell ignores TERM as
  // well and the polite request ends neither of them.
  writeProgram("mame.exe", "#!/bin/sh\ntrap '' TERM\nkill -INT $PPID\nsleep 10\necho not reached\n");
  const auto start = std::chrono::steady_clock::now();
  run(commandOf("mame", {"PACMAN"}));
  const auto took = std::chrono::steady_clock::now() - start;
  // The lower bound shows that the program is given time to end by itself before it is killed; the
  // upper bound lies well below the 10 seconds it would sleep.
  EXPECT_GE(took, std::chrono::milliseconds(2500));
  EXPECT_LT(took, std::chrono::seconds(6));
  EXPECT_EQ(row(1), "");
}

TEST_F(InterpreterTest, AProgramLeftRunningInTheBackgroundDoesNotHoldUpTheInterpreter) {
  // The background sleep inherits the script's output, so a reader waiting for end of file would
  // be held for 5 seconds after the script itself has ended. The limit of 4 seconds below rules
  // that out.
  writeProgram("mame.exe", "#!/bin/sh\necho started\nsleep 5 &\n");
  const auto start = std::chrono::steady_clock::now();
  run(commandOf("mame", {"PACMAN"}));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
  EXPECT_EQ(row(1), "started");
}

struct EndingCase {
  const char* name;
  // Unlike in StreamCase, the text is written as it stands, so it must bring its own shebang line;
  // one case leaves it out on purpose.
  const char* script;  // the body of mame.exe; none: no mame.exe at all
  Command command;
  // Exit code first, then signal: "exit 5" gives {5, 0}, and a program ended by TERM gives {0,
  // SIGTERM}. A command that never ran has the separate value notStarted().
  ExitStatus ended;
};

class ProgramEndingTest : public InterpreterTest, public ::testing::WithParamInterface<EndingCase> {};

// The status reaches the caller whichever way the output goes.
TEST_P(ProgramEndingTest, ReachesTheCaller) {
  const EndingCase& c = GetParam();
  if (c.script != nullptr) writeProgram("mame.exe", c.script);
  const ExitStatus ended = interpreter.run(c.command);
  EXPECT_EQ(ended.code, c.ended.code);
  // Both fields matter: a program ended by a signal has code 0, just like a successful one, and
  // only the signal tells them apart.
  EXPECT_EQ(ended.signal, c.ended.signal);
}

// Takes and returns the command by value, so a paged variant can be built inside the case list.
Command pagedByMore(Command command) {
  command.pagedByMore = true;
  return command;
}

// The cases send the output along different ways, to the screen, a file, NUL:, the pager and the
// rewritten listing, because the status must survive each of them. In endedBySignal the shell
// sends TERM to itself through $$.
INSTANTIATE_TEST_SUITE_P(
    Endings, ProgramEndingTest,
    ::testing::Values(
        EndingCase{"zeroOnTheScreen", "#!/bin/sh\necho fine\n", commandOf("mame", {"PACMAN"}), {0, 0}},
        EndingCase{"missingFilesOnTheScreen",
                   "#!/bin/sh\necho missing\nexit 2\n",
                   commandOf("mame", {"PACMAN"}),
                   {2, 0}},
        EndingCase{"unknownMachineIntoAFile",
                   "#!/bin/sh\nexit 5\n",
                   commandOf("mame", {"-?"}, "output.txt"),
                   {5, 0}},
        EndingCase{
            "badOptionWithTheTerminal", "#!/bin/sh\nexit 6\n", commandOf("mame", {"PACMAN"}, "NUL:"), {6, 0}},
        EndingCase{"pagedByMore",
                   "#!/bin/sh\necho info\nexit 2\n",
                   pagedByMore(commandOf("mame", {"PACMAN", "-listinfo"})),
                   {2, 0}},
        EndingCase{
            "theListing", "#!/bin/sh\nexit 6\n", commandOf("mame", {"-listfull"}, "dirlist1.txt"), {6, 0}},
        EndingCase{
            "endedBySignal", "#!/bin/sh\nkill -TERM $$\n", commandOf("mame", {"PACMAN"}), {0, SIGTERM}},
        EndingCase{"aBuiltIn", nullptr, commandOf("dir", {"/b"}), {0, 0}},
        EndingCase{"anUnknownProgram", nullptr, commandOf("format", {"c:"}), ExitStatus::notStarted()},
        EndingCase{"aScriptWithoutShebang", "echo never\n", commandOf("mame", {"PACMAN"}),
                   ExitStatus::notStarted()}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct LeftBehindCase {
  const char* name;
  // Must end by starting a background job, because the test appends "echo $! > left.pid" and $! is
  // the process number of the latest such job.
  std::string script;
  Command command;
};

class LeftBehindTest : public InterpreterTest, public ::testing::WithParamInterface<LeftBehindCase> {};

// A process left writing into the pipes for ever neither keeps the run
// going nor outlives it.
TEST_P(LeftBehindTest, EndsWithTheRun) {
  // The version question a listing asks beside it leaves nothing behind,
  // so that left.pid is always the run's own.
  writeProgram("mame.exe", "#!/bin/sh\n[ \"$1\" = '-?' ] && exit 0\n" + GetParam().script +
                               "echo $! > left.pid\necho started\n");
  const auto start = std::chrono::steady_clock::now();
  run(GetParam().command);
  // "yes" never closes its pipe and "sleep 100" holds it for 100 seconds, so a run that waited for
  // end of file would miss this limit.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
  const std::string left = readFile("left.pid");
  // Stops the test here if the script recorded no number, since std::stoi throws on empty text.
  ASSERT_FALSE(left.empty());
  const pid_t pid = std::stoi(left);
  bool gone = false;
  // A killed process may take a moment to disappear, so this looks up to 40 times, 50 ms apart,
  // about 2 seconds in all.
  for (int i = 0; i < 40 && !gone; ++i) {
    // Signal 0 delivers nothing and only asks whether the process exists. A dead process that its
    // parent has not yet collected still exists for kill, so state Z, which follows the bracketed
    // name in /proc, counts as gone too.
    gone = ::kill(pid, 0) != 0 ||
           readFile("/proc/" + std::to_string(pid) + "/stat").find(") Z") != std::string::npos;
    if (!gone) ::usleep(50'000);
  }
  EXPECT_TRUE(gone);
}

// Each case keeps a different pipe open: standard output, standard error while the output goes to
// a file, and the pipe through which the listing is read, held by a process that writes nothing.
INSTANTIATE_TEST_SUITE_P(Background, LeftBehindTest,
                         ::testing::Values(LeftBehindCase{"writingToTheScreen", "yes &\n",
                                                          commandOf("mame", {"PACMAN"})},
                                           LeftBehindCase{"writingErrors", "yes >&2 &\n",
                                                          commandOf("mame", {"PACMAN"}, "out.txt")},
                                           LeftBehindCase{"holdingTheListingPipe", "sleep 100 &\n",
                                                          commandOf("mame", {"-listfull"}, "out.txt")}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace quorvist::testing
