#include "mame/mame_listing.h"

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

std::size_t nameColumnOf(std::string_view line) {
  const std::size_t nameEnd = line.find(' ');
  const bool longLayout = nameEnd > kDosNameLength && nameEnd <= kLongestShortName &&
                          line.find_first_not_of(' ', nameEnd) == kLongNameColumn;
  return longLayout ? kLongNameColumn : kDosNameColumn;
}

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
  const std::string_view description = line.substr(quote);
  // Without its closing quote the description's last character would be
  // taken for the delimiter.
  if (nameEnd > kLongestShortName || description.size() < 2 || description.back() != '"') return false;
  rewritten.assign(line.substr(0, nameEnd));
  rewritten.append(nameColumnFor(nameEnd) - nameEnd, ' ');
  // Most descriptions are plain ASCII, which UTF-8 and CP437 share.
  if (isAscii(description)) {
    rewritten.append(description);
  } else {
    rewritten.append(utf8ToCp437(description));
  }
  return true;
}

}  // namespace quorvist
