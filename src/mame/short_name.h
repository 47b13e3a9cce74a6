#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvist {

/// MAME's own alphabet for short names: letters (of either case), digits
/// and '_'. Anything else (a dot, a separator, a drive colon, a wildcard, a
/// blank) could make a command or path built from the name mean more than
/// the one file or directory of that game.
constexpr bool isShortNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

/// The name in lower case when it is a MAME short name: 1 to
/// kLongestShortName characters of MAME's alphabet (letters, digits, '_'),
/// so that it is always one literal file name. Nothing otherwise.
std::optional<std::string> lowerShortName(std::string_view name);

}  // namespace quorvist
