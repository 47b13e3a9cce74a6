#pragma once

namespace quorvist {

/// The regions of the main screen that both panels share, and the frame's
/// characters that the panels put back.
inline constexpr int kStatusRow = 4;
inline constexpr int kWindowTopRow = 6;     ///< the main window: rows 6 to 22
inline constexpr int kWindowBottomRow = 22;
inline constexpr int kDividerColumn = 58;   ///< the frame line beside the window, or a scroll arrow
inline constexpr int kHelpColumn = 59;      ///< the right-hand column's help block

inline constexpr char kFrameVertical = static_cast<char>(186);
inline constexpr char kArrowUp = 24;
inline constexpr char kArrowDown = 25;

}  // namespace quorvist
