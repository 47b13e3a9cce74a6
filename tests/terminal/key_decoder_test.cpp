/*
 * Feeds terminal reads to a KeyDecoder and checks the DOS key text that comes out. The main
 * difficulty is Esc, which may be a key or the start of a chord or sequence, so add() can return
 * an empty string while the decoder holds bytes back. The tests then use pending(), wait() and
 * expire() to settle what is held, on a clock that moves only when a test calls pass(). The last
 * two tests sweep the key codes and the sequence table.
 */
#include "terminal/key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "console/keys.h"

namespace quorvist {
namespace {

using std::chrono::milliseconds;
using Kind = TerminalInput::Kind;

constexpr milliseconds kSequenceWait{25};

// A decoder on a clock of its own: reads arrive at the time the test sets.
class KeyDecoderTest : public ::testing::Test {
 protected:
  // Reads the characters of `bytes` one after another at the current time;
  // the keys they give, in order.
  std::vector<std::string> type(const std::string& bytes) {
    std::vector<std::string> keys;
    for (const char c : bytes) {
      // The cast keeps bytes above 127 from turning negative where char is signed. An empty result
      // means that the byte gave no key, either because it is held or because it was swallowed.
      std::string key = decoder.add({Kind::character, static_cast<unsigned char>(c)}, now);
      if (!key.empty()) keys.push_back(key);
    }
    return keys;
  }
  void pass(milliseconds time) { now += time; }

