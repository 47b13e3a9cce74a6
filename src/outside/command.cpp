/*
 * Renders a command as DOS text and splits a blank-separated command line into a command; the two
 * are not exact inverses, since fromWords keeps '<', '>' and '|' as plain words and text() quotes
 * nothing.
 */
#include "outside/command.h"

#include <algorithm>

namespace quorvist {

std::string Command::text() const {
  std::string text = program;
  for (const auto& argument : arguments) text += " " + argument;
  if (!input.empty()) text += " < " + input;
  if (!output.empty()) text += " > " + output;
  if (pagedByMore) text += errorsPaged ? " 2>&1 | more" : " | more";
  return text;
}

bool Command::isLiteral(std::size_t index) const {
  return std::find(literals.begin(), literals.end(), index) != literals.end();
}

Command Command::fromWords(std::string_view commandLine) {
  Command command;
  std::size_t position = 0;
  while (position < commandLine.size()) {
    std::size_t start = commandLine.find_first_not_of(' ', position);
    if (start == std::string_view::npos) break;
    std::size_t end = commandLine.find(' ', start);
    if (end == std::string_view::npos) end = commandLine.size();
    std::string word(commandLine.substr(start, end - start));
    if (command.program.empty()) {
      command.program = std::move(word);
    } else {
      command.arguments.push_back(std::move(word));
    }
    // The blank at `end` is left for the next search to skip, so repeated blanks make no empty
    // word: "a  b" gives start 0, end 1, then start 3.
    position = end;
  }
  return command;
}

}  // namespace quorvist
