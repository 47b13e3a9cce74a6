#pragma once

#include <string>
#include <vector>

namespace quorvist {

class Console;

/// What `more` shows while it waits for a key.
inline constexpr const char* kMorePrompt = "-- More --";

/// Pages the lines onto the console's screen at the cursor, as DOS `more`
/// does: lines until the scrolling rows are full (23 rows of lines, the
/// prompt on the 24th), then the prompt until any key, which is wiped
/// before the next page. Ctrl-C (shown as "^C"), q or Esc at the prompt
/// ends the paging early, as if the lines had run out; while the prompt
/// waits, Ctrl-C is read as a key and does not end the program.
void pageLines(Console& console, const std::vector<std::string>& lines);

}  // namespace quorvist
