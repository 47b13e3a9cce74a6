#include "outside/mame_listing.h"

#include "console/cp437.h"
#include "console/text_ops.h"

namespace quorvist {

bool asksForFullListing(const Command& command) {
  for (const std::string& argument : command.arguments) {
    const std::string name = upper(argument);
    if (name == "-LISTFULL" || name == "-LL") return true;
  }
  return false;
}

std::optional<std::string> fullListingLine(std::string_view line) {
  const std::size_t nameEnd = line.find(' ');
  const std::size_t quote = line.find_first_not_of(' ', nameEnd);
  const bool machineLine = nameEnd != 0 && nameEnd != std::string_view::npos &&
                           quote != std::string_view::npos && line[quote] == '"' &&
                           !line.starts_with("Name:");
  if (!machineLine) return std::string(line);
  if (nameEnd > kLongestShortName) return std::nullopt;
  return std::string(line.substr(0, nameEnd)) + blanks(static_cast<long>(kListingNameColumn - nameEnd)) +
         utf8ToCp437(line.substr(quote));
}

}  // namespace quorvist
