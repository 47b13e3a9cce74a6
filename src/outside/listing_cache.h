#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "outside/program_lookup.h"

namespace quorvist {

/// MAME's raw full listing kept between runs, one entry per MAME
/// executable, in $XDG_CACHE_HOME/quorvist (an absolute XDG_CACHE_HOME,
/// else $HOME/.cache/quorvist; neither: no cache).
///
/// An entry is one file: a header line with the layout tag, the length
/// and checksum of what follows, and the executable's identity; then the
/// listing's bytes exactly as MAME wrote them. It is written to a fresh
/// file of its own and renamed into place, so a reader finds a whole entry
/// or none. An entry that does not match byte for byte (another layout,
/// truncated, binary, another identity) is a miss. A cache that cannot be
/// read or written is a miss and a store that does nothing: never an error.

/// How a run of MAME's full listing uses the cache.
enum class ListingCacheUse {
  readAndStore,  ///< a hit stands in for MAME; a miss runs MAME and stores its listing
  storeOnly,     ///< MAME runs whatever the cache holds, and its listing is stored
};

/// Entries kept at most: the oldest stored goes first.
inline constexpr std::size_t kListingCacheEntries = 4;

/// The cache's directory as the environment names it; nothing when it
/// names none.
std::optional<std::filesystem::path> listingCacheDirectory();

/// The raw listing stored for this executable; nothing on a miss.
std::optional<std::string> cachedListing(const ExecutableIdentity& executable);

/// Keeps the raw listing for this executable, replacing its entry, and
/// removes the oldest entries beyond kListingCacheEntries.
void storeListing(const ExecutableIdentity& executable, std::string_view rawListing);

}  // namespace quorvist
