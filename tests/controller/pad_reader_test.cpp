/*
 * Feeds PadReader presses and releases at invented times and collects what next gives, so its
 * timing is checked without waiting. The reader gets the time from its caller, and next gives out
 * the keys of presses, the repeats of held moves and the Esc of a long Select and Start hold, one
 * per call until none is due.
 */
#include "controller/pad_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"

namespace quorvist {
namespace {

using Clock = PadReader::Clock;
using std::chrono::milliseconds;

const std::string kEnter(1, keys::kEnter);
const std::string kEsc(1, keys::kEsc);
const std::string kDown = keys::extended(keys::kDown);

// Every key the reader gives between `from` and `to`, asked every 10 ms.
std::vector<std::string> keysOver(PadReader& reader, Clock::time_point from, Clock::time_point to) {
  std::vector<std::string> keys;
  // Both ends are asked, so a key due exactly at the last time is still collected.
  for (Clock::time_point t = from; t <= to; t += milliseconds(10)) {
    for (std::string key = reader.next(t); !key.empty(); key = reader.next(t)) keys.push_back(key);
  }
  return keys;
}

const Clock::time_point kStart{};

TEST(PadReaderTest, EachInputGivesItsKeyOnceWhenPressedAndNothingWhenReleased) {
  struct Case {
    PadInput input;
    std::string key;
  };
  for (const Case& c :
       {Case{PadInput::up, keys::extended(keys::kUp)}, Case{PadInput::down, kDown},
        Case{PadInput::pageUp, keys::extended(keys::kPgUp)},
        Case{PadInput::pageDown, keys::extended(keys::kPgDn)}, Case{PadInput::accept, kEnter},
        Case{PadInput::back, keys::extended(keys::kBack)}, Case{PadInput::random, keys::extended(keys::kF8)},
        Case{PadInput::start, kEnter}, Case{PadInput::select, ""}}) {
    PadReader reader;
    reader.press(c.input, kStart);
    reader.press(c.input, kStart + milliseconds(5));  // a second press of a held input is no press
    const std::vector<std::string> expected = c.key.empty() ? std::vector<std::string>{} : std::vector{c.key};
    // 300 ms end before the first repeat at 400, so a held move also counts once here.
    EXPECT_EQ(keysOver(reader, kStart, kStart + milliseconds(300)), expected) << padMapping(c.input).control;
    reader.release(c.input);
    EXPECT_TRUE(keysOver(reader, kStart + milliseconds(300), kStart + milliseconds(900)).empty());
  }
}

TEST(PadReaderTest, AHeldMoveRepeatsAfterADelayAndAButtonDoesNot) {
  PadReader reader;
  reader.press(PadInput::down, kStart);
  reader.press(PadInput::accept, kStart);
  // The two keys come in the order of their presses, and at 390 ms the repeat is not yet due.
  EXPECT_EQ(keysOver(reader, kStart, kStart + milliseconds(390)), (std::vector{kDown, kEnter}));
  // 400 ms on, then every 80 ms: 400, 480, 560.
  EXPECT_EQ(keysOver(reader, kStart + milliseconds(400), kStart + milliseconds(630)),
            (std::vector{kDown, kDown, kDown}));
  // The next repeat would be due at 640 ms, the first time asked below, so only the release keeps
  // it away.
  reader.release(PadInput::down);
  EXPECT_TRUE(keysOver(reader, kStart + milliseconds(640), kStart + milliseconds(2000)).empty());
}

TEST(PadReaderTest, SelectAndStartHeldTwoSecondsGiveEscOnceAndStartGivesNoEnter) {
  PadReader reader;
  reader.press(PadInput::select, kStart);
  // The hold counts from the later of the two presses: 500 and 2000 ms make 2500.
  reader.press(PadInput::start, kStart + milliseconds(500));
  EXPECT_TRUE(keysOver(reader, kStart, kStart + milliseconds(2490)).empty()) << "held 1.99 s: nothing yet";
  EXPECT_EQ(keysOver(reader, kStart + milliseconds(2500), kStart + milliseconds(6000)), (std::vector{kEsc}));
  // Let go and held again: a second Esc.
  reader.release(PadInput::start);
  // Select was held all along, so pressing Start anew is enough to begin a new hold. It is full at
  // 9000 ms, the last time asked.
  reader.press(PadInput::start, kStart + milliseconds(7000));
  EXPECT_EQ(keysOver(reader, kStart + milliseconds(7000), kStart + milliseconds(9000)), (std::vector{kEsc}));
}

TEST(PadReaderTest, LettingGoBeforeTwoSecondsQuitsNothing) {
  PadReader reader;
  reader.press(PadInput::select, kStart);
  reader.press(PadInput::start, kStart);
  EXPECT_TRUE(keysOver(reader, kStart, kStart + milliseconds(1900)).empty());
  reader.release(PadInput::select);
  // Asking on to 5000 ms shows that the hold does not run on with Start alone, and that Start
  // gives no late Enter.
  EXPECT_TRUE(keysOver(reader, kStart + milliseconds(1900), kStart + milliseconds(5000)).empty());
}

TEST(PadReaderTest, ForgettingDropsQueuedKeysAndHeldInputs) {
  PadReader reader;
  reader.press(PadInput::accept, kStart);
  reader.press(PadInput::down, kStart);
  reader.press(PadInput::select, kStart);
  reader.press(PadInput::start, kStart);
  // At this point Enter and Down are waiting, Down is held and the quit hold has begun. The three
  // seconds asked below would show the queued keys at once, repeats from 400 ms and Esc at 2000.
  reader.forget();
  EXPECT_TRUE(keysOver(reader, kStart, kStart + milliseconds(3000)).empty());
}

}  // namespace
}  // namespace quorvist
