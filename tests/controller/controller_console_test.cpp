/*
 * Runs a ControllerConsole over a HeadlessConsole with no controller input, so that scripted keys
 * and clock readings on the terminal come back through pollKey. The tests cover how a cabinet's
 * keys are translated, when the screen dims and what wakes it, all against the same terminal off a
 * cabinet. The last test checks parseCabinetSettings, which asks a lookup function for each value
 * and falls back to a default.
 */
#include "controller/controller_console.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "console/headless_console.h"
#include "console/keys.h"
#include "controller/controllers.h"

namespace quorvist {
namespace {

using Lines = std::vector<std::string>;

const std::string kEnter(1, keys::kEnter);
const std::string kEsc(1, keys::kEsc);
const std::string kF1 = keys::extended(keys::kF1);
const std::string kF8 = keys::extended(keys::kF8);
const std::string kDown = keys::extended(keys::kDown);
// X is the 24th letter, and Ctrl with it gives byte 24, hex 18.
const std::string kCtrlX(1, '\x18');

// The terminal's keys as the program sees them through the controller
// front end, with no controller plugged in.
Lines keysSeen(const CabinetSettings& settings, const Lines& typed) {
  HeadlessConsole terminal;
  Controllers controllers({});
  ControllerConsole console(terminal, controllers, settings);
  terminal.pushKeys(typed);
  Lines seen;
  // One poll is made for each typed key, so a swallowed key shows as an empty string in its own
  // place and the two lists can be compared position by position.
  for (std::size_t i = 0; i < typed.size(); ++i) seen.push_back(console.pollKey());
  return seen;
}

TEST(ControllerConsoleTest, OffACabinetEveryKeyPassesAsTyped) {
  const Lines typed{kEsc, "1", "2", "5", " ", kF1, kF8, kDown, kEnter, "\t", "q", kCtrlX};
  EXPECT_EQ(keysSeen(CabinetSettings{}, typed), typed);
  CabinetSettings withQuitKey;
  withQuitKey.quitKey = kCtrlX;
  EXPECT_EQ(keysSeen(withQuitKey, typed), typed) << "the quit key acts only on a cabinet";
}

TEST(ControllerConsoleTest, OnACabinetTheEncoderKeysStandForPanelKeysAndEscIsLocked) {
  CabinetSettings cabinet;
  cabinet.on = true;
  // 1 and 2 both become Enter, 5 becomes F8 and Esc becomes no key. With no quit key set, Ctrl+X
  // passes like an ordinary key.
  EXPECT_EQ(keysSeen(cabinet, {"1", "2", "5", kEsc, " ", kF1, "3", "a", kDown, kCtrlX}),
            (Lines{kEnter, kEnter, kF8, "", " ", kF1, "3", "a", kDown, kCtrlX}));
  cabinet.quitKey = kCtrlX;
  // A typed Esc stays locked even with a quit key set; the quit key is what reaches the program as
  // Esc.
  EXPECT_EQ(keysSeen(cabinet, {kEsc, kCtrlX}), (Lines{"", kEsc}));
}

TEST(ControllerConsoleTest, ALongUnchangedScreenDimsAndTheNextInputOnlyBrightensIt) {
  HeadlessConsole terminal;
  Controllers controllers({});
  CabinetSettings cabinet;
  cabinet.on = true;
  cabinet.dimMinutes = 5;
  ControllerConsole console(terminal, controllers, cabinet);
  terminal.pushClock({2026, 12, 31, 23, 58, 0, 0});
  terminal.pushClock({2027, 1, 1, 0, 2, 59, 0});  // 4:59 later, across the year's end
  terminal.pushKeys({"x"});
  // The x restarts the wait at the last reading, 0:02:59. At 0:07:58 only 4:59 have passed and the
  // screen stays bright; at 0:07:59 the five minutes are full and it dims.
  terminal.pushClock({2027, 1, 1, 0, 7, 58, 0});
  terminal.pushClock({2027, 1, 1, 0, 7, 59, 0});
  // The first Down brightens the dimmed screen and is swallowed; the second reaches the program.
  terminal.pushKeys({kDown, kDown});
  const Lines expected{"", "", "x", "", "", "", kDown};
  const std::vector<bool> dimmed{false, false, false, false, true, false, false};
  for (std::size_t poll = 0; poll < expected.size(); ++poll) {
    EXPECT_EQ(console.pollKey(), expected[poll]) << "poll " << poll;
    EXPECT_EQ(terminal.dimmed(), dimmed[poll]) << "poll " << poll;
  }
}

TEST(ControllerConsoleTest, OffACabinetTheScreenNeverDims) {
  HeadlessConsole terminal;
  Controllers controllers({});
  ControllerConsole console(terminal, controllers, CabinetSettings{});
  terminal.pushClock({2026, 12, 1, 10, 0, 0, 0});
  terminal.pushClock({2026, 12, 2, 10, 0, 0, 0});
  console.pollKey();
  console.pollKey();
  EXPECT_FALSE(terminal.dimmed());
}

TEST(CabinetSettingsTest, ReadsTheSettingsItKnowsAndKeepsTheDefaultsForTheRest) {
  using Values = std::map<std::string, std::string, std::less<>>;
  struct Case {
    Values values;
    CabinetSettings expected;
  };
  const auto settings = [](bool on, std::string quitKey, int idle, int run, int dim) {
    // The values are matched to the fields by position, and three of them are ints, so a changed
    // field order would still compile but mix up the minutes.
    return CabinetSettings{on, std::move(quitKey), idle, run, dim};
  };
  // A refused value leaves that one setting at its default without touching the others. Idle
  // minutes take 1440 but not 1441 or -1, dim minutes take 0 while run minutes do not, and "2x"
  // and " 3" are no numbers. ^Q becomes byte 0x11, but ^q, a blank and "QQ" are refused as quit
  // keys.
  for (const Case& c : {
           Case{{}, settings(false, "", 0, 2, 10)},
           Case{{{"cabinet", "on"},
                 {"cabinet.quit_key", "^Q"},
                 {"cabinet.attract_idle_minutes", "3"},
                 {"cabinet.attract_minutes", "1"},
                 {"cabinet.dim_minutes", "0"}},
                settings(true, "\x11", 3, 1, 0)},
           Case{{{"cabinet", "yes"},
                 {"cabinet.quit_key", "^q"},
                 {"cabinet.attract_idle_minutes", "-1"},
                 {"cabinet.attract_minutes", "0"},
                 {"cabinet.dim_minutes", "2x"},
                 {"cabinet.volume", "11"}},
                settings(false, "", 0, 2, 10)},
           Case{{{"cabinet", "off"}, {"cabinet.quit_key", "Q"}, {"cabinet.attract_idle_minutes", "1440"}},
                settings(false, "Q", 1440, 2, 10)},
           Case{{{"cabinet.attract_idle_minutes", "1441"},
                 {"cabinet.quit_key", " "},
                 {"cabinet.dim_minutes", " 3"}},
                settings(false, "", 0, 2, 10)},
           Case{{{"cabinet.quit_key", "QQ"}, {"cabinet.attract_minutes", "7"}},
                settings(false, "", 0, 7, 10)},
           // Names without the cabinet's prefix belong to other settings.
           Case{{{"on", "on"}, {"quit_key", "Q"}, {"attract_idle_minutes", "5"}, {"dim_minutes", "1"}},
                settings(false, "", 0, 2, 10)},
       }) {
    const CabinetSettings read =
        parseCabinetSettings([&](std::string_view name) -> std::optional<std::string_view> {
          // The map's std::less<> lets find take the string_view directly. The view returned
          // points into c.values, which outlives the parse.
          const auto found = c.values.find(name);
          if (found == c.values.end()) return std::nullopt;
          return found->second;
        });
    const std::string at = c.values.empty() ? "no values" : c.values.begin()->first;
    EXPECT_EQ(read.on, c.expected.on) << at;
    EXPECT_EQ(read.quitKey, c.expected.quitKey) << at;
    EXPECT_EQ(read.attractIdleMinutes, c.expected.attractIdleMinutes) << at;
    EXPECT_EQ(read.attractRunMinutes, c.expected.attractRunMinutes) << at;
    EXPECT_EQ(read.dimMinutes, c.expected.dimMinutes) << at;
  }
}

}  // namespace
}  // namespace quorvist
