/*
 * Checks which text a bottom row with several slots shows, and that drawing it disturbs nothing
 * else on the screen. In the drawing test each step builds on what the previous draw left, so the
 * order matters.
 */
#include "program/bottom_row.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvist {
namespace {

std::string rowOf(const Screen& screen) { return screen.rowText(kBottomRow); }

TEST(BottomRow, ShowsTheMostUrgentSlotAndFallsBackWhenItIsFreed) {
  BottomRow row;
  row.set(BottomRowSlot::info, "1980 Namco");
  row.set(BottomRowSlot::progress, "Reading machine facts: 12 of 45");
  EXPECT_TRUE(row.shows(BottomRowSlot::progress));
  // The text shown is padded to the row's width, so only its first 31 characters are compared.
  EXPECT_EQ(row.shown().substr(0, 31), "Reading machine facts: 12 of 45");
  row.set(BottomRowSlot::find, "Find: pac");
  EXPECT_TRUE(row.shows(BottomRowSlot::find));
  row.clear(BottomRowSlot::find);
  row.clear(BottomRowSlot::progress);
  EXPECT_TRUE(row.shows(BottomRowSlot::info));
  EXPECT_EQ(row.shown().size(), static_cast<std::size_t>(kBottomRowWidth));
}

TEST(BottomRow, WritesOnlyWhatChangedAndNeverTouchesAnUnusedRow) {
  Screen screen;
  screen.printAt(kBottomRow, 1, "left by someone else", LineEnd::stay);
  // Unusual colours and cursor position, so a draw that fails to put them back is noticed.
  screen.setColour(5, 1);
  screen.moveCursor(3, 7);
  BottomRow row;
  row.draw(screen);
  EXPECT_EQ(rowOf(screen).substr(0, 20), "left by someone else") << "an empty owner writes nothing";

  row.set(BottomRowSlot::hint, std::string(100, 'x'));
  row.draw(screen);
  EXPECT_EQ(rowOf(screen), std::string(79, 'x') + ' ') << "cut before column 80";
  EXPECT_EQ(screen.cellAt(kBottomRow, 1).fg, 14);
  EXPECT_EQ(screen.cursorRow(), 3);
  EXPECT_EQ(screen.cursorColumn(), 7);
  EXPECT_EQ(screen.foreground(), 5);
  EXPECT_EQ(screen.background(), 1);
  EXPECT_FALSE(screen.row25Written());

  // Empties the record of changes, so the check below speaks for the second draw alone.
  screen.takeChanges();
  row.draw(screen);
  EXPECT_FALSE(screen.changed()) << "the same text is not written twice";

  row.clear(BottomRowSlot::hint);
  row.draw(screen);
  EXPECT_EQ(rowOf(screen), std::string(80, ' ')) << "a freed row is blanked once";
  screen.printAt(kBottomRow, 1, "overwritten", LineEnd::stay);
  row.set(BottomRowSlot::info, "info");
  // Something else wrote over the row, so the remembered text no longer holds; the blanks after
  // "info" must cover all of "overwritten".
  row.forgetDrawn();
  row.draw(screen);
  EXPECT_EQ(rowOf(screen).substr(0, 11), "info       ");
}

}  // namespace
}  // namespace quorvist
