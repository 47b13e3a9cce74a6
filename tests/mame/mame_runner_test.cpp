// MAME as the interpreter runs it, on a fake starter that answers
// in-process: the full listing rewritten on its way into the file or onto
// the screen, the listing cache standing in for a run, other commands
// passing unchanged.
#include "mame/mame_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/headless_console.h"
#include "outside/command_interpreter.h"
#include "support/fake_program_starter.h"
#include "support/scoped_variable.h"
#include "support/scratch_directory.h"

namespace quorvist::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Today's MAME's own layout: names padded to 18, UTF-8 descriptions, a name
// too long for either layout, CR LF on one line and none on the last.
const std::string kRawListing =
    "Name:             Description:\n"
    "005               \"005\"\n"
    "attache816        \"Attach\xC3\xA9 8:16\"\r\n"
    "seventeencharname \"Too long\"\n"
    "pacman            \"Pac-Man (Midway)\"";
const std::string kUsage = "MAME v0.251 (mame0251)\nUsage:  mame [machine] [media] [software] [options]\n";
const Lines kRewritten = {"Name:             Description:", "005       \"005\"",
                          "attache816        \"Attach\x82 8:16\"", "pacman    \"Pac-Man (Midway)\""};

Command mameCommand(std::vector<std::string> arguments, std::string output = {}) {
  return Command{
      .program = "mame", .arguments = std::move(arguments), .input = {}, .output = std::move(output)};
}

