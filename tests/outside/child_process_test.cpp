#include "outside/child_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "console/ending_signals.h"
#include "support/scratch_directory.h"

namespace quorvist {
namespace {

using testing::readFile;
using testing::ScratchDirectory;

extern "C" void endChildAndDie(int signal) {
  endRunningChildGroup();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

bool processGone(pid_t pid) {
  for (int i = 0; i < 40; ++i) {
    if (::kill(pid, 0) != 0 ||
        readFile("/proc/" + std::to_string(pid) + "/stat").find(") Z") != std::string::npos) {
      return true;
    }
    ::usleep(50'000);
  }
  return false;
}

struct EndingCase {
  const char* name;
  const char* script;  // writes "<child pid> <background pid>" to pids.txt, then waits
};

class EndingBySignal : public ::testing::TestWithParam<EndingCase> {};

// The program ending by SIGTERM while a child runs takes the child's whole
// group along, even a child that ignores SIGTERM.
TEST_P(EndingBySignal, LeavesNoChildProcess) {
  ScratchDirectory scratch;
  const pid_t runner = ::fork();
  ASSERT_GE(runner, 0);
  if (runner == 0) {
    ::signal(SIGTERM, endChildAndDie);
    runChild({"/bin/sh", {"sh", "-c", GetParam().script}, {}, {ChildStream::Kind::nullDevice, -1}, {}, {}},
             {});
    ::_exit(0);
  }
  std::string pids;
  for (int i = 0; i < 100 && pids.find('\n') == std::string::npos; ++i) {
    ::usleep(20'000);
    pids = readFile("pids.txt");
  }
  ::kill(runner, SIGTERM);
  int status = 0;
  ::waitpid(runner, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  ASSERT_NE(pids.find('\n'), std::string::npos);
  const std::size_t blank = pids.find(' ');
  EXPECT_TRUE(processGone(std::stoi(pids.substr(0, blank))));
  EXPECT_TRUE(processGone(std::stoi(pids.substr(blank + 1))));
}

INSTANTIATE_TEST_SUITE_P(
    ChildProcess, EndingBySignal,
    ::testing::Values(EndingCase{"plainChild", "sleep 100 & echo $$ $! > pids.txt; wait"},
                      EndingCase{"childIgnoringTermination",
                                 "trap '' TERM; sleep 100 & echo $$ $! > pids.txt; wait"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct LargePipeCase {
  const char* name;
  const char* script;  // prints `lines` numbered lines, one write each
  int lines;
};

class LargePipe : public ::testing::TestWithParam<LargePipeCase> {};

// A large pipe is read in chunks while the child runs: every byte arrives,
// in order, whether the output stays below a chunk, pauses, or is more
// than the pipe holds. And how the child ended is told.
TEST_P(LargePipe, DeliversEveryByteInOrder) {
  const LargePipeCase& c = GetParam();
  std::string expected;
  for (int i = 0; i < c.lines; ++i) expected += "line " + std::to_string(i) + "\n";
  std::string got;
  const std::optional<ExitStatus> end =
      runChild({"/bin/sh", {"sh", "-c", c.script}, {}, {ChildStream::Kind::pipe, -1, true}, {}, {}},
               {[&got](std::string_view bytes) { got += bytes; }, {}, {}, {}});
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->code, 1) << "the scripts end with status 1";
  EXPECT_EQ(got.size(), expected.size());
  EXPECT_TRUE(got == expected);
}

INSTANTIATE_TEST_SUITE_P(
    ChildProcess, LargePipe,
    ::testing::Values(
        LargePipeCase{"belowAChunk",
                      "i=0; while [ $i -lt 2000 ]; do echo \"line $i\"; i=$((i+1)); done; exit 1", 2000},
        LargePipeCase{"pausingHalfway", "echo 'line 0'; /bin/sleep 0.2; echo 'line 1'; exit 1", 2},
        LargePipeCase{"moreThanThePipeHolds",
                      "i=0; while [ $i -lt 120000 ]; do echo \"line $i\"; i=$((i+1)); done; exit 1", 120000}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The program ending by a signal leaves the run by an exception (from the
// screen's refresh); a child that ignores SIGTERM goes too.
TEST(ChildProcess, AnExceptionDuringTheRunTakesTheGroupAlong) {
  ScratchDirectory scratch;
  struct Ended {};
  const ChildListener listener{{},
                               {},
                               [] {
                                 if (readFile("pids.txt").find('\n') != std::string::npos) throw Ended{};
                               },
                               {}};
  EXPECT_THROW(runChild({"/bin/sh",
                         {"sh", "-c", "trap '' TERM; sleep 100 & echo $$ $! > pids.txt; wait"},
                         {},
                         {ChildStream::Kind::nullDevice, -1},
                         {},
                         {}},
                        listener),
               Ended);
  const std::string pids = readFile("pids.txt");
  const std::size_t blank = pids.find(' ');
  EXPECT_TRUE(processGone(std::stoi(pids.substr(0, blank))));
  EXPECT_TRUE(processGone(std::stoi(pids.substr(blank + 1))));
  EXPECT_EQ(runningChildGroup(), 0);
}

TEST(ChildProcess, ForgetsTheGroupWhenTheRunEnds) {
  ScratchDirectory scratch;
  const std::optional<ExitStatus> end = runChild({"/bin/sh", {"sh", "-c", "true"}, {}, {}, {}, {}}, {});
  ASSERT_TRUE(end.has_value() && !end->failed());
  EXPECT_EQ(runningChildGroup(), 0);
}

struct LimitCase {
  const char* name;
  const char* script;  // writes its pid to pid.txt first
  ChildLimits limits;
  bool cut;
  std::string output;  // what reached the listener
};

class Limits : public ::testing::TestWithParam<LimitCase> {};

// A child that prints for ever is cut at the output cap, one that hangs
// silently at the deadline; both are gone when the run returns, and only
// the bytes within the cap were passed on. A child within its limits
// gives all it printed.
TEST_P(Limits, CutTheRunShort) {
  const LimitCase& c = GetParam();
  ScratchDirectory scratch;
  std::string got;
  bool cut = false;
  const auto started = std::chrono::steady_clock::now();
  const std::optional<ExitStatus> end = runChild({.executable = "/bin/sh",
                                                  .arguments = {"sh", "-c", c.script},
                                                  .input = {ChildStream::Kind::nullDevice, -1},
                                                  .output = {ChildStream::Kind::pipe, -1},
                                                  .errors = {ChildStream::Kind::nullDevice, -1},
                                                  .limits = c.limits},
                                                 {.output = [&got](std::string_view bytes) { got += bytes; },
                                                  .errors = {},
                                                  .idle = {},
                                                  .limitReached = [&cut] { cut = true; }});
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(cut, c.cut);
  if (c.cut) {
    EXPECT_EQ(end->signal, SIGKILL);
    EXPECT_LE(got.size(), c.limits.outputCap);
    EXPECT_TRUE(processGone(std::stoi(readFile("pid.txt"))));
  } else {
    EXPECT_EQ(got, c.output);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ChildProcess, Limits,
    ::testing::Values(LimitCase{"printingForEverIsCutAtTheCap",
                                "echo $$ > pid.txt; while :; do echo endless; done",
                                {.outputCap = 1000, .deadline = std::chrono::seconds(30)},
                                true,
                                ""},
                      LimitCase{"hangingIsEndedAtTheDeadline",
                                "echo $$ > pid.txt; trap '' TERM INT; while :; do :; done",
                                {.outputCap = 1000, .deadline = std::chrono::milliseconds(300)},
                                true,
                                ""},
                      LimitCase{"withinTheLimitsAllArrives",
                                "echo $$ > pid.txt; echo 'a b'",
                                {.outputCap = 5, .deadline = std::chrono::seconds(5)},
                                false,
                                "a b\n"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ChildProcess, AProgramThatCannotStartGivesNothing) {
  ScratchDirectory scratch;
  EXPECT_FALSE(runChild({.executable = "./nothing",
                         .arguments = {"./nothing"},
                         .input = {},
                         .output = {ChildStream::Kind::pipe, -1},
                         .errors = {},
                         .limits = {.outputCap = 1000, .deadline = std::chrono::seconds(5)}},
                        {})
                   .has_value());
}

}  // namespace
}  // namespace quorvist
