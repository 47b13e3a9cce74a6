/*
 * Wipes the screen in one of five ways, picked by number from a table of function pointers.
 * exitProgram sets the colour and draws the number first, because the effects draw in whatever
 * colour is current. The three cell wipes take their speed from pauseStep, while the fade and the
 * scroll hold after a whole pass or line.
 */
#include "flow/exit_effects.h"

#include <array>
#include <chrono>
#include <string>

#include "program/program.h"

namespace quorvist {

namespace {

using std::chrono::milliseconds;

/// Each scrolled line and each fade pass is held long enough that the
/// effect takes about a second on any machine.
constexpr milliseconds kScrollLinePause{33};
constexpr milliseconds kFadePassPause{250};
/// With about 1900 cells a wipe takes about a second.
constexpr std::chrono::microseconds kPauseStepLength{500};

constexpr int kLastRow = 23;
constexpr int kLastWipedColumn = 79;

void blankAt(Program& program, int row, int col, LineEnd end) { program.screen.printAt(row, col, " ", end); }

void spiralBlank(Program& program, int row, int col) {
  pauseStep(program);
  blankAt(program, row, col, LineEnd::stay);
}

}  // namespace

void spiralWipe(Program& program) {
  int left = 1;
  int right = kLastWipedColumn;
  int top = 1;
  int bottom = kLastRow;
  for (;;) {
    for (int col = left; col <= right; ++col) spiralBlank(program, top, col);
    ++top;
    for (int row = top; row <= bottom; ++row) spiralBlank(program, row, right);
    --right;
    // Eleven full turns leave row 12 alone. The twelfth writes it over columns 12 to 68 and back
    // over 67 to 12, and the thirteenth repeats row 13 over columns 13 to 67 before this test
    // stops at bottom 11. That is 1817 cells plus 56 and 55 repeats.
    if (bottom < 12) return;
    for (int col = right; col >= left; --col) spiralBlank(program, bottom, col);
    --bottom;
    for (int row = bottom; row >= top; --row) spiralBlank(program, row, left);
    ++left;
  }
}

void fadeAway(Program& program) {
  Screen& screen = program.screen;
  for (int pass = 1; pass <= 4; ++pass) {
    for (int row = 1; row <= kLastRow; ++row) {
      for (int col = 1; col <= Screen::kColumns; ++col) {
        int code = screen.charAt(row, col) - 30;
        // A cell reading 65 becomes 35 and then a blank, which stays blank. One reading 200 ends
        // at 80, so four passes leave high codes visible.
        if (code < 33) code = 32;
        screen.printAt(row, col, std::string(1, static_cast<char>(code)));
      }
    }
    program.console.pause(kFadePassPause);
  }
}

void scrollAway(Program& program) {
  program.screen.moveCursor(24, 1);
  for (int line = 1; line <= 30; ++line) {
    program.screen.print("");
    program.console.pause(kScrollLinePause);
  }
}

void backwardWipe(Program& program) {
  for (int row = kLastRow; row >= 1; --row) {
    for (int col = kLastWipedColumn; col >= 1; --col) {
      blankAt(program, row, col, LineEnd::end);
      pauseStep(program);
    }
  }
}

void forwardWipe(Program& program) {
  for (int row = 1; row <= kLastRow; ++row) {
    for (int col = 1; col <= kLastWipedColumn; ++col) {
      blankAt(program, row, col, LineEnd::end);
      pauseStep(program);
    }
  }
}

void pauseStep(Program& program) { program.console.pause(kPauseStepLength); }

void runExitEffect(Program& program, int n) {
  using Effect = void (*)(Program&);
  static constexpr std::array<Effect, 5> kEffects{spiralWipe, fadeAway, scrollAway, backwardWipe,
                                                  forwardWipe};
  // The table's order fixes the numbering. at() throws std::out_of_range for a number outside 1 to
  // 5, 0 included, since it wraps to a huge index.
  kEffects.at(static_cast<std::size_t>(n - 1))(program);
}

}  // namespace quorvist
