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

namespace {

// The characters in front of the line's first blank when all of them are
// MAME's short-name characters, else nothing: one scan finds the blank
// and checks what stands before it.
std::optional<std::string_view> nameInFrontOfTheBlank(std::string_view line) {
  const auto end = std::find_if_not(line.begin(), line.end(), [](char c) { return isShortNameCharacter(c); });
  if (end == line.end() || *end != ' ') return std::nullopt;
  return line.substr(0, static_cast<std::size_t>(end - line.begin()));
}

// A name no longer than its line's layout holds, in a line whose name
// column is `column` wide: a 9-character name in the 10-column layout has
// run into the description.
bool fitsItsLayout(std::string_view name, std::size_t column) {
  return !name.empty() && name.size() <= kLongestShortName && nameColumnFor(name.size()) == column;
}

// The description of a line whose name column is `column` wide.
std::optional<std::string_view> descriptionIn(std::string_view line, std::size_t column) {
  const std::size_t start = column + 1;
  if (line.size() <= start) return std::nullopt;
  return line.substr(start, line.size() - start - 1);
}

}  // namespace

std::optional<std::string_view> listedShortNameOf(std::string_view line) {
  const std::optional<std::string_view> name = nameInFrontOfTheBlank(line);
  if (!name || !fitsItsLayout(*name, nameColumnOf(line))) return std::nullopt;
  return name;
}

std::optional<std::string_view> descriptionOf(std::string_view line) {
  return descriptionIn(line, nameColumnOf(line));
}

std::optional<GameLineFields> gameLineFieldsOf(std::string_view line) {
  const std::optional<std::string_view> name = nameInFrontOfTheBlank(line);
  if (!name) return std::nullopt;
  // A name of up to 8 characters leaves its line in the DOS layout; only a
  // longer one needs the layout looked at.
  const std::size_t column = name->size() <= kDosNameLength ? kDosNameColumn : nameColumnOf(line);
  if (!fitsItsLayout(*name, column)) return std::nullopt;
  const std::optional<std::string_view> description = descriptionIn(line, column);
  if (!description) return std::nullopt;
  return GameLineFields{*name, *description};
}

}  // namespace quorvist
