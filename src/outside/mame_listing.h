#pragma once

#include <string>
#include <string_view>

#include "outside/command.h"

namespace quorvist {

/// The width of the short-name column of the listing the program reads:
/// the name (1 to 8 characters) filled with blanks to 10.
inline constexpr std::size_t kListingNameColumn = 10;
inline constexpr std::size_t kLongestShortName = 8;

/// True when the command asks MAME for its full listing (-listfull, or
/// its short form -ll, letter case ignored).
bool asksForFullListing(const Command& command);

/// One line of MAME's full listing in the layout the program reads, into
/// `rewritten` (its content replaced, so a whole listing needs no
/// allocation per line). A machine line (a name, blanks, then the
/// description in double quotes) becomes the name filled with blanks to 10
/// characters and the quoted description in CP437 (MAME writes UTF-8).
/// Every other line, the "Name:" header among them, passes unchanged. A
/// plain ASCII line already in the layout comes back as it is. False when
/// the line is left out: a machine whose name is longer than 8 characters.
bool rewriteFullListingLine(std::string_view line, std::string& rewritten);

}  // namespace quorvist
