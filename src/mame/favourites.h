#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace quorvist {

/// The games the user marked as favourites, kept in the MAME directory as
/// kFavouritesName: one short name per LF-ended line, in lower case and
/// name order. The file is replaced whole on each save (a fresh file
/// renamed into place), so it is never seen half written; a damaged file is
/// read as the names that are whole in it, anything else on its lines left
/// out. The shutdown never deletes it.

inline constexpr const char* kFavouritesName = "quorvist.fav";

class Favourites {
 public:
  /// The favourites in the file of `directory`; none when it is missing or
  /// cannot be read (never an error).
  static Favourites read(const std::filesystem::path& directory);

  /// Letter case ignored.
  bool contains(std::string_view shortName) const;
  /// Marks the game when it is not marked and unmarks it when it is; true
  /// when it is marked now. A text that is no short name is never marked.
  bool toggle(std::string_view shortName);
  /// Writes the file of `directory`; false when it cannot (the old file,
  /// if any, then stays as it was).
  bool save(const std::filesystem::path& directory) const;

  /// In lower case, in name order.
  const std::set<std::string, std::less<>>& names() const { return names_; }

 private:
  std::set<std::string, std::less<>> names_;
};

}  // namespace quorvist
