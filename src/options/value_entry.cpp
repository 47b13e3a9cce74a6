#include "options/value_entry.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "console/keys.h"
#include "console/number_text.h"
#include "console/text_ops.h"
#include "mame/mame_bridge.h"
#include "program/program.h"

namespace quorvist {

namespace {

constexpr int kPromptTop = 19;
constexpr int kPromptBottom = 22;
constexpr int kPromptAreaColumn = 59;
constexpr int kPromptAreaWidth = 20;
constexpr int kPromptColumn = 63;
constexpr int kDigitRow = 6;
// Position p of the typed number stands at column p + 31.
constexpr int kDigitOffset = 31;
constexpr int kMostPositions = 4;

// "-sr" keeps the sample rate in tens; the DOS MAME takes 5000 to 44100,
// today's MAME 1000 and more.
constexpr const char* kSampleRateSwitch = "-sr";
constexpr int kLowestSampleRate = 500;
constexpr int kHighestSampleRate = 4410;
constexpr int kTodaysLowestSampleRate = 100;

// The number as stored: for today's MAME within what the prompt offered,
// {0 - kind} (a sample rate no lower than that MAME takes); for the DOS
// MAME only a sample rate is brought into its range.
int storedValue(const Program& program, const Option& option, int value) {
  const bool sampleRate = option.switchText == kSampleRateSwitch;
  if (mameNeedsBridge(program.state.mameVersion)) {
    return std::clamp(value, sampleRate ? std::min<int>(kTodaysLowestSampleRate, option.kind) : 0,
                      static_cast<int>(option.kind));
  }
  return sampleRate ? std::clamp(value, kLowestSampleRate, kHighestSampleRate) : value;
}

void blankPromptArea(Screen& screen) {
  for (int row = kPromptTop; row <= kPromptBottom; ++row) {
    screen.printAt(row, kPromptAreaColumn, blanks(kPromptAreaWidth));
  }
}

void showPrompt(Screen& screen, const Option& option) {
  screen.printAt(19, kPromptColumn, "Please select ");
  screen.printAt(20, kPromptColumn, upper(option.switchText));
  screen.printAt(21, kPromptColumn, "value...");
  screen.printAt(22, kPromptColumn, "{0 -" + numberText(option.kind) + "}");
}

/// What the entry accepts for a largest value: one position per digit of
/// it, and every digit, or for a largest value below 10 only the digits up
/// to it.
struct DigitRule {
  int positions;
  int highestKey;
};

DigitRule digitRule(int kind) {
  const auto digits = static_cast<int>(trimmedNumberText(kind).size());
  return DigitRule{std::min(digits, kMostPositions), kind < 10 ? '0' + kind : '9'};
}

/// Polls until a key comes; while none does, a "?" flickers at the typing
/// position and the cells from there are blanked.
std::string waitForKey(Program& program, int column) {
  ProgramState& state = program.state;
  for (;;) {
    state.lastKey = program.console.pollKey();
    if (!state.lastKey.empty()) return state.lastKey;
    program.screen.printAt(kDigitRow, column, "?");
    program.screen.printAt(kDigitRow, column, "    ");
  }
}

/// Reads digits until every position is filled or Enter comes: the number
/// typed, or nothing when no position before the typing position holds a
/// digit.
std::optional<int> typeNumber(Program& program, const DigitRule& rule) {
  std::string typed(static_cast<std::size_t>(rule.positions) + 1, ' ');
  int position = 1;
  while (position <= rule.positions) {
    const std::string key = waitForKey(program, position + kDigitOffset);
    const int code = keys::firstCode(key);
    if (code == keys::kEnter) break;
    if (keys::scanCode(key) == keys::kDelete) {
      position = std::max(1, position - 1);
    } else if (code < '0' || code > rule.highestKey) {
      program.console.beep();
    } else {
      program.screen.printAt(kDigitRow, position + kDigitOffset, key.substr(0, 1), LineEnd::stay);
      typed[static_cast<std::size_t>(position)] = key[0];
      ++position;
    }
  }
  if (position == 1) return std::nullopt;
  int number = 0;
  for (int p = 1; p < position; ++p) number = number * 10 + (typed[static_cast<std::size_t>(p)] - '0');
  return number;
}

/// The prompt, the typing and the storing of the number for a value option
/// that has just been ticked.
void askForValue(Program& program, int optionNumber) {
  OptionTable& table = program.options;
  const Option& option = table.options[static_cast<std::size_t>(optionNumber)];
  blankPromptArea(program.screen);
  const int entry = table.valueEntryOf(optionNumber);
  showPrompt(program.screen, option);
  const std::optional<int> typed = typeNumber(program, digitRule(option.kind));
  const int value =
      storedValue(program, option, typed.value_or(table.valueEntries[static_cast<std::size_t>(entry)].value));
  if (entry != 0)
    table.valueEntries[static_cast<std::size_t>(entry)].value = static_cast<std::int16_t>(value);
  blankPromptArea(program.screen);
}

}  // namespace

bool enterOptionValue(Program& program) {
  ProgramState& state = program.state;
  const Option& option = program.options.options[static_cast<std::size_t>(state.currentOption)];
  if (option.kind <= 0) return false;
  if (option.mark != " ") askForValue(program, state.currentOption);
  state.keptOption = state.currentOption;
  program.screen.setColour(15, 0);
  return true;
}

}  // namespace quorvist
