#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace quorvist {

/// The newest snapshot today's MAME keeps of the game in the snapshot
/// folder: of <folder>/<name>.png (the single name an older bridge used)
/// and <folder>/<name>/*.png (MAME's numbered ones), the regular file
/// changed last, the greater name among those changed at the same time.
/// The short name is taken in lower case, as MAME writes it, and as a
/// literal. Relative to the folder; nothing when there is none.
std::optional<std::filesystem::path> newestSnapshot(const std::filesystem::path& folder,
                                                    std::string_view shortName);

}  // namespace quorvist
