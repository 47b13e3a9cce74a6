#include "outside/mame_listing.h"

#include "console/cp437.h"
#include "console/text_ops.h"

namespace quorvist {

namespace {

// All bytes or-ed together, with no early stop: no branch per byte, and a
// loop the optimiser may turn into vector instructions.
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

bool rewriteFullListingLine(std::string_view line, std::string& rewritten) {
  const std::size_t nameEnd = line.find(' ');
  const std::size_t quote = line.find_first_not_of(' ', nameEnd);
  const bool machineLine = nameEnd != 0 && nameEnd != std::string_view::npos &&
                           quote != std::string_view::npos && line[quote] == '"' &&
                           !line.starts_with("Name:");
  if (!machineLine) {
    rewritten.assign(line);
    return true;
  }
  if (nameEnd > kLongestShortName) return false;
  const std::string_view description = line.substr(quote);
  rewritten.assign(line.substr(0, nameEnd));
  rewritten.append(kListingNameColumn - nameEnd, ' ');
  // Most descriptions are plain ASCII, which UTF-8 and CP437 share.
  if (isAscii(description)) {
    rewritten.append(description);
  } else {
    rewritten.append(utf8ToCp437(description));
  }
  return true;
}

}  // namespace quorvist
