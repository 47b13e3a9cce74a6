#pragma once

#include <string>
#include <vector>

namespace quorvist {

/// The descriptions of the present, supported games, numbered 1 to
/// gameCount (at most 9999, the most the status row's four digits show),
/// in the order of the sorted romshave.txt.
struct GameList {
  static constexpr int kMaxGames = 9999;
  std::vector<std::string> entries = std::vector<std::string>(kMaxGames + 1);
  int gameCount = 0;

  /// Entry i, or the empty text for a number outside 1 to gameCount.
  const std::string& entry(long i) const {
    static const std::string none;
    return i >= 1 && i <= gameCount ? entries[static_cast<std::size_t>(i)] : none;
  }
};

}  // namespace quorvist
