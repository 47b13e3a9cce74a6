/*
 * Does the entry arithmetic and the drawing for a list window whose top row is the current entry.
 * Moving and random picking can give a number outside the list, which boundedEntry then brings
 * back. Type-ahead alone keeps state between calls: the search text and its length, which must
 * change together.
 */
#include "program/list_view.h"

#include <optional>
#include <string>

#include "console/keys.h"
#include "console/number_text.h"
#include "console/screen.h"
#include "console/text_ops.h"
#include "program/program_state.h"
#include "program/screen_regions.h"

namespace quorvist {

namespace {

// The first entry whose first `length` characters equal the search text,
// letter case ignored (compared in place: a key may search 9,999 entries).
std::optional<int> firstEntryBeginningWith(int count, const EntryText& text, std::string_view search,
                                           long length) {
  for (int i = 1; i <= count; ++i) {
    // A text shorter than the search is compared whole and so cannot equal it.
    if (compareIgnoringCase(text(i).substr(0, static_cast<std::size_t>(length)), search) == 0) return i;
  }
  return std::nullopt;
}

void drawMark(Screen& screen, int row, int fg, char mark) {
  screen.setColour(fg, 0);
  screen.printAt(row, kDividerColumn, std::string(1, mark));
}

void drawFrameMarks(Screen& screen, int current, int count) {
  // A list of one entry gets both frame marks; an empty one with current at 0 gets just the bottom
  // one.
  if (current == 1) drawMark(screen, kWindowTopRow, 4, kFrameVertical);
  if (current == count) drawMark(screen, kWindowBottomRow, 4, kFrameVertical);
}

void drawArrows(Screen& screen, int current, int count) {
  if (current < count) drawMark(screen, kWindowBottomRow, 15, kArrowDown);
  if (current > 1) drawMark(screen, kWindowTopRow, 15, kArrowUp);
}

}  // namespace

int movedEntry(int current, int scanCode, int count) {
  switch (scanCode) {
    case keys::kDown:
      return current + 1;
    case keys::kUp:
      return current - 1;
    case keys::kPgDn:
      return current + kPageSize;
    case keys::kPgUp:
      return current - kPageSize;
    case keys::kHome:
      return 1;
    case keys::kEnd:
      return count;
    default:
      return current;
  }
}

int boundedEntry(int current, int count, BoundsOrder order) {
  if (order == BoundsOrder::upperElseLower) {
    // Only one bound is applied: with count 0, a current of 1 gives 0 and a current of 0 gives 1.
    if (current > count) return count;
    return current < 1 ? 1 : current;
  }
  // Raising comes first, so with count 0 a current of 0 becomes 1 and is then lowered to 0 again.
  if (current < 1) current = 1;
  if (current > count) current = count;
  return current;
}

// A unit of 0.5 with 10 entries gives 5 - 1 = 4, plus 1 is 5; a unit of 0.99 gives 8.9, cut to 8,
// so 9.
int randomEntry(double unit, int count) { return static_cast<int>(integerPart(unit * count - 1)) + 1; }

void typeAhead(ProgramState& state, int& current, int count, const EntryText& text, char typed) {
  state.searchText += typed;
  state.searchLength += 1;
  if (auto found = firstEntryBeginningWith(count, text, state.searchText, state.searchLength)) {
    current = *found;
    return;
  }
  // If "PA" was typed and nothing begins with "PAC", the C starts a new search of its own.
  const std::string alone(1, typed);
  if (auto found = firstEntryBeginningWith(count, text, alone, 1)) {
    state.searchText = alone;
    state.searchLength = 1;
    current = *found;
    return;
  }
  state.searchText.clear();
  state.searchLength = 0;
}

void drawWindowRows(int current, const std::function<void(int row, int entry)>& drawRow) {
  // Near the end of the list the lower rows get numbers above the count, so drawRow has to cope
  // with entries that do not exist.
  for (int row = kWindowTopRow; row <= kWindowBottomRow; ++row) drawRow(row, current + row - kWindowTopRow);
}

void drawScrollMarks(Screen& screen, int current, int count, MarksOrder order) {
  if (order == MarksOrder::framesFirst) {
    drawFrameMarks(screen, current, count);
    drawArrows(screen, current, count);
  } else {
    drawArrows(screen, current, count);
    drawFrameMarks(screen, current, count);
  }
}

}  // namespace quorvist
