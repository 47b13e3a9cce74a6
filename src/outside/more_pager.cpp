#include "outside/more_pager.h"

#include <algorithm>
#include <string_view>

#include "console/console.h"
#include "console/text_ops.h"

namespace quorvist {

namespace {

// Rows 1-24 scroll; a page leaves the last of them for the prompt.
constexpr int kPageRows = 23;
constexpr char kCtrlC = 3;

int rowsOf(std::string_view line) {
  return std::max(1, static_cast<int>((line.size() + Screen::kColumns - 1) / Screen::kColumns));
}

// Shows the prompt until a key comes, then wipes it; false for Ctrl-C.
bool promptForNextPage(Console& console) {
  Screen& screen = console.screen();
  if (screen.cursorColumn() != 1) screen.print("");
  const int row = screen.cursorRow();
  const std::string_view prompt = kMorePrompt;
  screen.print(prompt, LineEnd::stay);
  std::string key;
  while (key.empty()) key = console.pollKey();
  screen.printAt(row, 1, blanks(static_cast<long>(prompt.size())), LineEnd::stay);
  screen.moveCursor(row, 1);
  if (key == std::string(1, kCtrlC)) {
    screen.print("^C");
    return false;
  }
  return true;
}

}  // namespace

void pageLines(Console& console, const std::vector<std::string>& lines) {
  int rowsShown = 0;
  for (const std::string& line : lines) {
    const int rows = rowsOf(line);
    if (rowsShown > 0 && rowsShown + rows > kPageRows) {
      if (!promptForNextPage(console)) return;
      rowsShown = 0;
    }
    console.screen().print(line);
    rowsShown += rows;
  }
}

}  // namespace quorvist
