/*
 * Keeps the grid of cells and turns each print into single-cell writes. Text goes byte by byte
 * through put, which stores the cell and leaves wrapping and scrolling to newLine. Clearing,
 * printing and scrolling all end in store, the one place that writes cells_ and so the one that
 * records changes. takeChanges sorts the recorded cells into changed and flickering ones and
 * starts the next frame.
 */
#include "console/screen.h"

#include "console/cp437.h"
#include "console/fatal_error.h"
#include "console/number_text.h"

namespace quorvist {

namespace {
constexpr int kScrollRows = 24;  // rows 1-24 scroll; row 25 stays
constexpr int kZoneWidth = 14;
constexpr int kLastZoneStart = 71;  // a zone starting here or beyond ends the line
}  // namespace

Screen::Screen() { clearScreen(); }

int Screen::indexOf(int row, int col) {
  if (row < 1 || row > kRows || col < 1 || col > kColumns) {
    throw FatalError("screen position " + std::to_string(row) + "," + std::to_string(col) +
                     " is outside 25x80");
  }
  return (row - 1) * kColumns + (col - 1);
}

void Screen::selectTextMode() {}

void Screen::clearScreen() {
  for (int i = 0; i < kCells; ++i) store(i, Cell{' ', fg_, bg_});
  cursorRow_ = 1;
  cursorColumn_ = 1;
  row25Written_ = false;
}

void Screen::setColour(int fg, int bg) {
  if (fg < 0 || fg > 15 || bg < 0 || bg > 7) {
    throw FatalError("colour " + std::to_string(fg) + "," + std::to_string(bg) + " is outside the palette");
  }
  fg_ = static_cast<std::uint8_t>(fg);
  bg_ = static_cast<std::uint8_t>(bg);
}

void Screen::moveCursor(int row, int col) {
  // Called for its range check alone: a bad position throws before the cursor has moved.
  indexOf(row, col);
  cursorRow_ = row;
  cursorColumn_ = col;
}

void Screen::printAt(int row, int col, std::string_view text, LineEnd end) {
  moveCursor(row, col);
  print(text, end);
}

void Screen::print(std::string_view text, LineEnd end) {
  // At column 75 the room is 6: six characters still fit, seven start on the next row.
  auto room = static_cast<std::size_t>(kColumns - cursorColumn_ + 1);
  if (cursorColumn_ != 1 && text.size() > room) newLine();
  bool movedOn = false;
  for (char c : text) movedOn = put(static_cast<std::uint8_t>(c));
  if (end == LineEnd::end && !movedOn) newLine();
}

void Screen::printNumber(long x) { print(numberText(x) + " ", LineEnd::stay); }

void Screen::printToNextZone(std::string_view text) {
  print(text, LineEnd::stay);
  // From column 20 this gives (19 / 14 + 1) * 14 + 1 = 29; from column 57 it gives 71, which ends
  // the line.
  int nextZone = ((cursorColumn_ - 1) / kZoneWidth + 1) * kZoneWidth + 1;
  if (nextZone >= kLastZoneStart) {
    newLine();
    return;
  }
  while (cursorColumn_ < nextZone) put(' ');
}

bool Screen::put(std::uint8_t ch) {
  store(indexOf(cursorRow_, cursorColumn_), Cell{ch, fg_, bg_});
  if (cursorRow_ == kRows) row25Written_ = true;
  if (cursorColumn_ == kColumns) {
    newLine();
    return true;
  }
  ++cursorColumn_;
  return false;
}

// From row 25 as from row 24, rows 1-24 scroll and the cursor lands on row 24.
void Screen::newLine() {
  cursorColumn_ = 1;
  if (cursorRow_ < kScrollRows) {
    ++cursorRow_;
    return;
  }
  scrollUp();
  cursorRow_ = kScrollRows;
}

void Screen::scrollUp() {
  // Ascending order matters: each cell is copied from the row below before that row is
  // overwritten.
  for (int i = 0; i < (kScrollRows - 1) * kColumns; ++i)
    store(i, cells_[static_cast<std::size_t>(i + kColumns)]);
  for (int i = (kScrollRows - 1) * kColumns; i < kScrollRows * kColumns; ++i) store(i, Cell{' ', fg_, bg_});
}

// The first differing write in a frame saves the old content. A cell going from A to blank and
// back to A keeps the blank in between_, because the last write equals the frame start.
void Screen::store(int index, const Cell& content) {
  auto i = static_cast<std::size_t>(index);
  if (cells_[i] == content) return;
  if (!changed_[i]) {
    changed_.set(i);
    frameStart_[i] = cells_[i];
  }
  cells_[i] = content;
  if (content != frameStart_[i]) between_[i] = content;
}

std::uint8_t Screen::charAt(int row, int col) const {
  return cells_[static_cast<std::size_t>(indexOf(row, col))].ch;
}

Cell Screen::cellAt(int row, int col) const { return cells_[static_cast<std::size_t>(indexOf(row, col))]; }

std::string Screen::rowText(int row) const {
  std::string text;
  text.reserve(kColumns);
  for (int col = 1; col <= kColumns; ++col) text.push_back(static_cast<char>(charAt(row, col)));
  return text;
}

std::string Screen::dump() const {
  std::string text;
  for (int row = 1; row <= kRows; ++row) {
    if (row > 1) text.push_back('\n');
    text += cp437ToUtf8(rowText(row));
  }
  return text;
}

Screen::Changes Screen::takeChanges() {
  Changes changes;
  if (changed_.none()) return changes;
  for (std::size_t i = 0; i < changed_.size(); ++i) {
    if (!changed_[i]) continue;
    if (cells_[i] != frameStart_[i]) {
      changes.changed.set(i);
    } else {
      changes.flicker[i] = between_[i];
    }
  }
  changed_.reset();
  return changes;
}

}  // namespace quorvist
