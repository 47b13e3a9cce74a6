// A small program on the terminal front end for the terminal tests: a red
// double-line frame, some coloured text, and the DOS text of every key it
// gets ("KEY 0 59" for F1, "KEY 27" for Esc) with a running count, until 'q'.
// 'v' hands the terminal to a small shell program that reads a line, and
// takes it back; 'w' writes on row 25, 'c' clears and draws the frame
// again. A signal that ends it ends it by that signal, after the
// terminal is restored, as an unhandled signal would.

#include <csignal>
#include <cstdlib>
#include <string>

#include "console/interrupted.h"
#include "console/text_ops.h"
#include "terminal/terminal_console.h"

namespace {

using quorvist::LineEnd;
using quorvist::Screen;

constexpr int kFrameBottom = 10;

// A frame line: a corner, 76 bars, a corner (appended in place, which GCC
// 12's -Wrestrict takes no offence at).
std::string frameLine(char left, char right) {
  std::string line(1, left);
  line += quorvist::repeated(76, '\xCD');
  line += right;
  return line;
}

void drawFrame(Screen& screen) {
  screen.setColour(4, 0);
  screen.printAt(1, 2, frameLine('\xC9', '\xBB'));
  for (int row = 2; row < kFrameBottom; ++row) {
    screen.printAt(row, 2, "\xBA", LineEnd::stay);
    screen.printAt(row, 79, "\xBA");
  }
  screen.printAt(kFrameBottom, 2, frameLine('\xC8', '\xBC'));
  screen.setColour(14, 1);
  screen.printAt(2, 4, " QUORVIST terminal probe ", LineEnd::stay);
  screen.setColour(15, 0);
  screen.printAt(3, 4, "Press keys; q ends.", LineEnd::stay);
}

std::string keyLine(const std::string& key) {
  std::string line = "KEY";
  for (char c : key) (line += ' ') += std::to_string(static_cast<unsigned char>(c));
  return line;
}

void run(quorvist::TerminalConsole& console) {
  Screen& screen = console.screen();
  screen.clearScreen();
  drawFrame(screen);
  int count = 0;
  int handOvers = 0;
  for (;;) {
    std::string key = console.pollKey();
    if (key.empty()) continue;
    if (key == "q") break;
    if (key == "w") {
      screen.setColour(15, 0);
      screen.printAt(25, 4, "ROW 25 WRITTEN", LineEnd::stay);
      continue;
    }
    if (key == "c") {
      screen.clearScreen();
      drawFrame(screen);
      continue;
    }
    if (key == "v") {
      console.handOverTerminal();
      // What the outside program ended with does not matter to the probe.
      [[maybe_unused]] const int ended = std::system("printf 'outside program, type a line: '; read answer");
      console.takeBackTerminal();
      screen.setColour(9, 0);
      screen.printAt(7, 4, "HANDED BACK " + std::to_string(++handOvers), LineEnd::stay);
      continue;
    }
    ++count;
    screen.setColour(9, 0);
    screen.printAt(5, 4, quorvist::leftPart(keyLine(key) + quorvist::blanks(40), 40), LineEnd::stay);
    screen.printAt(6, 4, "COUNT " + std::to_string(count) + "   ", LineEnd::stay);
  }
  screen.setColour(7, 0);
  screen.printAt(12, 1, "Probe ended.");
}

}  // namespace

int main() {
  quorvist::TerminalConsole console;
  try {
    run(console);
  } catch (const quorvist::Interrupted& interrupted) {
    console.finish();
    std::signal(interrupted.signal, SIG_DFL);
    std::raise(interrupted.signal);
  }
  console.finish();
  return 0;
}
