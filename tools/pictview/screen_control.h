#pragma once

#include <string>

namespace quorvist {

/// The terminal's own control strings, from its terminfo entry. `take`
/// enters the alternate screen (which keeps the caller's screen intact
/// underneath) and hides the cursor; `giveBack` undoes both and the
/// colours (and clears the screen where there is no alternate one). Each is empty where the entry lacks it;
/// all are empty for a plain terminal (TERM naming no entry, or one that cannot place the cursor), which
/// `plain()` tells.
struct ScreenControl {
  std::string take;
  std::string giveBack;
  std::string clear;
  std::string resetAttributes;
  std::string cursorAddress;  // a template for tparm
  int colours = 0;            // terminfo's colour count, 0 where it has none

  bool plain() const { return cursorAddress.empty(); }
  /// The bytes that move the cursor to (row, column), counted from 1.
  std::string cursorTo(int row, int column) const;
};

/// The control strings of the terminal on `fd`, as TERM describes it.
ScreenControl readScreenControl(int fd);

}  // namespace quorvist
