#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/headless_console.h"
#include "console/keys.h"
#include "flow/main_screen.h"
#include "options/option_panel.h"
#include "program/program.h"
#include "support/program_harness.h"
#include "support/scratch_directory.h"

namespace quorvist::testing {

/// The headless console, taking the screen's changes at every poll as the
/// terminal front end does, so that a test sees which cells were written
/// and restored between two polls (the flicker marks).
class FrameConsole : public HeadlessConsole {
 public:
  struct Flicker {
    int row;
    int col;
    Cell between;
  };

  std::string pollKey() override {
    const Screen::Changes changes = screen().takeChanges();
    std::vector<Flicker> frame;
    for (int i = 0; i < Screen::kCells; ++i) {
      if (const auto& between = changes.flicker[static_cast<std::size_t>(i)]) {
        frame.push_back(Flicker{i / Screen::kColumns + 1, i % Screen::kColumns + 1, *between});
      }
    }
    frames.push_back(frame);
    return HeadlessConsole::pollKey();
  }

  /// The cells that flickered in each frame, one frame per poll.
  std::vector<std::vector<Flicker>> frames;
};

/// One option as a test defines it. A value option (kind above 0), or any
/// option given a value, owns a value entry.
struct TestOption {
  std::string switchText;
  int kind = 0;
  std::string mark = " ";
  std::optional<int> value = std::nullopt;
};

/// An option panel on the headless console over a main screen drawn as the
/// start-up draws it, with the option table filled by the test, driven
/// from its entry until the key script ends.
class OptionPanelFixture : public ::testing::Test {
 protected:
  void setOptions(const std::vector<TestOption>& definitions) {
    OptionTable& table = program.options;
    table = OptionTable{};
    for (const TestOption& definition : definitions) {
      Option& option = table.options[static_cast<std::size_t>(++table.optionCount)];
      option = Option{definition.switchText, static_cast<std::int16_t>(definition.kind), definition.mark};
      if (definition.kind <= 0 && !definition.value) continue;
      table.valueEntries[static_cast<std::size_t>(++table.valueEntryCount)] =
          ValueEntry{static_cast<std::int16_t>(table.optionCount),
                     static_cast<std::int16_t>(definition.value.value_or(0))};
    }
  }
  /// Plain unticked options "-opt1" to "-opt<count>".
  void setNumberedOptions(int count) {
    std::vector<TestOption> definitions;
    for (int i = 1; i <= count; ++i) definitions.push_back({"-opt" + std::to_string(i)});
    setOptions(definitions);
  }

  /// The main screen and the option help, as they stand when the panel is
  /// entered; `run` draws them unless the test has.
  void drawScreen() {
    drawMainScreen(program);
    drawOptionHelp(program);
    screenDrawn = true;
  }

  /// Enters the panel with the game panel already seen (so the panel takes
  /// keys), feeds the keys and returns the step it handed over to, or
  /// nothing when it was still taking keys when the script ended.
  std::optional<Step> run(const std::vector<std::string>& keys) {
    if (!screenDrawn) drawScreen();
    program.state.enterGamesFirst = 0;
    program.state.returnFlag = 0;
    console.pushKeys(keys);
    console.setIdleLimit(3);
    try {
      return runPanel(Step::optionPanel, program);
    } catch (const ScriptEnded&) {
      return std::nullopt;
    }
  }

  /// The CP437 text of columns first to last of a row as it stands now.
  std::string cells(int row, int first, int last) const {
    return program.screen.rowText(row).substr(static_cast<std::size_t>(first - 1),
                                              static_cast<std::size_t>(last - first + 1));
  }
  /// The same from the screen as it stood when the index-th key was taken.
  std::string cellsAtKey(int index, int row, int first, int last) const {
    const std::string line =
        utf8ToCp437(dumpRow(console.screensAtKeys().at(static_cast<std::size_t>(index)), row));
    return line.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
  }
  const Option& option(int i) const { return program.options.options[static_cast<std::size_t>(i)]; }
  int value(int entry) const { return program.options.valueEntries[static_cast<std::size_t>(entry)].value; }

  static std::string key(int scanCode) { return keys::extended(scanCode); }

  ScratchDirectory scratch;
  FrameConsole console;
  Program program{console};
  bool screenDrawn = false;
};

/// Columns 3 to 57 of a list row: blanks with the given texts placed at
/// their columns.
inline std::string listRow(const std::vector<std::pair<int, std::string>>& texts) {
  std::string row(55, ' ');
  for (const auto& [col, text] : texts) row.replace(static_cast<std::size_t>(col - 3), text.size(), text);
  return row;
}

}  // namespace quorvist::testing
