#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvist {

/// One cell of the text screen: a code page 437 byte and its colour pair.
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = 7;  ///< 0-15
  std::uint8_t bg = 0;  ///< 0-7
  friend bool operator==(const Cell&, const Cell&) = default;
};

/// Whether a print ends the line (the cursor goes to column 1 of the next
/// row) or stays on it (the cursor stands just behind the text).
enum class LineEnd { end, stay };

/// The 80x25 DOS text screen: cells of (CP437 byte, colour), a cursor and a
/// current colour pair. It is the single truth of what the program shows;
/// front ends only render it. Rows and columns count from 1.
///
/// Invariants: the cursor row is 1-25 and the column 1-80; printing at the
/// cursor scrolls rows 1-24 only, row 25 is written only at an explicit
/// position.
///
/// Besides the cells it records, for the front ends, which cells changed
/// since the last `takeChanges()` and, for a cell that was written with
/// other content and then restored before the frame (a flicker mark), the
/// in-between content, so that the mark can be shown on alternate frames.
class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;
  static constexpr int kCells = kRows * kColumns;

  Screen();

  /// Switches to 80x25 colour text; the content is undefined until the next
  /// `clearScreen()` (here: unchanged).
  void selectTextMode();
  /// Every cell a blank in the current colour; the cursor to (1, 1).
  void clearScreen();
  void setColour(int fg, int bg);

  /// Moves the cursor to (row, col), then prints the text as `print` does.
  void printAt(int row, int col, std::string_view text, LineEnd end = LineEnd::end);
  /// Prints at the cursor with the DOS rules: a text that does not fit into
  /// the rest of the row, while the cursor is not at column 1, first ends
  /// the line; a longer text wraps to the next row; ending a line on row 24
  /// scrolls rows 1-24; a write that filled column 80 has already moved the
  /// cursor on, so ending that line adds no blank line.
  void print(std::string_view text, LineEnd end = LineEnd::end);
  /// A number printed at the cursor: `numberText(x)` and one blank, staying
  /// on the line.
  void printNumber(long x);
  /// The text, then a move to the next print zone (zones start at columns
  /// 1, 15, 29, 43, 57; a zone that would start at 71 or beyond ends the
  /// line instead). The empty text advances one zone.
  void printToNextZone(std::string_view text);
  /// Places the cursor without writing anything.
  void moveCursor(int row, int col);

  /// True when something was printed on row 25 since the last
  /// `clearScreen()`: a 24-row terminal then shows rows 2-25, else 1-24.
  bool row25Written() const { return row25Written_; }

  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  int foreground() const { return fg_; }
  int background() const { return bg_; }

  /// The character code shown in the cell.
  std::uint8_t charAt(int row, int col) const;
  Cell cellAt(int row, int col) const;
  /// The 80 CP437 bytes of a row.
  std::string rowText(int row) const;
  /// The whole screen as 25 lines of UTF-8 text joined by '\n', trailing
  /// blanks kept, for golden comparisons.
  std::string dump() const;

  /// Cells by index (row - 1) * 80 + (col - 1), for front ends.
  const Cell& cell(int index) const { return cells_[index]; }
  /// True when any cell changed since the last `takeChanges()`.
  bool changed() const { return changed_.any(); }
  /// The set of cells written with new content since the last call, and the
  /// in-between content of every cell that ended where it started (a
  /// flicker); then forgets both.
  struct Changes {
    std::bitset<kCells> changed;
    std::array<std::optional<Cell>, kCells> flicker;
  };
  Changes takeChanges();

 private:
  static int indexOf(int row, int col);
  // Writes at the cursor and advances it; true when it filled column 80
  // and so moved on to the next row.
  bool put(std::uint8_t ch);
  void newLine();
  void scrollUp();
  void store(int index, const Cell& content);

  std::array<Cell, kCells> cells_{};
  // For each cell written since the last takeChanges() with content other
  // than it had then: its content then (the frame start), and the last
  // content it had that differs from it.
  std::bitset<kCells> changed_;
  std::array<Cell, kCells> frameStart_{};
  std::array<Cell, kCells> between_{};
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool row25Written_ = false;
  std::uint8_t fg_ = 7;
  std::uint8_t bg_ = 0;
};

}  // namespace quorvist
