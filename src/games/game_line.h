#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvist {

/// A line of the game database dirlist2.txt. A game line holds the short
/// name in characters 1 to 10 (the name, then blanks), a delimiter in
/// character 11, the description, and a closing delimiter as its last
/// character. A header line begins with "Name:".

bool isHeaderLine(std::string_view line);

/// The characters in front of the first blank among characters 2 to 9,
/// upper-cased. Nothing when no blank stands there, or when the name is
/// not a plain file name (it holds '.', '\\', '/' or ':'), so that a name
/// read from the listing can never lead a command outside its directory.
std::optional<std::string> shortNameOf(std::string_view line);

/// The line without its first 11 characters and its last one (a view into
/// the line); nothing when the line has fewer than 12 characters.
std::optional<std::string_view> descriptionOf(std::string_view line);

}  // namespace quorvist
