#include "controller/controller_console.h"

#include <gtest/gtest.h>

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
const std::string kCtrlX(1, '\x18');

// The terminal's keys as the program sees them through the controller
// front end, with no controller plugged in.
Lines keysSeen(const CabinetSettings& settings, const Lines& typed) {
  HeadlessConsole terminal;
  Controllers controllers({});
  ControllerConsole console(terminal, controllers, settings);
  terminal.pushKeys(typed);
  Lines seen;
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
  EXPECT_EQ(keysSeen(cabinet, {"1", "2", "5", kEsc, " ", kF1, "3", "a", kDown, kCtrlX}),
            (Lines{kEnter, kEnter, kF8, "", " ", kF1, "3", "a", kDown, kCtrlX}));
  cabinet.quitKey = kCtrlX;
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
  terminal.pushClock({2027, 1, 1, 0, 7, 58, 0});
  terminal.pushClock({2027, 1, 1, 0, 7, 59, 0});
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
  struct Case {
    Lines lines;
    CabinetSettings expected;
  };
  const auto settings = [](bool on, std::string quitKey, int idle, int run, int dim) {
    return CabinetSettings{on, std::move(quitKey), idle, run, dim};
  };
  for (const Case& c : {
           Case{{}, settings(false, "", 0, 2, 10)},
           Case{{"cabinet=on", "quit_key=^Q", "attract_idle_minutes=3", "attract_minutes=1", "dim_minutes=0"},
                settings(true, "\x11", 3, 1, 0)},
           Case{{"# cabinet=on", "", "cabinet=yes", "quit_key=^q", "attract_idle_minutes=-1",
                 "attract_minutes=0", "dim_minutes=2x", "volume=11"},
                settings(false, "", 0, 2, 10)},
           Case{{"cabinet=on\r", "quit_key=Q", "cabinet=off", "attract_idle_minutes=1440"},
                settings(false, "Q", 1440, 2, 10)},
           Case{{"attract_idle_minutes=1441", "quit_key= ", "quit_key=QQ"}, settings(false, "", 0, 2, 10)},
           Case{{" cabinet = on   # as --cabinet", "quit_key=#", "dim_minutes=3#4", "\tattract_minutes=7\t"},
                settings(true, "#", 0, 7, 10)},
       }) {
    const CabinetSettings read = parseCabinetSettings(c.lines);
    const std::string at = c.lines.empty() ? "no lines" : c.lines.front();
    EXPECT_EQ(read.on, c.expected.on) << at;
    EXPECT_EQ(read.quitKey, c.expected.quitKey) << at;
    EXPECT_EQ(read.attractIdleMinutes, c.expected.attractIdleMinutes) << at;
    EXPECT_EQ(read.attractRunMinutes, c.expected.attractRunMinutes) << at;
    EXPECT_EQ(read.dimMinutes, c.expected.dimMinutes) << at;
  }
}

}  // namespace
}  // namespace quorvist
