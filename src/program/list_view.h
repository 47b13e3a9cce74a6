#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quorvist {

class Screen;
struct ProgramState;

/// The list either panel shows in the main window: entries numbered 1 to
/// count, the current one on the window's top row, the next ones below it.
/// The panels differ only in what they hand in: the text type-ahead
/// matches, the order of the bounds and the order of the scroll marks.

/// The current entry after a move key, by its scan code: Down and Up by
/// one, PgDn and PgUp by a window's rows, Home to 1, End to count. Any
/// other key leaves it. The result is not yet bounded.
int movedEntry(int current, int scanCode, int count);

/// Which bound is checked first. The game panel raises an entry below 1
/// and then lowers one above count; the option panel checks only one of
/// the two, the upper one first. They differ for an empty list, where the game
/// panel always ends on 0 and the option panel moves between 0 and 1.
enum class BoundsOrder { lowerThenUpper, upperElseLower };
int boundedEntry(int current, int count, BoundsOrder order);

/// F8's pick from a random unit in [0, 1): the integer part of
/// (unit x count - 1), plus 1. Before the bounds it lies between 0 and
/// count - 1, so entry 1 is reached from two results and entry count is
/// never picked while count is above 1.
int randomEntry(double unit, int count);

/// The text of entry i that type-ahead compares with what was typed.
using EntryText = std::function<std::string_view(int)>;

/// Type-ahead for one typed character: appends it to the search text and
/// makes current the first entry whose text begins with it, letter case
/// ignored; failing that, the first entry that begins with the character
/// alone, which then becomes the whole search text; failing that too, the
/// search text is emptied and current stays. The search always begins at
/// entry 1.
void typeAhead(ProgramState& state, int& current, int count, const EntryText& text, char typed);

/// Draws every row of the window, top to bottom, through drawRow(row,
/// entry), with the current entry on the top row.
void drawWindowRows(int current, const std::function<void(int row, int entry)>& drawRow);

/// The marks at column 58 for a list showing `current` of `count` at its
/// top row: an arrow where the list can move on, the red frame line where
/// it cannot. The game panel draws the frame lines first, the option panel
/// the arrows; the order decides the colour left current (white after an
/// arrow, red after a frame line) where both are drawn.
enum class MarksOrder { framesFirst, arrowsFirst };
void drawScrollMarks(Screen& screen, int current, int count, MarksOrder order);

}  // namespace quorvist