  KeyDecoder decoder{kSequenceWait};
  KeyDecoder::Clock::time_point now{milliseconds{1'000'000}};
};

using Keys = std::vector<std::string>;

// A lone Esc is due at once, with a wait of 0 rather than kSequenceWait, and expire() hands it out
// a single time. Calling expire() as late as 500 ms afterwards still gives the key.
TEST_F(KeyDecoderTest, LoneEscIsTheEscKeyOnceNothingFollowsAtOnce) {
  EXPECT_EQ(type("\x1b"), Keys{});
  EXPECT_TRUE(decoder.pending());
  EXPECT_EQ(decoder.wait(now), milliseconds{0});
  EXPECT_EQ(decoder.expire(now), "\x1b");
  EXPECT_FALSE(decoder.pending());
  EXPECT_EQ(decoder.expire(now), "");  // given once
  EXPECT_EQ(type("\x1b"), Keys{});
  pass(milliseconds{500});
  EXPECT_EQ(decoder.expire(now), "\x1b");
}

TEST_F(KeyDecoderTest, EscWithMoreBehindItIsNoKey) {
  struct Case {
    const char* what;
    std::string typed;
  };
  const Case cases[] = {
      {"Alt chord", "\x1bx"},
      {"Esc Esc", "\x1b\x1b"},
      {"unknown CSI sequence", "\x1b[1;5X"},
      {"CSI with intermediate bytes", "\x1b[?25 q"},
      {"unknown SS3 sequence", "\x1bOx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new decoder for each case, so that a sequence left unfinished by one cannot swallow the
    // input of the next.
    decoder = KeyDecoder{kSequenceWait};
    EXPECT_EQ(type(c.typed), Keys{});
    EXPECT_FALSE(decoder.pending());
    // What comes after the sequence is typing again.
    EXPECT_EQ(type("a"), Keys{"a"});
  }
}

// The first KEY_UP is swallowed as the second half of an Alt chord; the same code read again is an
// ordinary arrow key.
TEST_F(KeyDecoderTest, KeyCodeAfterEscEndsTheChord) {
  type("\x1b");
  EXPECT_EQ(decoder.add({Kind::keyCode, KEY_UP}, now), "");
  EXPECT_FALSE(decoder.pending());
  EXPECT_EQ(decoder.add({Kind::keyCode, KEY_UP}, now), keys::extended(keys::kUp));
}

TEST_F(KeyDecoderTest, SequenceSplitOverReadsIsWaitedForByteByByte) {
  EXPECT_EQ(type("\x1b[1"), Keys{});
  EXPECT_EQ(decoder.wait(now), kSequenceWait);
  pass(milliseconds{20});
  EXPECT_EQ(decoder.wait(now), milliseconds{5});
  EXPECT_EQ(decoder.expire(now), "");  // not due yet
  EXPECT_EQ(type("5"), Keys{});
  // The sequence began at 0 ms and '5' came at 20 ms, which moves the deadline from 25 to 45 ms.
  // At 40 ms it is therefore still open, and '~' completes it, leaving 'a' as typing.
  pass(milliseconds{20});  // each byte restarts the wait
  EXPECT_TRUE(decoder.pending());
  EXPECT_EQ(type("~a"), Keys{"a"});
}

TEST_F(KeyDecoderTest, SequenceCutShortIsDroppedAndTheRestIsTyping) {
  EXPECT_EQ(type("\x1b[1"), Keys{});
  // The deadline itself counts as due: after exactly 25 ms the begun sequence is dropped without
  // giving a key, so the late "5~" is read as two typed characters.
  pass(kSequenceWait);
  EXPECT_EQ(decoder.expire(now), "");
  EXPECT_FALSE(decoder.pending());
  EXPECT_EQ(type("5~"), (Keys{"5", "~"}));
}

TEST_F(KeyDecoderTest, ResetDropsWhatWasBegun) {
  type("\x1b");
  decoder.reset();
  EXPECT_FALSE(decoder.pending());
  EXPECT_EQ(decoder.expire(now), "");
}

TEST_F(KeyDecoderTest, SingleReadsGiveDosKeys) {
  struct Case {
    const char* what;
    TerminalInput input;
    std::string key;
  };
  // Both backspace bytes, 8 and 127, give "\b", and a line feed gives the same "\r" as return.
  // Characters beyond ASCII become their CP437 byte, so e acute is 0x82; those without one give no
  // key.
  const Case cases[] = {
      {"letter", {Kind::character, 'a'}, "a"},
      {"return", {Kind::character, '\r'}, "\r"},
      {"line feed", {Kind::character, '\n'}, "\r"},
      {"delete byte", {Kind::character, 127}, "\b"},
      {"backspace byte", {Kind::character, 8}, "\b"},
      {"tab", {Kind::character, '\t'}, "\t"},
      {"Ctrl-C", {Kind::character, 3}, "\x03"},
      {"Ctrl-@", {Kind::character, 0}, keys::extended(keys::kCtrlAt)},
      {"e acute", {Kind::character, U'\u00E9'}, "\x82"},
      {"box corner", {Kind::character, U'\u2554'}, "\xC9"},
      {"euro: not in CP437", {Kind::character, U'\u20AC'}, ""},
      {"C1 control", {Kind::character, 0x85}, ""},
      {"F1", {Kind::keyCode, KEY_F(1)}, keys::extended(keys::kF1)},
      {"F11", {Kind::keyCode, KEY_F(11)}, keys::extended(keys::kF11)},
      {"F12", {Kind::keyCode, KEY_F(12)}, keys::extended(keys::kF12)},
      {"keypad home", {Kind::keyCode, KEY_A1}, keys::extended(keys::kHome)},
      {"page down", {Kind::keyCode, KEY_NPAGE}, keys::extended(keys::kPgDn)},
      {"insert", {Kind::keyCode, KEY_IC}, keys::extended(keys::kInsert)},
      {"shift tab", {Kind::keyCode, KEY_BTAB}, keys::extended(keys::kShiftTab)},
      {"keypad enter", {Kind::keyCode, KEY_ENTER}, "\r"},
      {"backspace key", {Kind::keyCode, KEY_BACKSPACE}, "\b"},
      {"mouse: no key", {Kind::keyCode, KEY_MOUSE}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decoder.add(c.input, now), c.key) << c.what;
    // One decoder serves the whole table, so nothing may stay held that would change how the next
    // case is read.
    EXPECT_FALSE(decoder.pending()) << c.what;
  }
}

TEST(KeyDecoderTables, EveryKeyCodeGivesAKnownKeyOrNone) {
  KeyDecoder decoder{kSequenceWait};
  const KeyDecoder::Clock::time_point now{};
  for (int code = KEY_MIN; code <= KEY_MAX; ++code) {
    const std::string key = decoder.add({Kind::keyCode, static_cast<std::uint32_t>(code)}, now);
    // Codes that give no key or a plain character pass here; only extended keys carry a scan code
    // to look up in kScanCodes.
    if (!keys::isExtended(key)) continue;
    EXPECT_NE(std::find(keys::kScanCodes.begin(), keys::kScanCodes.end(), keys::scanCode(key)),
              keys::kScanCodes.end())
        << "code " << code;
  }
}

TEST(KeyDecoderTables, EveryTaughtSequenceIsAnEscSequenceForAKey) {
  KeyDecoder decoder{kSequenceWait};
  std::set<std::string> seen;
  for (const KeySequence& sequence : commonKeySequences()) {
    const std::string bytes = sequence.bytes;
    // insert() reports false for bytes already in the set. The messages leave out the first byte,
    // so that no raw Esc reaches the terminal showing them.
    EXPECT_TRUE(seen.insert(bytes).second) << "taught twice: " << bytes.substr(1);
    EXPECT_EQ(bytes.front(), '\x1b') << bytes.substr(1);
    // Two bytes, Esc and one more, would look the same as an Alt chord.
    EXPECT_GE(bytes.size(), 3U) << bytes.substr(1);
    // The code taught for a sequence must itself decode to a key, or pressing that key would do
    // nothing.
    EXPECT_FALSE(decoder.add({Kind::keyCode, static_cast<std::uint32_t>(sequence.code)}, {}).empty())
        << bytes.substr(1);
  }
}

}  // namespace
}  // namespace quorvist
