#include "mame/short_name.h"

#include <algorithm>

#include "mame/mame_listing.h"

namespace quorvist {

std::optional<std::string> lowerShortName(std::string_view name) {
  if (name.empty() || name.size() > kLongestShortName) return std::nullopt;
  std::string lower;
  lower.reserve(name.size());
  for (const char c : name) {
    if (c >= 'A' && c <= 'Z') {
      lower.push_back(static_cast<char>(c - 'A' + 'a'));
    } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') {
      lower.push_back(c);
    } else {
      return std::nullopt;
    }
  }
  return lower;
}

}  // namespace quorvist