std::string crlf(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

class MameRunnerTest : public ::testing::Test {
 protected:
  MameRunnerTest() {
    // A file to be found; the fake never runs it.
    writeFile("mame", "#!/bin/sh\n");
    fs::permissions("mame", fs::perms::owner_all);
    interpreter.addRunner(mame);
    fake.answer = kRawListing;
    fake.backgroundAnswer = BackgroundAnswer{.ended = {}, .output = kUsage, .errors = {}, .cut = false};
  }

  // A start's two questions in its order: the listing into dirlist1.txt,
  // later the usage into output.txt.
  ExitStatus askBoth() {
    interpreter.run(mameCommand({"-listfull"}, "dirlist1.txt"));
    return interpreter.run(mameCommand({"-?"}, "output.txt"));
  }

  std::string row(int r) const {
    const std::string text = console.screen().rowText(r);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  ScratchDirectory scratch;
  ScopedVariable path{"PATH", (scratch.path() / "nothing").string()};
  ScopedVariable cache{"XDG_CACHE_HOME", (scratch.path() / "cache").string()};
  HeadlessConsole console;
  CommandInterpreter interpreter{console};
  FakeProgramStarter fake;
  MameRunner mame{fake, ""};
};

TEST_F(MameRunnerTest, RewritesTheFullListingIntoAFileAndOntoTheScreen) {
  EXPECT_FALSE(interpreter.run(mameCommand({"-listfull"}, "dirlist1.txt")).failed());
  EXPECT_EQ(readFile("dirlist1.txt"), crlf(kRewritten));
  EXPECT_EQ(interpreter.linesWrittenByLast(), static_cast<long>(kRewritten.size()));

  interpreter.run(mameCommand({"-LL"}));
  for (std::size_t i = 0; i < kRewritten.size(); ++i) EXPECT_EQ(row(static_cast<int>(i) + 1), kRewritten[i]);

  ASSERT_EQ(fake.starts.size(), 3u);
  for (const auto& start : fake.starts) {
    EXPECT_EQ(start.takenOver, !start.background);
    EXPECT_EQ(start.executable, fs::path("./mame"));
  }
  EXPECT_TRUE(fake.starts[0].background) << "the usage is asked beside the listing into a file";
  EXPECT_EQ(fake.starts[0].arguments, (std::vector<std::string>{"-?"}));
}

TEST_F(MameRunnerTest, OtherCommandsPassUnchanged) {
  fake.answer = "MAME v0.251 (mame0251)\nAttach\xC3\xA9\n";
  interpreter.run(mameCommand({"-?"}, "output.txt"));
  EXPECT_EQ(readFile("output.txt"), fake.answer);
  ASSERT_EQ(fake.starts.size(), 1u);
  EXPECT_FALSE(fake.starts[0].takenOver);
  EXPECT_EQ(fake.starts[0].arguments, (std::vector<std::string>{"-?"}));
}

// A hit gives the files a run gives and starts nothing; a refresh asks
// MAME both whatever the cache holds; a listing run that failed stores
// nothing.
TEST_F(MameRunnerTest, ACacheHitStartsNoProcess) {
  fake.status = {.code = 1, .signal = 0};
  askBoth();
  fake.status = {};
  askBoth();
  EXPECT_EQ(fake.starts.size(), 4u) << "the failed run was stored";
  EXPECT_EQ(readFile("output.txt"), kUsage);

  fake.answer = "changed             \"Not asked for\"\n";
  fake.backgroundAnswer->output = "MAME v0.999 (changed)\n";
  EXPECT_FALSE(askBoth().failed());
  EXPECT_EQ(fake.starts.size(), 4u);
  EXPECT_EQ(readFile("dirlist1.txt"), crlf(kRewritten));
  EXPECT_EQ(readFile("output.txt"), kUsage);
  EXPECT_FALSE(interpreter.run(mameCommand({"-listfull"}, "dirlist1.txt")).failed());
  EXPECT_EQ(interpreter.linesWrittenByLast(), static_cast<long>(kRewritten.size()));

  mame.setListingCacheUse(ListingCacheUse::storeOnly);
  askBoth();
  EXPECT_EQ(fake.starts.size(), 6u);
  EXPECT_EQ(readFile("dirlist1.txt"), crlf({"changed   \"Not asked for\""}));
  EXPECT_EQ(readFile("output.txt"), "MAME v0.999 (changed)\n");

  mame.setListingCacheUse(ListingCacheUse::readAndStore);
  fake.answer.clear();
  fake.backgroundAnswer->output.clear();
  askBoth();
  EXPECT_EQ(fake.starts.size(), 6u);
  EXPECT_EQ(readFile("dirlist1.txt"), crlf({"changed   \"Not asked for\""}));
  EXPECT_EQ(readFile("output.txt"), "MAME v0.999 (changed)\n");
}

struct UnstoredRunCase {
  const char* name;
  ExitStatus status;
};

class UnstoredRun : public MameRunnerTest, public ::testing::WithParamInterface<UnstoredRunCase> {};

// Only a listing that ended on its own with status 0 is stored: never one
// that failed, one a signal ended, or one the program itself cut short
// (Ctrl-C, a limit), even when MAME gave status 0 then.
TEST_P(UnstoredRun, IsNotStored) {
  fake.status = GetParam().status;
  interpreter.run(mameCommand({"-listfull"}, "dirlist1.txt"));
  fake.status = {};
  // The probe's answer is what commits an entry.
  interpreter.run(mameCommand({"-?"}, "output.txt"));
  const std::size_t before = fake.starts.size();
  interpreter.run(mameCommand({"-listfull"}, "dirlist1.txt"));
  EXPECT_GT(fake.starts.size(), before) << "the run was stored";
}

INSTANTIATE_TEST_SUITE_P(
    MameRunner, UnstoredRun,
    ::testing::Values(UnstoredRunCase{"failed", {.code = 1, .signal = 0, .endedByProgram = false}},
                      UnstoredRunCase{"endedBySignal", {.code = 0, .signal = 15, .endedByProgram = false}},
                      UnstoredRunCase{"cutShortByTheProgram",
                                      {.code = 0, .signal = 0, .endedByProgram = true}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// How the usage asked beside the listing answered decides what the later
// "-?" gives, whether it runs after all, and whether both are kept.
struct UsageAnswerCase {
  const char* name;
  std::optional<BackgroundAnswer> answer;
  bool runsInTheForeground;  // its errors belong on the screen, or it never started
  bool stored;
};

class UsageAnswerTest : public MameRunnerTest, public ::testing::WithParamInterface<UsageAnswerCase> {};

TEST_P(UsageAnswerTest, DecidesTheProbesAnswerAndWhatIsKept) {
  const UsageAnswerCase& test = GetParam();
  fake.backgroundAnswer = test.answer;
  fake.answer = kRawListing;
  interpreter.run(mameCommand({"-listfull"}, "dirlist1.txt"));
  fake.answer = "from the foreground\n";
  fake.status = {.code = 5, .signal = 0};
  const ExitStatus ended = interpreter.run(mameCommand({"-?"}, "output.txt"));
  fake.status = {};
  if (test.runsInTheForeground) {
    EXPECT_EQ(readFile("output.txt"), "from the foreground\n");
    EXPECT_EQ(ended.code, 5);
    ASSERT_EQ(fake.starts.size(), 3u);
    EXPECT_FALSE(fake.starts.back().background);
  } else {
    EXPECT_EQ(readFile("output.txt"), test.answer->output);
    EXPECT_EQ(ended.code, test.answer->ended.code);
    EXPECT_EQ(ended.signal, test.answer->ended.signal);
    EXPECT_EQ(fake.starts.size(), 2u);
  }
  // Whether a fresh runner over the same cache finds a hit.
  const std::size_t before = fake.starts.size();
  MameRunner fresh{fake, ""};
  CommandInterpreter later{console};
  later.addRunner(fresh);
  later.run(mameCommand({"-listfull"}, "dirlist1.txt"));
  EXPECT_EQ(fake.starts.size() == before, test.stored);
}

INSTANTIATE_TEST_SUITE_P(
    MameRunner, UsageAnswerTest,
    ::testing::Values(
        UsageAnswerCase{"answered",
                        BackgroundAnswer{.ended = {}, .output = kUsage, .errors = {}, .cut = false}, false,
                        true},
        UsageAnswerCase{
            "failed",
            BackgroundAnswer{.ended = {.code = 3, .signal = 0}, .output = kUsage, .errors = {}, .cut = false},
            false, false},
        UsageAnswerCase{
            "cutAtItsDeadline",
            BackgroundAnswer{
                .ended = {.code = 0, .signal = 9}, .output = "MAME v0.2", .errors = {}, .cut = true},
            false, false},
        UsageAnswerCase{"withErrorMessages",
                        BackgroundAnswer{.ended = {}, .output = kUsage, .errors = "warning\n", .cut = false},
                        true, false},
        UsageAnswerCase{"neverStarted", std::nullopt, true, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(MameRunnerTest, WithoutAMameFileNothingStarts) {
  fs::remove("mame");
  EXPECT_EQ(interpreter.run(mameCommand({"-?"}, "output.txt")).code, ExitStatus::kNotStarted);
  EXPECT_EQ(row(1), "Bad command or file name");
  EXPECT_TRUE(fake.starts.empty());
}

}  // namespace
}  // namespace quorvist::testing
