/*
 * Checks that the scripted console hands out keys and idle polls in the order they were pushed,
 * snapshots its screen as a key is taken, and counts the effects asked of it. Script steps have to
 * be pushed before the polls that take them. Text shows up in a key's snapshot if it was printed
 * before that key's poll.
 */
#include "console/headless_console.h"

#include <gtest/gtest.h>

#include "console/keys.h"

namespace quorvist {
namespace {

TEST(HeadlessConsole, KeysThenIdlePollsThenTheScriptEnds) {
  HeadlessConsole console;
  // The limit applies once the script has run out: the two scripted idle polls do not use it up,
  // so three more polls come back empty and the fourth throws.
  console.setIdleLimit(3);
  console.pushKeys({"a"});
  console.pushIdlePolls(2);
  console.pushKeys({keys::extended(keys::kDown)});
  EXPECT_EQ(console.pollKey(), "a");
  EXPECT_EQ(console.pollKey(), "");
  EXPECT_EQ(console.pollKey(), "");
  std::string down = console.pollKey();
  EXPECT_EQ(down.size(), 2U);
  EXPECT_EQ(keys::firstCode(down), 0);
  EXPECT_EQ(keys::scanCode(down), 80);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(console.pollKey(), "");
  EXPECT_THROW(console.pollKey(), ScriptEnded);
  // Idle polls do not count as keys taken.
  EXPECT_EQ(console.keysTaken(), 2);
}

TEST(HeadlessConsole, RecordsTheScreenAsEachKeyIsTaken) {
  HeadlessConsole console;
  console.pushKeys({"1", "2"});
  console.screen().printAt(1, 1, "before the first key");
  console.pollKey();
  console.screen().printAt(2, 1, "before the second");
  console.pollKey();
  ASSERT_EQ(console.screensAtKeys().size(), 2U);
  EXPECT_EQ(console.screensAtKeys()[0].find("before the second"), std::string::npos);
  EXPECT_NE(console.screensAtKeys()[1].find("before the second"), std::string::npos);
}

TEST(HeadlessConsole, CountsEffectsAndKeepsTheClockFixed) {
  HeadlessConsole console;
  console.setClock(ClockReading{2001, 2, 3, 4, 5, 6, 0});
  console.beep();
  console.pause(std::chrono::microseconds(500));
  console.handOverTerminal();
  console.takeBackTerminal();
  EXPECT_EQ(console.beeps(), 1);
  EXPECT_EQ(console.pauses(), 1);
  EXPECT_EQ(console.handOvers(), 1);
  EXPECT_EQ(console.takeBacks(), 1);
  EXPECT_EQ(timeText(console.now()), "04:05:06");
  EXPECT_EQ(timeText(console.now()), "04:05:06");
}

}  // namespace
}  // namespace quorvist
