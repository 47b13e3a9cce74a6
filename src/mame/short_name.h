#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvist {

/// MAME's own alphabet for short names: letters (of either case), digits
/// and '_'. Anything else (a dot, a separator, a drive colon, a wildcard, a
/// blank) could make a command or path built from the name mean more than
/// the one file or directory of that game. A table, so that the test is one
/// look-up: it runs for every character of every line of the game database.
inline constexpr std::array<bool, 256> kShortNameCharacters = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c) {
    table[static_cast<std::size_t>(c)] =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  }
  return table;
}();
constexpr bool isShortNameCharacter(char c) { return kShortNameCharacters[static_cast<unsigned char>(c)]; }

/// The name in lower case when it is a MAME short name: 1 to
/// kLongestShortName characters of MAME's alphabet (letters, digits, '_'),
/// so that it is always one literal file name. Nothing otherwise.
std::optional<std::string> lowerShortName(std::string_view name);

}  // namespace quorvist
