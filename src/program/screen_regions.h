#pragma once

namespace quorvist {

/// The regions of the main screen that both panels share, and the frame's
/// characters that the panels put back.
inline constexpr int kStatusRow = 4;
inline constexpr int kWindowTopRow = 6;  ///< the main window: rows 6 to 22
inline constexpr int kWindowBottomRow = 22;
inline constexpr int kFrameBottomRow = 23;
inline constexpr int kBelowFrameRow = 24;  ///< empty while the panels are shown
/// The rows of the main window: what PgUp and PgDn move by in either panel.
inline constexpr int kPageSize = kWindowBottomRow - kWindowTopRow + 1;
inline constexpr int kListColumn = 3;  ///< where the rows of either list begin
/// The game panel closes the bracket of its top row here; the option panel
/// blanks it when it takes over.
inline constexpr int kSelectionCloseColumn = 57;
inline constexpr int kDividerColumn = 58;  ///< the frame line beside the window, or a scroll arrow
inline constexpr int kHelpColumn = 59;     ///< the right-hand column's help block
inline constexpr int kHelpWidth = 19;
inline constexpr int kFrameRightColumn = 79;

/// Where the status row shows the date and the time, and the merge its
/// progress.
inline constexpr int kDateColumn = 32;
inline constexpr int kProgressColumn = 45;
inline constexpr int kTimeColumn = 46;
/// Where the status row shows the selected game's ROM set name (F5).
inline constexpr int kRomSetNameColumn = 70;

inline constexpr char kFrameVertical = static_cast<char>(186);
inline constexpr char kArrowUp = 24;
inline constexpr char kArrowDown = 25;

}  // namespace quorvist
