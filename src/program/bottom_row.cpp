/*
 * Chooses one of several competing texts for a single screen row and writes it only when it
 * changes. The array order is the priority: the first text that isn't empty wins, and the colour
 * is picked by the same rule. Drawing borrows the screen's cursor and colours and puts them back.
 */
#include "program/bottom_row.h"

#include <algorithm>

namespace quorvist {

namespace {

// The colour of each slot's text, in the slots' order: the find line bright
// white, hints yellow, progress cyan, the info line grey.
constexpr std::array<std::uint8_t, 4> kSlotColour = {15, 14, 11, 7};

}  // namespace

void BottomRow::set(BottomRowSlot slot, std::string_view text) {
  texts_[index(slot)] = text.substr(0, std::min<std::size_t>(text.size(), kBottomRowWidth));
}

bool BottomRow::shows(BottomRowSlot slot) const {
  const auto first =
      std::find_if(texts_.begin(), texts_.end(), [](const std::string& t) { return !t.empty(); });
  return first != texts_.end() && static_cast<std::size_t>(first - texts_.begin()) == index(slot);
}

std::string BottomRow::shown() const {
  for (const std::string& text : texts_) {
    // The subtraction can't wrap below zero, because set() has cut each text to the row's width.
    if (!text.empty()) return text + std::string(kBottomRowWidth - text.size(), ' ');
  }
  return {};
}

void BottomRow::draw(Screen& screen) {
  std::string want = shown();
  // With all slots empty and nothing drawn both strings are empty, so the row stays untouched.
  if (want == drawn_) return;
  const int row = screen.cursorRow();
  const int column = screen.cursorColumn();
  const int fg = screen.foreground();
  const int bg = screen.background();
  std::uint8_t colour = 7;
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    if (!texts_[i].empty()) {
      colour = kSlotColour[i];
      break;
    }
  }
  screen.setColour(colour, 0);
  screen.printAt(kBottomRow, 1, want.empty() ? std::string(kBottomRowWidth, ' ') : want, LineEnd::stay);
  screen.setColour(fg, bg);
  screen.moveCursor(row, column);
  drawn_ = std::move(want);
}

}  // namespace quorvist
