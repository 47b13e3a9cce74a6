#include "options/option_panel.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/keys.h"
#include "options/option_file.h"
#include "options/option_list.h"
#include "options/value_entry.h"
#include "program/cabinet_rules.h"
#include "program/list_view.h"
#include "program/panel_drawing.h"
#include "program/panel_keys.h"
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

// Only an empty table lets the cursor out of 1 to optionCount; it then
// moves between 0 and 1, and the key still takes effect.
void keepInBounds(Program& program) {
  int& current = program.state.currentOption;
  current = boundedEntry(current, program.options.optionCount, BoundsOrder::upperElseLower);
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

std::optional<Step> redraw(Program& program, const std::string&) { return redrawStep(program); }

std::optional<Step> moveCursor(Program& program, const std::string& key) {
  int& current = program.state.currentOption;
  current = movedEntry(current, keys::scanCode(key), program.options.optionCount);
  keepInBounds(program);
  return redrawStep(program);
}

// Type-ahead over the switch texts from their second character: the dash
// takes no part.
std::optional<Step> search(Program& program, const std::string& key) {
  const OptionTable& table = program.options;
  typeAhead(
      program.state, program.state.currentOption, table.optionCount,
      [&](int i) -> std::string_view {
        const std::string_view text = table.options[static_cast<std::size_t>(i)].switchText;
        return text.empty() ? text : text.substr(1);
      },
      key[0]);
  return redrawStep(program);
}

std::optional<Step> toggle(Program& program, const std::string&) { return toggleOption(program); }

/// F1: the options saved; a quorvist.opt that may not be written is left
/// as it is, and a row the help block leaves blank under F1's line says so
/// until the block is drawn again.
std::optional<Step> save(Program& program, const std::string&) {
  if (!saveOptionFile(program.options, program.state.pausePromptOn, program.files.store())) {
    program.screen.setColour(15, 0);
    program.screen.printAt(kWindowTopRow + 6, kHelpColumn, " OPT file READ-ONLY");
  }
  return std::nullopt;
}

/// F5: the after-game pause switches between off and on, and its help
/// line shows the new state.
std::optional<Step> switchPause(Program& program, const std::string&) {
  int& pause = program.state.pausePromptOn;
  pause = pause == 0 ? 1 : 0;
  drawOptionHelp(program);
  return Step::optionPanel;
}

std::string pauseHelp(const Program& program, std::string_view help) {
  return std::string(help) + (program.state.pausePromptOn == 0 ? "OFF" : " ON");
}

/// Every key but F1 and F5 first brings the cursor back into bounds.
template <KeyEffect effect>
std::optional<Step> inBounds(Program& program, const std::string& key) {
  keepInBounds(program);
  return effect(program, key);
}

// The keys in the order of the help block. A key that no row names only
// leads to the redraw step.
constexpr std::array<KeyRow, 8> kKeys{{
    {ordinaryKey(keys::kTab), inBounds<goTo<Step::drawGamePanel>>, " TAB-  SELECT Games"},
    {ordinaryKey(keys::kSpace), inBounds<toggle>, " SPC- Toggle Option"},
    {extendedKey(keys::kF5), switchPause, " F5 - MSG Pause=", pauseHelp},
    {extendedKey(keys::kF1), save, " F1-   Save OPTIONS", nullptr, 0, offCabinet},
    {ordinaryKey(keys::kEsc), inBounds<goTo<Step::exitProgram>>, " ESC- QUIT QUORVIST"},
    {ordinaryKey(keys::kEnter), inBounds<launchFromPanel>},
    {listMoveKey(), moveCursor},
    {letterOrDigit(), inBounds<search>},
}};

/// One key: the step that follows, or nothing for the next pass of the key
/// loop.
std::optional<Step> handleKey(Program& program, const std::string& key) {
  const KeyRow* row = findKeyRow(kKeys, program, key);
  return row ? row->effect(program, key) : inBounds<redraw>(program, key);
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
  if (state.enterGamesFirst == 1) return Step::buildGameList;
  if (state.returnFlag == 1) {
    state.returnFlag = 0;
    return Step::drawGamePanel;
  }
  return std::nullopt;
}

void drawOptionHelp(Program& program) { drawHelpBlock(program, " =OPTION SELECTION= ", kKeys); }

Step enterOptionPanel(Program& program) {
  drawOptionHelp(program);
  return Step::optionPanel;
}

Step runOptionPanel(Program& program) {
  enterPanel(program);
  if (std::optional<Step> next = redrawStep(program)) return *next;
  return keyLoop(program);
}

}  // namespace quorvist
