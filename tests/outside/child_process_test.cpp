#include "outside/child_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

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

// True once the child has been waited for: a zombie still counts.
bool reaped(pid_t pid) {
  for (int i = 0; i < 40 && ::kill(pid, 0) == 0; ++i) ::usleep(50'000);
  return ::kill(pid, 0) != 0;
}

// A child whose memory takes the system a while to take apart is seen
// leaving before its pipes close: all it wrote still arrives, how it ended
// is told, and it is waited for, never left a zombie.
TEST(ChildProcess, AChildSeenLeavingGivesAllItWroteAndIsWaitedFor) {
  constexpr const char* kPerl = "/usr/bin/perl";
  if (::access(kPerl, X_OK) != 0) GTEST_SKIP() << "needs " << kPerl;
  ScratchDirectory scratch;
  std::string expected;
  for (int i = 0; i < 20000; ++i) expected += "line " + std::to_string(i) + "\n";
  std::string got;
  const std::optional<ExitStatus> end =
      runChild({kPerl,
                {"perl", "-e",
                 "use POSIX; open(my $f, '>', 'pid.txt') or die; print $f $$; close $f; $| = 1;"
                 "print \"line $_\\n\" for 0 .. 19999; my $memory = 'a' x 100_000_000; POSIX::_exit(3)"},
                {},
                {ChildStream::Kind::pipe, -1, true},
                {},
                {}},
               {[&got](std::string_view bytes) { got += bytes; }, {}, {}, {}});
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->code, 3);
  EXPECT_EQ(end->signal, 0);
  EXPECT_TRUE(got == expected) << got.size() << " of " << expected.size() << " bytes";
  EXPECT_TRUE(reaped(std::stoi(readFile("pid.txt"))));
}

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
  EXPECT_FALSE(end->endedByProgram);
  EXPECT_FALSE(end->endedForTerminal);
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
  EXPECT_EQ(end->endedByProgram, c.cut);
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

// What a run leaves behind and that ignores SIGTERM is killed after the
// grace time: nothing the program started outlives it.
TEST(ChildProcess, WhatARunLeavesBehindIsKilledAfterTheGrace) {
  ScratchDirectory scratch;
  const std::optional<ExitStatus> end = runChild(
      {"/bin/sh",
       {"sh", "-c", "trap '' TERM; sleep 100 </dev/null >/dev/null 2>&1 & echo $! > pid.txt; exit 0"},
       {},
       {ChildStream::Kind::nullDevice, -1},
       {},
       {}},
      {});
  ASSERT_TRUE(end.has_value());
  EXPECT_TRUE(processGone(std::stoi(readFile("pid.txt"))));
}

// A child that Ctrl-C asked to end counts as ended by the program even when
// it exits with status 0 on SIGTERM (as MAME does), so that nothing takes
// what it gave as a whole run.
TEST(ChildProcess, ARunEndedByCtrlCIsEndedByTheProgramWhateverItsStatus) {
  ScratchDirectory scratch;
  bool interrupted = false;
  const ChildListener listener{{},
                               {},
                               [&interrupted] {
                                 if (!interrupted && readFile("pid.txt").find('\n') != std::string::npos) {
                                   interrupted = true;
                                   ::raise(SIGINT);
                                 }
                               },
                               {}};
  const std::optional<ExitStatus> end =
      runChild({"/bin/sh",
                {"sh", "-c", "trap 'exit 0' TERM; echo $$ > pid.txt; while :; do sleep 0.05; done"},
                {ChildStream::Kind::nullDevice, -1},
                {ChildStream::Kind::nullDevice, -1},
                {},
                {}},
               listener);
  ASSERT_TRUE(end.has_value());
  EXPECT_FALSE(end->failed());
  EXPECT_TRUE(end->endedByProgram);
}

class StopForTerminal : public ::testing::TestWithParam<int> {};

