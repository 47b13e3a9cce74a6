#pragma once

#include <array>
#include <string>

namespace quorvist {

/// quorvist.pat in memory: rows 1 to patchGameCount hold a game name in
/// cell 0 and its archive names in cells 1 to 30, all upper case. Row 0
/// collects archives named before the first game and is never consulted.
struct PatchCatalogue {
  static constexpr int kMaxGames = 30;
  static constexpr int kMaxArchives = 30;
  std::array<std::array<std::string, kMaxArchives + 1>, kMaxGames + 1> cells{};
  int patchGameCount = 0;
};

/// The archives offered for one launch, numbered 1 to patchChoiceCount
/// (at most 20), chosen by the letters A to T.
struct PatchChoices {
  static constexpr int kMaxChoices = 20;
  std::array<std::string, kMaxChoices + 1> names{};
  int patchChoiceCount = 0;
};

}  // namespace quorvist
