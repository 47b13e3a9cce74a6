/*
 * Checks a name against MAME's alphabet and folds it to lower case in one pass, giving up at the
 * first refused character.
 */
#include "mame/short_name.h"

#include "mame/mame_listing.h"

namespace quorvist {

std::optional<std::string> lowerShortName(std::string_view name) {
  if (name.empty() || name.size() > kLongestShortName) return std::nullopt;
  std::string lower;
  lower.reserve(name.size());
  for (const char c : name) {
    if (!isShortNameCharacter(c)) return std::nullopt;
    lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return lower;
}

}  // namespace quorvist
