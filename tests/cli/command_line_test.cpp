// The command line: what each argument list asks for, and what is printed.
#include "command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "quorvist_version.h"

namespace quorvist {
namespace {

// One argument list and what parsing it must give. The request and the error text are compared in
// each case, an empty error meaning none; `setupDirectory` counts only for a set-up request and
// `refreshListing` only for a run, so rows of other kinds can leave both at their defaults.
struct ParseCase {
  const char* name;
  std::vector<const char*> arguments;
  CommandLineRequest request;
  std::string error;
  std::string setupDirectory = ".";
  bool refreshListing = false;
};

class ParseCommandLineTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLineTest, AsksForWhatTheArgumentsSay) {
  const ParseCase& c = GetParam();
  const CommandLine parsed = parseCommandLine(c.arguments);
  EXPECT_EQ(parsed.request, c.request);
  EXPECT_EQ(parsed.error, c.error);
  // A row such as helpWinsOverSetup passes a directory but ends as a help request, so what the
  // parser left in the field is not checked there.
  if (c.request == CommandLineRequest::setUp) {
    EXPECT_EQ(parsed.setupDirectory, c.setupDirectory);
  }
  if (c.request == CommandLineRequest::run) {
    EXPECT_EQ(parsed.refreshListing, c.refreshListing);
  }
}

// Builds the whole error line for one rejected argument. For short options written together the
// caller passes only the letter at fault with its dash: "-hx" must complain about '-x', not about
// '-hx'.
std::string unknown(const char* argument) {
  return std::string("quorvist: unknown argument '") + argument + "' (try quorvist --help)";
}

using R = CommandLineRequest;

// The rows fix the order of precedence: a usage error beats help, and help beats version, set-up
// and run, wherever each stands in the list. A long option may be cut to a beginning that fits no
// other, so "--r" is --refresh. A plain word is accepted only as the directory of --setup, even
// with another option between them, and only if "--setup=" has not already given one: "--setup=one
// two" fails on 'two'. After "--" a leading dash no longer makes an option, so "-arcade" is a
// directory and "--help" an unknown word.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ParseCommandLineTest,
    ::testing::Values(
        ParseCase{"none", {}, R::run, ""}, ParseCase{"help", {"--help"}, R::help, ""},
        ParseCase{"shortHelp", {"-h"}, R::help, ""}, ParseCase{"version", {"--version"}, R::version, ""},
        ParseCase{"shortVersion", {"-V"}, R::version, ""},
        ParseCase{"shortOptionsTogether", {"-Vh"}, R::help, ""},
        ParseCase{"helpWinsOverVersion", {"--version", "--help"}, R::help, ""},
        ParseCase{"helpWinsOverSetup", {"--setup", "dir", "-h"}, R::help, ""},
        ParseCase{"aUniqueBeginningIsTheOption", {"--vers"}, R::version, ""},
        ParseCase{"oneLetterIsEnoughForALongOption", {"--r"}, R::run, "", ".", true},
        ParseCase{"refresh", {"--refresh"}, R::run, "", ".", true},
        ParseCase{"setupHere", {"--setup"}, R::setUp, "", "."},
        ParseCase{"setupDirectoryAsNextWord", {"--setup", "arcade"}, R::setUp, "", "arcade"},
        ParseCase{"setupDirectoryAfterEquals", {"--setup=arcade"}, R::setUp, "", "arcade"},
        ParseCase{"setupAbbreviatedWithEquals", {"--set=a b"}, R::setUp, "", "a b"},
        ParseCase{
            "setupDirectoryAfterOtherOptions", {"--setup", "--refresh", "arcade"}, R::setUp, "", "arcade"},
        ParseCase{
            "aDashedDirectoryAfterTheEndOfOptions", {"--setup", "--", "-arcade"}, R::setUp, "", "-arcade"},
        ParseCase{"endOfOptionsAlone", {"--"}, R::run, ""},
        ParseCase{"anUnknownShortOption", {"-x"}, R::usageError, unknown("-x")},
        ParseCase{"anUnknownLetterAmongKnownOnes", {"-hx"}, R::usageError, unknown("-x")},
        ParseCase{"anUnknownLetterBeforeKnownOnesAfterALongOption",
                  {"--refresh", "-xh"},
                  R::usageError,
                  unknown("-x")},
        ParseCase{"anUnknownArgumentSpoilsAKnownOne", {"--help", "-y"}, R::usageError, unknown("-y")},
        ParseCase{"anUnknownLongOption", {"--bogus"}, R::usageError, unknown("--bogus")},
        ParseCase{"aValueForAnOptionThatTakesNone", {"--help=yes"}, R::usageError, unknown("--help=yes")},
        ParseCase{"aSecondSetupDirectory", {"--setup=one", "two"}, R::usageError, unknown("two")},
        ParseCase{"anEmptyArgumentIsUnknown", {""}, R::usageError, unknown("")},
        ParseCase{"aShortNameIsNotAGameToStart", {"pacman"}, R::usageError, unknown("pacman")},
        ParseCase{"anOperandAfterTheEndOfOptions", {"--", "--help"}, R::usageError, unknown("--help")}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The failed parse comes first, so that a position, error or directory kept from one call to the
// next would show in the two that follow it.
TEST(ParseCommandLineTest, ASecondParseStartsAfresh) {
  EXPECT_EQ(parseCommandLine(std::vector<const char*>{"-x"}).request, CommandLineRequest::usageError);
  EXPECT_EQ(parseCommandLine(std::vector<const char*>{"--setup=d"}).setupDirectory, "d");
  EXPECT_EQ(parseCommandLine(std::vector<const char*>{"-V"}).request, CommandLineRequest::version);
}

struct Answer {
  int status;
  std::string out;
  std::string err;
};

// Runs the answer against string streams, so that the status and the text on each stream can be
// compared exactly, including that the other stream stayed empty.
Answer answer(const CommandLine& commandLine) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = answerCommandLine(commandLine, out, err);
  return {status, out.str(), err.str()};
}

TEST(AnswerCommandLineTest, VersionPrintsTheProjectVersionOnOneLine) {
  const Answer a = answer({.request = CommandLineRequest::version, .error = {}});
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.out, std::string("quorvist ") + kVersionText + "\n");
  EXPECT_EQ(a.err, "");
  // Pins the version itself, which the comparison above cannot do because it uses the same
  // constant on both sides; a new version number has to be entered here too.
  EXPECT_STREQ(kVersionText, "2.80");
}

