#pragma once

#include <string>
#include <vector>

namespace quorvist {

/// One game of the list: the short name of its ROM set and its description
/// as MAME's listing gives it. The machine's further facts join it here.
struct GameEntry {
  std::string shortName;
  std::string description;
  /// A parent listed with its clones folded under it: how many of them
  /// are shown with it, and whether they stand below it now.
  int clones = 0;
  bool unfolded = false;
};

/// The present, supported games, numbered 1 to gameCount, in the order of
/// the sorted romshave.txt. For the DOS MAME the table holds at most
/// kMaxGames (the most the status row's four digits show); for today's
/// MAME every present set.
struct GameList {
  static constexpr int kMaxGames = 9999;
  std::vector<GameEntry> entries = std::vector<GameEntry>(kMaxGames + 1);
  int gameCount = 0;

  /// Entry i, or an empty entry for a number outside 1 to gameCount.
  const GameEntry& entry(long i) const {
    static const GameEntry none;
    return i >= 1 && i <= gameCount ? entries[static_cast<std::size_t>(i)] : none;
  }
  /// The description of entry i, which the list shows and type-ahead
  /// searches.
  const std::string& description(long i) const { return entry(i).description; }
};

}  // namespace quorvist
