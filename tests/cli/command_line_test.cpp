// The command line: what each argument list asks for, and what is printed.
#include "command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "quorvist_version.h"

namespace quorvist {
namespace {

struct ParseCase {
  const char* name;
  std::vector<const char*> arguments;
  CommandLineRequest request;
  std::string error;
};

class ParseCommandLineTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLineTest, AsksForWhatTheArgumentsSay) {
  const ParseCase& c = GetParam();
  const CommandLine parsed = parseCommandLine(c.arguments);
  EXPECT_EQ(parsed.request, c.request);
  EXPECT_EQ(parsed.error, c.error);
}

const std::string kUnknownDash = "quorvist: unknown argument '-h' (try quorvist --help)";

INSTANTIATE_TEST_SUITE_P(
    Arguments, ParseCommandLineTest,
    ::testing::Values(ParseCase{"none", {}, CommandLineRequest::run, ""},
                      ParseCase{"help", {"--help"}, CommandLineRequest::help, ""},
                      ParseCase{"version", {"--version"}, CommandLineRequest::version, ""},
                      ParseCase{"helpWinsOverVersion", {"--version", "--help"}, CommandLineRequest::help, ""},
                      ParseCase{
                          "shortOptionsAreUnknown", {"-h"}, CommandLineRequest::usageError, kUnknownDash},
                      ParseCase{"anUnknownArgumentSpoilsAKnownOne",
                                {"--help", "-h"},
                                CommandLineRequest::usageError,
                                kUnknownDash},
                      ParseCase{"aPrefixIsNotTheOption",
                                {"--vers"},
                                CommandLineRequest::usageError,
                                "quorvist: unknown argument '--vers' (try quorvist --help)"},
                      ParseCase{"anEmptyArgumentIsUnknown",
                                {""},
                                CommandLineRequest::usageError,
                                "quorvist: unknown argument '' (try quorvist --help)"},
                      ParseCase{"aShortNameIsNotAGameToStart",
                                {"pacman"},
                                CommandLineRequest::usageError,
                                "quorvist: unknown argument 'pacman' (try quorvist --help)"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct Answer {
  int status;
  std::string out;
  std::string err;
};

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
  EXPECT_STREQ(kVersionText, "2.80");
}

TEST(AnswerCommandLineTest, HelpNamesEveryOptionOnStandardOutput) {
  const Answer a = answer({.request = CommandLineRequest::help, .error = {}});
  EXPECT_EQ(a.status, 0);
  EXPECT_TRUE(a.out.starts_with("Usage: quorvist [OPTION]\n")) << a.out;
  EXPECT_NE(a.out.find("  --help "), std::string::npos);
  EXPECT_NE(a.out.find("  --version "), std::string::npos);
  EXPECT_NE(a.out.find("  --cabinet "), std::string::npos);
  EXPECT_EQ(a.err, "");
}

TEST(ParseCommandLineTest, TheRunSwitchesAreTakenTogetherInAnyOrder) {
  struct Case {
    std::vector<const char*> arguments;
    bool cabinet;
    bool refresh;
  };
  for (const Case& c : {Case{{}, false, false}, Case{{"--cabinet"}, true, false},
                        Case{{"--refresh", "--cabinet"}, true, true},
                        Case{{"--cabinet", "--refresh"}, true, true}, Case{{"--refresh"}, false, true}}) {
    const CommandLine parsed = parseCommandLine(c.arguments);
    EXPECT_EQ(parsed.request, CommandLineRequest::run);
    EXPECT_EQ(parsed.cabinet, c.cabinet) << c.arguments.size();
    EXPECT_EQ(parsed.refreshListing, c.refresh) << c.arguments.size();
  }
  EXPECT_EQ(parseCommandLine(std::vector<const char*>{"--cabinet", "--help"}).request,
            CommandLineRequest::help);
}

TEST(AnswerCommandLineTest, AUsageErrorIsOneLineOnStandardErrorWithStatusTwo) {
  const Answer a = answer(parseCommandLine(std::vector<const char*>{"--bogus"}));
  EXPECT_EQ(a.status, 2);
  EXPECT_EQ(a.out, "");
  EXPECT_EQ(a.err, "quorvist: unknown argument '--bogus' (try quorvist --help)\n");
}

}  // namespace
}  // namespace quorvist
