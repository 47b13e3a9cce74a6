#include "program/game_line.h"

#include <algorithm>

#include "console/text_ops.h"
#include "mame/short_name.h"

namespace quorvist {

bool isHeaderLine(std::string_view line) { return line.substr(0, 5) == "Name:"; }

std::optional<std::string> shortNameOf(std::string_view line) {
  const std::optional<std::string_view> name = listedShortNameOf(line);
  if (!name) return std::nullopt;
  return upper(*name);
}

std::optional<std::string_view> listedShortNameOf(std::string_view line) {
  const std::size_t nameEnd = line.find(' ');
  // A longer name than its line's layout holds is no name: a 9-character
  // name in the 10-column layout has run into the description.
  if (nameEnd == 0 || nameEnd > kLongestShortName || nameColumnFor(nameEnd) != nameColumnOf(line)) {
    return std::nullopt;
  }
  const std::string_view name = line.substr(0, nameEnd);
  if (!std::all_of(name.begin(), name.end(), isShortNameCharacter)) return std::nullopt;
  return name;
}

std::optional<std::string_view> descriptionOf(std::string_view line) {
  const std::size_t start = nameColumnOf(line) + 1;
  if (line.size() <= start) return std::nullopt;
  return line.substr(start, line.size() - start - 1);
}

}  // namespace quorvist