// A child that may not have the terminal (its input is not the terminal)
// and stops for it, as a listing writing to /dev/tty under `stty tostop`
// does, is ended with a line saying so: the run never waits for ever.
TEST_P(StopForTerminal, EndsTheChildWithAClearLine) {
  ScratchDirectory scratch;
  std::string output;
  std::string errors;
  const std::string script = "kill -" + std::string(sigabbrev_np(GetParam())) + " $$; echo resumed";
  const std::optional<ExitStatus> end =
      runChild({.executable = "/bin/sh",
                .arguments = {"sh", "-c", script},
                .input = {ChildStream::Kind::nullDevice, -1},
                .output = {ChildStream::Kind::pipe, -1},
                .errors = {ChildStream::Kind::pipe, -1},
                .limits = {.outputCap = 0, .deadline = std::chrono::seconds(20)}},
               {.output = [&output](std::string_view bytes) { output += bytes; },
                .errors = [&errors](std::string_view bytes) { errors += bytes; },
                .idle = {},
                .limitReached = {}});
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->signal, SIGKILL);
  EXPECT_TRUE(end->endedByProgram);
  EXPECT_TRUE(end->endedForTerminal);
  EXPECT_EQ(output, "");
  EXPECT_NE(errors.find("stopped to use the terminal"), std::string::npos) << errors;
}

INSTANTIATE_TEST_SUITE_P(ChildProcess, StopForTerminal, ::testing::Values(SIGTTOU, SIGTTIN),
                         [](const auto& testCase) { return std::string(sigabbrev_np(testCase.param)); });

struct JobStopCase {
  const char* name;
  const char* script;    // writes its pid to pid.txt, is stopped, then waits for the file "go"
  bool stopFromOutside;  // the program gets SIGTSTP (Ctrl-Z while it holds the terminal)
};

class JobStop : public ::testing::TestWithParam<JobStopCase> {};

// The status of the process once waitpid tells of it (a stop too), within
// 10 s; nothing after that.
std::optional<int> statusWithin(pid_t pid) {
  for (int i = 0; i < 500; ++i) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG | WUNTRACED) == pid) return status;
    ::usleep(20'000);
  }
  return std::nullopt;
}

char stateOf(pid_t pid) {
  const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t end = stat.rfind(") ");
  return end == std::string::npos ? '?' : stat[end + 2];
}

