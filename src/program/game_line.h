#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mame/mame_listing.h"

namespace quorvist {

/// A line of the game database dirlist2.txt, in a layout the listing
/// rewrite writes. A game line holds the short name in its name column
/// (nameColumnOf: the name, then blanks), a delimiter behind it, the
/// description, and a closing delimiter as its last character. A header
/// line begins with "Name:".

bool isHeaderLine(std::string_view line);

/// The characters in front of the first blank, upper-cased, when they are
/// 1 to 8 characters, or 9 to 16 in a line of the long layout. Nothing
/// otherwise, or when the name holds anything but MAME's short-name
/// characters (letters, digits, '_'), so that a name read from the listing
/// is always one literal file name that stays in its directory.
std::optional<std::string> shortNameOf(std::string_view line);
/// The same name as the line has it, letter case kept (a view into the
/// line), by the same rules.
std::optional<std::string_view> listedShortNameOf(std::string_view line);

/// The line without its name column (nameColumnOf), its opening delimiter
/// and its last character (a view into the line); nothing when the line is
/// too short to hold a description.
std::optional<std::string_view> descriptionOf(std::string_view line);

/// The listed short name and the description of a game line, by the rules
/// of listedShortNameOf and descriptionOf.
struct GameLineFields {
  std::string_view name;
  std::string_view description;
};
/// Both fields from one reading of the line's name column; nothing when
/// either is missing.
std::optional<GameLineFields> gameLineFieldsOf(std::string_view line);

}  // namespace quorvist
