#include "options/option_panel.h"

#include <optional>
#include <string>

#include "console/keys.h"
#include "options/option_file.h"
#include "options/option_list.h"
#include "options/option_type_ahead.h"
#include "options/value_entry.h"
#include "program/cabinet_rules.h"
#include "program/panel_drawing.h"
#include "program/program.h"
#include "program/screen_regions.h"

namespace quorvist {

namespace {

constexpr int kMarkColumn = 16;
constexpr int kIdleMarkColumn = 18;
// drawnOption after a panel entry: no option has this number, so the list
// is drawn.
constexpr int kNothingDrawn = 1999;

void enterPanel(Program& program) {
  ProgramState& state = program.state;
  state.drawnOption = kNothingDrawn;
  state.searchLength = 0;
  state.searchText.clear();
  program.screen.printAt(kWindowTopRow, kSelectionCloseColumn, " ");
  if (state.keptOption == 0) state.currentOption = 1;
}

/// Draws the list when the cursor moved since it was drawn. After a drawing
/// the panel decision may hand over to the game panel (start-up, return).
std::optional<Step> redrawStep(Program& program) {
  ProgramState& state = program.state;
  if (state.currentOption == state.drawnOption) return std::nullopt;
  drawOptionList(program);
  if (std::optional<Step> next = panelDecision(program)) return next;
  state.drawnOption = state.currentOption;
  return std::nullopt;
}

/// While the panel waits, the mark cell of the top row flickers.
void flickerIdleMark(Screen& screen) {
  screen.setColour(14, 0);
  screen.printAt(kWindowTopRow, kIdleMarkColumn, "X");
  screen.printAt(kWindowTopRow, kIdleMarkColumn, " ");
  screen.setColour(15, 0);
}

void moveCursor(Program& program, int scanCode) {
  int& current = program.state.currentOption;
  switch (scanCode) {
    case keys::kPgUp:
      current -= kPageSize;
      break;
    case keys::kPgDn:
      current += kPageSize;
      break;
    case keys::kDown:
      current += 1;
      break;
    case keys::kUp:
      current -= 1;
      break;
    case keys::kHome:
      current = 1;
      break;
    case keys::kEnd:
      current = program.options.optionCount;
      break;
    default:
      break;
  }
}

// Only an empty table lets the cursor out of 1 to optionCount; it then
// moves between 0 and 1, and the key still takes effect.
void keepInBounds(Program& program) {
  int& current = program.state.currentOption;
  const int count = program.options.optionCount;
  if (current > count) {
    current = count;
  } else if (current < 1) {
    current = 1;
  }
}

/// Space: ticks or unticks the top option; a value option goes on to its
/// value entry, which ends in the panel entry. Otherwise only the mark cell
/// is rewritten.
std::optional<Step> toggleOption(Program& program) {
  std::string& mark = program.options.options[static_cast<std::size_t>(program.state.currentOption)].mark;
  const bool toggled = mark == "X" || mark == " ";
  if (toggled) mark.assign(1, mark == "X" ? ' ' : 'X');
  if (toggled && enterOptionValue(program)) return Step::optionPanel;
  Screen& screen = program.screen;
  screen.setColour(14, 0);
  screen.printAt(kWindowTopRow, kMarkColumn, mark, LineEnd::stay);
  screen.setColour(15, 0);
  return redrawStep(program);
}

bool isTypeAheadKey(int code) {
  return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9');
}

/// What a key does once the cursor has moved, by the code of its first
/// character: an extended key (code 0) and any key without a meaning only
/// lead to the redraw step.
std::optional<Step> ordinaryKey(Program& program, const std::string& key) {
  const int code = keys::firstCode(key);
  if (isTypeAheadKey(code)) {
    jumpToOption(program.state, program.options, key[0]);
    return redrawStep(program);
  }
  switch (code) {
    case keys::kEnter:
      resetScreen(program);
      return Step::launchGame;
    case keys::kSpace:
      return toggleOption(program);
    case keys::kEsc:
      return Step::exitProgram;
    case keys::kTab:
      return Step::drawGamePanel;
    default:
      return redrawStep(program);
  }
}

/// F5: the after-game pause switches between off and on, and its help
/// line shows the new state.
void switchPause(Program& program) {
  int& pause = program.state.pausePromptOn;
  pause = pause == 0 ? 1 : 0;
  drawOptionHelp(program);
}

/// One key: the step that follows, or nothing for the next pass of the key
/// loop.
std::optional<Step> handleKey(Program& program, const std::string& key) {
  const int scanCode = keys::scanCode(key);
  if (scanCode == keys::kF1) {
    if (optionSaveAllowed(program))
      saveOptionFile(program.options, program.state.pausePromptOn, program.files.store());
    return std::nullopt;
  }
  if (scanCode == keys::kF5) {
    switchPause(program);
    return Step::optionPanel;
  }
  moveCursor(program, scanCode);
  keepInBounds(program);
  return ordinaryKey(program, key);
}

Step keyLoop(Program& program) {
  ProgramState& state = program.state;
  for (;;) {
    if (pollPanelKey(program).empty()) {
      flickerIdleMark(program.screen);
    } else if (std::optional<Step> next = handleKey(program, state.lastKey)) {
      return *next;
    }
  }
}

}  // namespace

std::optional<Step> panelDecision(Program& program) {
  ProgramState& state = program.state;
  if (state.enterGamesFirst == 1) return Step::enterGamePanel;
  if (state.returnFlag == 1) {
    state.returnFlag = 0;
    return Step::drawGamePanel;
  }
  return std::nullopt;
}

Step runOptionPanel(Program& program) {
  enterPanel(program);
  if (std::optional<Step> next = redrawStep(program)) return *next;
  return keyLoop(program);
}

}  // namespace quorvist
