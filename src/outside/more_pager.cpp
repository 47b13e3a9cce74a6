#include "outside/more_pager.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/keys.h"
#include "console/text_ops.h"

namespace quorvist {

namespace {

// Rows 1-24 scroll; a page leaves the last of them for the prompt.
constexpr int kPageRows = 23;
constexpr char kCtrlC = 3;

// While the prompt waits, Ctrl-C is a key of the pager, not the end of the
// program.
class InterruptAsKey {
 public:
  explicit InterruptAsKey(Console& console) : console_(console) { console_.readInterruptAsKey(true); }
  ~InterruptAsKey() { console_.readInterruptAsKey(false); }
  InterruptAsKey(const InterruptAsKey&) = delete;
  InterruptAsKey& operator=(const InterruptAsKey&) = delete;

 private:
  Console& console_;
};

bool endsThePaging(const std::string& key) {
  return key == std::string(1, kCtrlC) || key == "q" || key == "Q" || key == std::string(1, keys::kEsc);
}

int rowsOf(std::string_view line) {
  return std::max(1, static_cast<int>((line.size() + Screen::kColumns - 1) / Screen::kColumns));
}

// Shows the prompt until a key comes, then wipes it; false for a key that
// ends the paging.
bool promptForNextPage(Console& console) {
  Screen& screen = console.screen();
  if (screen.cursorColumn() != 1) screen.print("");
  const int row = screen.cursorRow();
  const std::string_view prompt = kMorePrompt;
  screen.print(prompt, LineEnd::stay);
  std::string key;
  {
    InterruptAsKey interruptAsKey(console);
    while (key.empty()) key = console.pollKey();
  }
  screen.printAt(row, 1, blanks(static_cast<long>(prompt.size())), LineEnd::stay);
  screen.moveCursor(row, 1);
  if (key == std::string(1, kCtrlC)) screen.print("^C");
  return !endsThePaging(key);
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
