#include "outside/mame_listing.h"

#include "console/cp437.h"
#include "console/text_ops.h"

namespace quorvist {

namespace {

// All bytes or-ed together, with no early stop, so that the compiler checks
// many bytes at a time.
bool isAscii(std::string_view text) {
  unsigned char seen = 0;
  for (char c : text) seen |= static_cast<unsigned char>(c);
  return seen < 0x80;
}

}  // namespace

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
  const std::string_view description = line.substr(quote);
  std::string rewritten;
  rewritten.reserve(kListingNameColumn + description.size());
  rewritten.append(line.substr(0, nameEnd));
  rewritten.append(kListingNameColumn - nameEnd, ' ');
  // Most descriptions are plain ASCII, which UTF-8 and CP437 share.
  if (isAscii(description)) {
    rewritten.append(description);
  } else {
    rewritten.append(utf8ToCp437(description));
  }
  return rewritten;
}

}  // namespace quorvist
