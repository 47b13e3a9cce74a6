/*
 * Keeps a set of short names, each passed through lowerShortName before it is stored or looked up,
 * so letter case cannot split one game into two entries. Changes stay in memory until save writes
 * the whole set out.
 */
#include "mame/favourites.h"

#include "mame/own_file.h"
#include "mame/short_name.h"

namespace quorvist {

namespace {

// Longer lines hold no short name: there is no need to keep them.
constexpr std::size_t kLongestLine = 64;

}  // namespace

Favourites Favourites::read(const std::filesystem::path& directory) {
  Favourites favourites;
  readOwnFileLines(directory / kFavouritesName, kLongestLine, [&favourites](std::string_view line) {
    if (auto name = lowerShortName(line)) favourites.names_.insert(std::move(*name));
  });
  return favourites;
}

bool Favourites::contains(std::string_view shortName) const {
  const auto name = lowerShortName(shortName);
  return name && names_.contains(*name);
}

bool Favourites::toggle(std::string_view shortName) {
  auto name = lowerShortName(shortName);
  if (!name) return false;
  // The erase reports how many names it removed, so one call both tests for the mark and clears
  // it.
  if (names_.erase(*name) != 0) return false;
  names_.insert(std::move(*name));
  return true;
}

bool Favourites::save(const std::filesystem::path& directory) const {
  std::string content;
  for (const auto& name : names_) content += name + '\n';
  return replaceOwnFile(directory / kFavouritesName, content);
}

}  // namespace quorvist
