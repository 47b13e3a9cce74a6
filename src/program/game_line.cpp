#include "program/game_line.h"

#include "console/text_ops.h"

namespace quorvist {

bool isHeaderLine(std::string_view line) { return line.substr(0, 5) == "Name:"; }

std::optional<std::string> shortNameOf(std::string_view line) {
  for (std::size_t position = 2; position <= kLongestShortName + 1 && position <= line.size(); ++position) {
    if (line[position - 1] != ' ') continue;
    std::string_view name = line.substr(0, position - 1);
    if (name.find_first_of(".\\/:") != std::string_view::npos) return std::nullopt;
    return upper(name);
  }
  return std::nullopt;
}

std::optional<std::string_view> descriptionOf(std::string_view line) {
  if (line.size() <= kDescriptionStart) return std::nullopt;
  return line.substr(kDescriptionStart, line.size() - kDescriptionStart - 1);
}

}  // namespace quorvist
