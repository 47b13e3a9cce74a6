/*
 * Raises real signals in the test process and checks which are recorded, which go to a child and
 * which handlers stand before, during and after. The handlers and the pending signal belong to the
 * whole process, so the fixture saves the three ending signals' actions before each case and
 * clears everything after it.
 */
#include "console/ending_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <array>

namespace quorvist {
namespace {

// Each case starts with SIGINT, SIGTERM and SIGHUP at `before` and puts
// them back as the test process had them.
class EndingSignalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], nullptr, &saved_[i]);
  }
  void TearDown() override {
    releaseEndingSignals();
    clearPendingEndingSignal();
    setTerminalHandedOver(false);
    // Comes after the release, so that the saved actions have the last word over whatever handlers
    // the release put back.
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &saved_[i], nullptr);
  }
  static void setHandler(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
  static void (*handlerOf(int signal))(int) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    return action.sa_handler;
  }

  static constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};
  std::array<struct sigaction, 3> saved_{};
};

// Never raised here; only its address matters, to tell whether the caller's handler is installed.
extern "C" void callerHandler(int) {}

TEST_F(EndingSignalsTest, EndingSignalIsRecordedUntilCleared) {
  for (const int signal : kSignals) {
    catchEndingSignals(nullptr);
    // raise returns only after the handler has run, so the result can be checked at once.
    raise(signal);
    EXPECT_EQ(pendingEndingSignal(), signal);
    clearPendingEndingSignal();
    EXPECT_EQ(pendingEndingSignal(), 0);
    releaseEndingSignals();
  }
}

TEST_F(EndingSignalsTest, CtrlCWhileAnOutsideProgramHasTheTerminalIsForIt) {
  catchEndingSignals(nullptr);
  setTerminalHandedOver(true);
  raise(SIGINT);
  EXPECT_EQ(pendingEndingSignal(), 0);
  // The handed-over terminal holds back only SIGINT; a hang-up must still end the program.
  raise(SIGHUP);
  EXPECT_EQ(pendingEndingSignal(), SIGHUP);
}

TEST_F(EndingSignalsTest, IgnoredSignalStaysIgnoredAndReleaseGivesBackTheHandler) {
  setHandler(SIGHUP, SIG_IGN);
  setHandler(SIGTERM, callerHandler);
  catchEndingSignals(nullptr);
  EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
  EXPECT_NE(handlerOf(SIGTERM), callerHandler);
  releaseEndingSignals();
  EXPECT_EQ(handlerOf(SIGTERM), callerHandler);
}

TEST_F(EndingSignalsTest, CtrlCWhileAChildRunsAsksItToEndAndIsNotRecorded) {
  catchEndingSignals(nullptr);
  const auto terminalOutputBefore = handlerOf(SIGTTOU);
  {
    // The inner block sets the child's lifetime: its destructor has to put the handlers back
    // before the checks that follow the block.
    ChildSignals child;
    EXPECT_FALSE(child.interruptRequested());
    raise(SIGINT);
    EXPECT_TRUE(child.interruptRequested());
    EXPECT_EQ(pendingEndingSignal(), 0);
    EXPECT_EQ(handlerOf(SIGTTOU), SIG_IGN);
    EXPECT_EQ(handlerOf(SIGQUIT), SIG_IGN);
  }
  EXPECT_EQ(handlerOf(SIGTTOU), terminalOutputBefore);
  // With the child gone, the same signal is recorded again, which shows that the handler from
  // catchEndingSignals is back in place.
  raise(SIGINT);
  EXPECT_EQ(pendingEndingSignal(), SIGINT);
  EXPECT_EQ(runningChildGroup(), 0);
}

extern "C" void frontEndStop(int) {}

// While a child runs, Ctrl-Z is the job's (the front end's own stop handler
// is put aside, and back after); a program started with SIGTSTP ignored
// keeps it ignored, so that it is never stopped where nothing continues it.
TEST_F(EndingSignalsTest, CtrlZWhileAChildRunsIsTheJobsAndAnIgnoredOneStaysIgnored) {
  // SIGTSTP is not among the fixture's signals, so this case saves it and puts it back itself.
  struct sigaction saved {};
  sigaction(SIGTSTP, nullptr, &saved);
  for (void (*before)(int) : {frontEndStop, SIG_IGN}) {
    setHandler(SIGTSTP, before);
    {
      ChildSignals child;
      if (before == SIG_IGN) {
        EXPECT_EQ(handlerOf(SIGTSTP), SIG_IGN);
      } else {
        // Neither the front end's handler nor the default action may stand here, so ChildSignals
        // must have installed one of its own.
        EXPECT_NE(handlerOf(SIGTSTP), before);
        EXPECT_NE(handlerOf(SIGTSTP), SIG_DFL);
      }
    }
    EXPECT_EQ(handlerOf(SIGTSTP), before);
  }
  sigaction(SIGTSTP, &saved, nullptr);
}

}  // namespace
}  // namespace quorvist