TEST(AnswerCommandLineTest, HelpNamesEveryOptionOnStandardOutput) {
  const Answer a = answer({.request = CommandLineRequest::help, .error = {}});
  EXPECT_EQ(a.status, 0);
  EXPECT_TRUE(a.out.starts_with("Usage: quorvist [OPTION]\n")) << a.out;
  // The blank after the name makes the search match the whole option, not the beginning of a
  // longer one.
  EXPECT_NE(a.out.find("  -h, --help "), std::string::npos);
  EXPECT_NE(a.out.find("  -V, --version "), std::string::npos);
  EXPECT_NE(a.out.find("  --setup[=DIR]"), std::string::npos);
  EXPECT_NE(a.out.find("  --cabinet "), std::string::npos);
  EXPECT_EQ(a.err, "");
}

TEST(ParseCommandLineTest, TheRunSwitchesAreTakenTogetherInAnyOrder) {
  struct Case {
    std::vector<const char*> arguments;
    bool cabinet;
    bool refresh;
  };
  // Each switch is tried absent, alone and with the other in both orders, so neither may reset the
  // other or depend on coming first.
  for (const Case& c : {Case{{}, false, false}, Case{{"--cabinet"}, true, false},
                        Case{{"--refresh", "--cabinet"}, true, true},
                        Case{{"--cabinet", "--refresh"}, true, true}, Case{{"--refresh"}, false, true}}) {
    const CommandLine parsed = parseCommandLine(c.arguments);
    EXPECT_EQ(parsed.request, CommandLineRequest::run);
    EXPECT_EQ(parsed.cabinet, c.cabinet) << c.arguments.size();
    EXPECT_EQ(parsed.refreshListing, c.refresh) << c.arguments.size();
  }
  // A run switch does not hold back help: the request changes from run to help as soon as --help
  // appears.
  EXPECT_EQ(parseCommandLine(std::vector<const char*>{"--cabinet", "--help"}).request,
            CommandLineRequest::help);
}

TEST(AnswerCommandLineTest, AUsageErrorIsOneLineOnStandardErrorWithStatusTwo) {
  // Goes through the real parser instead of a hand-made request, so the error text is followed
  // from the argument to the printed line, where a newline is added.
  const Answer a = answer(parseCommandLine(std::vector<const char*>{"--bogus"}));
  EXPECT_EQ(a.status, 2);
  EXPECT_EQ(a.out, "");
  EXPECT_EQ(a.err, "quorvist: unknown argument '--bogus' (try quorvist --help)\n");
}

// The program itself, its standard output on a full device: what it could
// not print is a failure, said on stderr.
class WriteErrorTest : public ::testing::TestWithParam<const char*> {};

TEST_P(WriteErrorTest, TextThatCannotBeWrittenGivesStatusOne) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to write into";
  // One file per test process: CTest runs the cases side by side.
  const std::string errors = ::testing::TempDir() + "write-error-" + std::to_string(::getpid()) + ".txt";
  // Every write to /dev/full fails with "no space left", while stderr goes to a file of its own so
  // that the message can be read back. The quotes keep a path with blanks in one piece.
  const std::string command =
      std::string("'") + QUORVIST_BINARY + "' " + GetParam() + " >/dev/full 2>'" + errors + "'";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not the exit code. If the shell did not exit normally,
  // WEXITSTATUS would mean nothing, so the test stops here.
  ASSERT_TRUE(WIFEXITED(status)) << command;
  EXPECT_EQ(WEXITSTATUS(status), 1) << command;
  std::ifstream said(errors);
  // Reads the whole file, not just one line, so anything printed besides the expected message
  // fails the comparison.
  const std::string line((std::istreambuf_iterator<char>(said)), std::istreambuf_iterator<char>());
  std::filesystem::remove(errors);
  EXPECT_EQ(line, "quorvist: write error: No space left on device\n") << command;
}

// Help and version both print to standard output; "--vers" reaches the version text through the
// abbreviated name.
INSTANTIATE_TEST_SUITE_P(Requests, WriteErrorTest, ::testing::Values("--help", "-V", "--vers"));

}  // namespace
}  // namespace quorvist
