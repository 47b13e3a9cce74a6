// Whether row 25 was written since the last clear: what a 24-row terminal
// uses to choose between rows 1-24 and rows 2-25.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/screen.h"

namespace quorvist {
namespace {

struct Row25Case {
  std::string what;
  // Runs on a new screen, so nothing but these calls can mark row 25.
  std::function<void(Screen&)> writes;
  bool written;
};

TEST(ScreenRow25, WrittenOnlyByAPrintOnItUntilTheNextClear) {
  // Moving the cursor to row 25 is not a write, and neither is filling row 24 up to column 80:
  // that ends the line and scrolls instead of running on into row 25.
  const std::vector<Row25Case> cases = {
      {"nothing", [](Screen&) {}, false},
      {"a print on row 25", [](Screen& s) { s.printAt(25, 1, "Press ANY KEY", LineEnd::stay); }, true},
      {"a print at the last cell", [](Screen& s) { s.printAt(25, 80, "x", LineEnd::stay); }, true},
      {"rows 1-24 scrolled many times",
       [](Screen& s) {
         // Sixty lines overrun the 24 scrolling rows, so the later ones scroll while row 25 stays
         // out of it.
         for (int i = 0; i < 60; ++i) s.print("line " + std::to_string(i));
       },
       false},
      {"a row 24 print that fills column 80", [](Screen& s) { s.printAt(24, 1, std::string(80, 'x')); },
       false},
      {"the cursor moved to row 25 only", [](Screen& s) { s.moveCursor(25, 1); }, false},
      {"a print on row 25, then a clear",
       [](Screen& s) {
         // The print sets the mark first, so the false result can only come from the clear.
         s.printAt(25, 1, "x");
         s.clearScreen();
       },
       false},
  };
  for (const Row25Case& row25 : cases) {
    SCOPED_TRACE(row25.what);
    Screen screen;
    row25.writes(screen);
    EXPECT_EQ(screen.row25Written(), row25.written);
  }
}

}  // namespace
}  // namespace quorvist
