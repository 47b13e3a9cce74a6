#include "mame/mame_listing.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "console/cp437.h"
#include "console/text_ops.h"

namespace quorvist {

namespace {

// All bytes or-ed together, with no early stop: most descriptions are
// plain ASCII.
bool isAscii(std::string_view text) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  return markedBytes(text, [](std::uint64_t word) { return word & kHighBits; }) == 0;
}

// Where the first byte other than a blank stands from `from` on; npos when
// there is none. Eight blanks at a time first: MAME fills its name column
// with a dozen or more.
std::size_t firstNonBlank(std::string_view line, std::size_t from) {
  constexpr std::uint64_t kBlanks = 0x2020202020202020ull;
  std::size_t at = from;
  for (std::uint64_t word = 0; at < line.size() && line.size() - at >= sizeof word; at += sizeof word) {
    std::memcpy(&word, line.data() + at, sizeof word);
    if (word != kBlanks) break;
  }
  for (; at < line.size(); ++at) {
    if (line[at] != ' ') return at;
  }
  return std::string_view::npos;
}

}  // namespace

std::size_t nameColumnOf(std::string_view line) {
  const std::size_t nameEnd = line.find(' ');
  const bool longLayout = nameEnd > kDosNameLength && nameEnd <= kLongestShortName &&
                          firstNonBlank(line, nameEnd) == kLongNameColumn;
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
  const std::size_t quote = firstNonBlank(line, nameEnd);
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
  const std::size_t column = nameColumnFor(nameEnd);
  rewritten.resize(column);
  line.copy(rewritten.data(), nameEnd);
  std::fill(rewritten.begin() + static_cast<std::ptrdiff_t>(nameEnd), rewritten.end(), ' ');
  // Most descriptions are plain ASCII, which UTF-8 and CP437 share.
  if (isAscii(description)) {
    rewritten.append(description);
  } else {
    rewritten.append(utf8ToCp437(description));
  }
  return true;
}

}  // namespace quorvist
