#include "program/game_line.h"

#include <algorithm>

#include "console/text_ops.h"

namespace quorvist {

namespace {

// MAME's own alphabet for short names. Anything else (a dot, a separator, a
// drive colon, a wildcard, a blank) could make a command built from the
// name mean more than the one file or directory of that game.
bool isShortNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

bool isHeaderLine(std::string_view line) { return line.substr(0, 5) == "Name:"; }

std::optional<std::string> shortNameOf(std::string_view line) {
  for (std::size_t position = 2; position <= kLongestShortName + 1 && position <= line.size(); ++position) {
    if (line[position - 1] != ' ') continue;
    const std::string_view name = line.substr(0, position - 1);
    if (!std::all_of(name.begin(), name.end(), isShortNameCharacter)) return std::nullopt;
    return upper(name);
  }
  return std::nullopt;
}

std::optional<std::string_view> descriptionOf(std::string_view line) {
  if (line.size() <= kDescriptionStart) return std::nullopt;
  return line.substr(kDescriptionStart, line.size() - kDescriptionStart - 1);
}

}  // namespace quorvist
