#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

namespace quorvist {

/// The text of a file that the sort holds in memory at once.
inline constexpr std::size_t kSortBlockBytes = 4 << 20;

/// Hands the lines of a DOS text file (up to its first Ctrl-Z) to `emit`
/// in the order SortedLines gives the whole text. At most about
/// `blockBytes` of the text are held at once (more only for a longer
/// line): a larger file is sorted block by block into temporary files,
/// which vanish when closed, and those are merged, equal lines of earlier
/// blocks first. False when the file cannot be read.
bool sortFileLines(const std::filesystem::path& path, const std::function<void(std::string_view)>& emit,
                   std::size_t blockBytes = kSortBlockBytes);

}  // namespace quorvist
