#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "outside/command.h"

namespace quorvist {

/// The listing the program reads has two layouts, and a line's own name
/// tells which: a name of 1 to 8 characters is filled with blanks to 10
/// (the DOS layout), a longer one of up to 16 (MAME's limit) is filled
/// with blanks to 18, as MAME itself lays out every line. Either way the
/// opening delimiter of the description stands right behind the name column.
inline constexpr std::size_t kDosNameLength = 8;
inline constexpr std::size_t kDosNameColumn = 10;
inline constexpr std::size_t kLongestShortName = 16;
inline constexpr std::size_t kLongNameColumn = 18;

/// The width of the name column for a name of `nameLength` characters
/// (1 to kLongestShortName).
constexpr std::size_t nameColumnFor(std::size_t nameLength) {
  return nameLength <= kDosNameLength ? kDosNameColumn : kLongNameColumn;
}

/// The width of the name column of a listing line: kLongNameColumn when
/// the line is in the long layout (its first blank behind a name of 9 to
/// 16 characters, blanks from there to the 18th character and a non-blank
/// as the 19th), kDosNameColumn for every other line.
std::size_t nameColumnOf(std::string_view line);

/// True when the command asks MAME for its full listing (-listfull, or
/// its short form -ll, letter case ignored).
bool asksForFullListing(const Command& command);

/// One line of MAME's full listing in the layout the program reads, into
/// `rewritten` (its content replaced, so a whole listing needs no
/// allocation per line). A machine line (a name, blanks, then the
/// description in double quotes) becomes the name filled with blanks to its
/// name column (nameColumnFor) and the quoted description in CP437 (MAME
/// writes UTF-8). Every other line, the "Name:" header among them, passes
/// unchanged. A plain ASCII line already in the layout comes back as it is.
/// False when the line is left out: a machine whose name is longer than
/// kLongestShortName, or whose description lacks its closing quote.
bool rewriteFullListingLine(std::string_view line, std::string& rewritten);

}  // namespace quorvist