// A child stopped as a job is (by itself, or by Ctrl-Z passed on by the
// program) stops the program with it, and stays stopped until the program
// is continued; then both go on to the end.
TEST_P(JobStop, StopsTheProgramWithTheChildAndContinuesBothTogether) {
  const JobStopCase& c = GetParam();
  ScratchDirectory scratch;
  const pid_t runner = ::fork();
  ASSERT_GE(runner, 0);
  if (runner == 0) {
    // A group of its own under this process: not orphaned, so it may stop.
    ::setpgid(0, 0);
    ::signal(SIGTSTP, SIG_DFL);
    const std::optional<ExitStatus> end =
        runChild({"/bin/sh", {"sh", "-c", c.script}, {ChildStream::Kind::nullDevice, -1}, {}, {}, {}}, {});
    ::_exit(end && !end->failed() ? 0 : 1);
  }
  std::string pid;
  for (int i = 0; i < 250 && pid.find('\n') == std::string::npos; ++i) {
    ::usleep(20'000);
    pid = readFile("pid.txt");
  }
  ASSERT_NE(pid.find('\n'), std::string::npos);
  const pid_t child = std::stoi(pid);
  if (c.stopFromOutside) ::kill(runner, SIGTSTP);
  const std::optional<int> stopped = statusWithin(runner);
  ASSERT_TRUE(stopped && WIFSTOPPED(*stopped)) << "the program went on while the child stood stopped";
  ::usleep(200'000);
  EXPECT_EQ(stateOf(child), 'T') << "the child was continued while the program stood stopped";
  std::ofstream("go").put('\n');
  ::kill(runner, SIGCONT);
  const std::optional<int> ended = statusWithin(runner);
  if (!ended || !WIFEXITED(*ended)) {
    ::kill(-child, SIGKILL);
    ::kill(runner, SIGKILL);
    ::waitpid(runner, nullptr, 0);
  }
  ASSERT_TRUE(ended && WIFEXITED(*ended)) << "the child was not continued with the program";
  EXPECT_EQ(WEXITSTATUS(*ended), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ChildProcess, JobStop,
    ::testing::Values(JobStopCase{"childStoppedBySigstop",
                                  "echo $$ > pid.txt; kill -STOP $$; while [ ! -e go ]; do sleep 0.05; done",
                                  false},
                      JobStopCase{"ctrlZReachingTheProgram",
                                  "echo $$ > pid.txt; while [ ! -e go ]; do sleep 0.05; done", true}),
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

struct BackgroundCase {
  const char* name;
  const char* script;  // writes its pid to pid.txt first
  bool cut;
  ExitStatus ended;
  std::string output;
  std::string errors;
};

class Background : public ::testing::TestWithParam<BackgroundCase> {};

// A child asked beside the foreground gives all it wrote on each stream
// and how it ended; one that hangs, whatever signals it ignores, is killed
// with its group at its deadline, keeping what it wrote until then.
TEST_P(Background, AnswersOrIsCutAtItsDeadline) {
  const BackgroundCase& c = GetParam();
  ScratchDirectory scratch;
  const auto started = std::chrono::steady_clock::now();
  BackgroundChild child({.executable = "/bin/sh",
                         .arguments = {"sh", "-c", c.script},
                         .input = {},
                         .output = {},
                         .errors = {},
                         .limits = {}});
  ASSERT_TRUE(child.started());
  const std::optional<BackgroundAnswer> answer = child.finish(std::chrono::milliseconds(400));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->cut, c.cut);
  EXPECT_EQ(answer->ended.code, c.ended.code);
  EXPECT_EQ(answer->ended.signal, c.ended.signal);
  EXPECT_EQ(answer->output, c.output);
  EXPECT_EQ(answer->errors, c.errors);
  EXPECT_TRUE(processGone(std::stoi(readFile("pid.txt"))));
}

INSTANTIATE_TEST_SUITE_P(
    ChildProcess, Background,
    ::testing::Values(BackgroundCase{"answers",
                                     "echo $$ > pid.txt; printf 'MAME v0.251\\r\\n'; echo oops >&2; exit 2",
                                     false,
                                     {.code = 2, .signal = 0},
                                     "MAME v0.251\r\n",
                                     "oops\n"},
                      BackgroundCase{
                          "readsNothing", "echo $$ > pid.txt; cat; echo read", false, {}, "read\n", ""},
                      BackgroundCase{"hangs",
                                     "echo $$ > pid.txt; echo partial; trap '' TERM INT; while :; do :; done",
                                     true,
                                     {.code = 0, .signal = SIGKILL},
                                     "partial\n",
                                     ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ChildProcess, ABackgroundProgramThatCannotStartGivesNothing) {
  ScratchDirectory scratch;
  BackgroundChild child({.executable = "./nothing",
                         .arguments = {"./nothing"},
                         .input = {},
                         .output = {},
                         .errors = {},
                         .limits = {}});
  EXPECT_FALSE(child.started());
  EXPECT_FALSE(child.finish(std::chrono::seconds(1)).has_value());
}

// A streaming child's output as it reads it, a bounded amount at a time:
// every byte in order, then its end.
struct BackgroundRead {
  std::string output;
  std::size_t largestPiece = 0;
  std::optional<ExitStatus> end;
};

BackgroundRead readToTheEnd(StreamingChild& child, std::size_t most) {
  BackgroundRead read;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!(read.end = child.ended()) && std::chrono::steady_clock::now() < giveUp) {
    std::size_t taken = 0;
    child.readAvailable(
        [&](std::string_view bytes) {
          read.output += bytes;
          taken += bytes.size();
        },
        most);
    read.largestPiece = std::max(read.largestPiece, taken);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return read;
}

ChildProgram shellProgram(const char* script) {
  return {.executable = "/bin/sh",
          .arguments = {"sh", "-c", script},
          .input = {},
          .output = {},
          .errors = {},
          .limits = {}};
}

// Runs at the lowest priorities, without the terminal, in a group of its
// own; its output arrives whole and in order, never more than asked for in
// one read, and its end is known.
TEST(StreamingChildTest, RunsLowWithoutTheTerminalAndDeliversAllItPrints) {
  ScratchDirectory scratch;
  const auto child = StreamingChild::start(
      shellProgram("sleep 0.2; echo $(cut -d' ' -f19 /proc/$$/stat) $(cut -d' ' -f5 /proc/$$/stat) $$; "
                   "readlink /proc/$$/fd/0; readlink /proc/$$/fd/2; seq 1 20000; exit 3"));
  ASSERT_TRUE(child);
  const BackgroundRead read = readToTheEnd(*child, 4096);
  ASSERT_TRUE(read.end);
  EXPECT_EQ(read.end->code, 3);
  EXPECT_LE(read.largestPiece, 4096u);
  const std::size_t firstLine = read.output.find('\n');
  ASSERT_NE(firstLine, std::string::npos);
  int nice = 0, group = 0, pid = 0;
  ASSERT_EQ(std::sscanf(read.output.c_str(), "%d %d %d", &nice, &group, &pid), 3) << read.output;
  EXPECT_EQ(nice, 19);
  EXPECT_EQ(group, pid);
  std::string expected = "/dev/null\n/dev/null\n";
  for (int i = 1; i <= 20000; ++i) expected += std::to_string(i) + "\n";
  EXPECT_EQ(read.output.substr(firstLine + 1), expected);
}

// Reading never waits for a child that prints nothing; stop() ends one
// that ignores SIGTERM with SIGKILL after its grace, the rest of its group
// with it.
TEST(StreamingChildTest, NeverWaitsAndStopEndsEvenAChildThatIgnoresSigterm) {
  ScratchDirectory scratch;
  auto child = StreamingChild::start(
      shellProgram("trap '' TERM; sleep 60 & echo $! > pids.txt; echo $$ >> pids.txt; wait"));
  ASSERT_TRUE(child);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const auto before = std::chrono::steady_clock::now();
  EXPECT_TRUE(child->readAvailable({}, 1 << 16));
  EXPECT_FALSE(child->ended());
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(50));
  const std::string pids = readFile("pids.txt");
  const auto lineEnd = pids.find('\n');
  ASSERT_NE(lineEnd, std::string::npos) << pids;
  constexpr int kIdleClass = 3 << 13;
  EXPECT_EQ(::syscall(SYS_ioprio_get, 1, std::stoi(pids.substr(lineEnd + 1))), kIdleClass);
  child->stop(std::chrono::milliseconds(200));
  EXPECT_TRUE(processGone(std::stoi(pids.substr(0, lineEnd))));
  EXPECT_TRUE(processGone(std::stoi(pids.substr(lineEnd + 1))));
  EXPECT_EQ(child->ended()->signal, SIGKILL);
}

struct AwaitCase {
  const char* name;
  const char* script;
  bool woken;    // the wake descriptor is readable
  bool printed;  // output waits once the wait has ended
};

class StreamingChildAwait : public ::testing::TestWithParam<AwaitCase> {};

// A long wait for a chunk larger than the pipe holds ends early: when the
// wake descriptor is readable, when the pipe is closed, or when half the
// pipe is full; what was printed is there to read after it.
TEST_P(StreamingChildAwait, EndsBeforeItsTime) {
  ScratchDirectory scratch;
  auto child = StreamingChild::start(shellProgram(GetParam().script));
  ASSERT_TRUE(child);
  const int wake = ::eventfd(GetParam().woken ? 1 : 0, EFD_CLOEXEC);
  ASSERT_GE(wake, 0);
  const auto before = std::chrono::steady_clock::now();
  child->awaitOutput(std::chrono::seconds(60), wake, std::size_t{64} << 20);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(30));
  std::size_t read = 0;
  child->readAvailable([&read](std::string_view bytes) { read += bytes.size(); }, std::size_t{1} << 24);
  EXPECT_EQ(read > 0, GetParam().printed);
  ::close(wake);
}

INSTANTIATE_TEST_SUITE_P(
    StreamingChild, StreamingChildAwait,
    ::testing::Values(AwaitCase{"woken", "exec sleep 60", true, false},
                      AwaitCase{"pipeClosed", "echo all", false, true},
                      AwaitCase{"halfThePipeFull", "head -c 2000000 /dev/zero; exec sleep 60", false, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The object's end ends the child: nothing is left running.
TEST(StreamingChildTest, ItsEndEndsTheChild) {
  ScratchDirectory scratch;
  auto child = StreamingChild::start(shellProgram("echo $$ > pid.txt; exec sleep 60"));
  ASSERT_TRUE(child);
  for (int i = 0; i < 100 && readFile("pid.txt").empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const pid_t pid = std::stoi(readFile("pid.txt"));
  child.reset();
  EXPECT_TRUE(processGone(pid));
}

TEST(StreamingChildTest, AProgramThatCannotStartGivesNone) {
  ScratchDirectory scratch;
  EXPECT_EQ(StreamingChild::start({.executable = "./nothing",
                                   .arguments = {"./nothing"},
                                   .input = {},
                                   .output = {},
                                   .errors = {},
                                   .limits = {}}),
            nullptr);
}

}  // namespace
}  // namespace quorvist
