#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "mame/mame_program.h"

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
/// The directory and an entry are used only when the user owns them and
/// neither group nor others can write them; a directory of the user's own
/// that others could write is tightened, and used from the next start on.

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

/// Hands the raw listing stored for this executable to `deliver` in
/// pieces, once the whole entry has been found sound; false on a miss, and
/// then nothing was handed on. No more than a piece is held at a time.
bool replayCachedListing(const ExecutableIdentity& executable,
                         const std::function<void(std::string_view)>& deliver);

class ListingChecksum;

/// A raw listing stored for an executable as it arrives, into a fresh file
/// of its own that commit() renames into place (replacing the executable's
/// entry, and removing the oldest entries beyond kListingCacheEntries). A
/// store that is never committed leaves nothing behind.
class ListingStore {
 public:
  explicit ListingStore(const ExecutableIdentity& executable);
  ~ListingStore();
  ListingStore(const ListingStore&) = delete;
  ListingStore& operator=(const ListingStore&) = delete;

  void append(std::string_view bytes);
  void commit();

 private:
  std::string headerText(std::uint64_t length, std::uint64_t checksum) const;
  void abandon();

  std::string name_;
  std::string identity_;
  std::string temporary_;
  int directory_ = -1;
  int file_ = -1;
  std::unique_ptr<ListingChecksum> checksum_;
};

}  // namespace quorvist
