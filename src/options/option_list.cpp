/*
 * Redraws the whole option window from the table and the cursor. drawWindowRows pairs screen rows
 * with option numbers, drawRow paints one such row, and the scroll marks follow once the rows are
 * done.
 */
#include "options/option_list.h"

#include <string>

#include "console/number_text.h"
#include "console/text_ops.h"
#include "program/list_view.h"
#include "program/program.h"
#include "program/screen_regions.h"

namespace quorvist {

namespace {

constexpr int kBlankWidth = 53;
constexpr int kBoxColumn = 15;
constexpr int kMarkColumn = 16;
constexpr int kValueColumn = 31;

/// What a ticked option shows at column 31 for its value: the last five
/// characters of the number's text, and for "-sr" (kept in tens) a "0"
/// behind them.
std::string shownOptionValue(const std::string& switchText, int value) {
  // For "-sr" a stored 4410 shows as 44100.
  std::string shown = rightPart(numberText(value), 5);
  if (switchText == "-sr") shown += "0";
  return shown;
}

void drawRow(Program& program, int row, int option) {
  Screen& screen = program.screen;
  const OptionTable& table = program.options;
  // Blanked first, because the row's former text may be longer than the new one.
  screen.printAt(row, kListColumn, blanks(kBlankWidth));
  if (row == kWindowTopRow) {
    screen.setColour(14, 0);
  } else {
    screen.setColour(15, 0);
    if (option > table.optionCount) return;
  }
  const Option& shown = table.options[static_cast<std::size_t>(option)];
  screen.printAt(row, kBoxColumn, "{ } " + shown.switchText);
  if (shown.mark == "X") screen.printAt(row, kMarkColumn, "X");
  // An unticked option keeps its value in the table but does not show it.
  if (shown.mark == " ") return;
  for (int k = 1; k <= table.valueEntryCount; ++k) {
    // Entries are matched by owner because only value options get one, so entry and option numbers
    // can differ.
    if (table.valueEntries[k].owner != option) continue;
    screen.printAt(row, kValueColumn, shownOptionValue(shown.switchText, table.valueEntries[k].value),
                   LineEnd::stay);
  }
}

}  // namespace

void drawOptionList(Program& program) {
  drawWindowRows(program.state.currentOption, [&](int row, int option) { drawRow(program, row, option); });
  drawScrollMarks(program.screen, program.state.currentOption, program.options.optionCount,
                  MarksOrder::arrowsFirst);
}

}  // namespace quorvist
