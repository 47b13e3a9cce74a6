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

/// What MAME says of itself kept between runs, so that a start asks it
/// nothing: one entry per MAME executable, in $XDG_CACHE_HOME/quorvist (an
/// absolute XDG_CACHE_HOME, else $HOME/.cache/quorvist; neither: no cache).
///
/// An entry is one file, its kind in its name ("listing-" and a hash of
/// the executable's path; another kind of entry for the same executable
/// takes a prefix of its own and the same hash). A listing entry holds the
/// raw full listing and the usage text (the whole output of "-?"): a
/// header line with the layout tag (QUORVIST-LISTING-2), the length of the
/// listing, the length of the usage text, the checksum of both and the
/// executable's identity; then the listing's bytes and the usage text's,
/// exactly as MAME wrote them. It is written to a fresh file of its own
/// and renamed into place, so a reader finds a whole entry or none. An
/// entry that does not match byte for byte (another layout, an older one
/// holding the listing alone among them, truncated, binary, another
/// identity) is a miss. A cache that cannot be read or written is a miss
/// and a store that does nothing: never an error.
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
/// pieces, once the whole entry has been found sound, and gives back the
/// usage text stored with it; nothing on a miss, and then nothing was
/// handed on. No more than a piece of the listing is held at a time.
std::optional<std::string> replayCachedListing(const ExecutableIdentity& executable,
                                               const std::function<void(std::string_view)>& deliver);

class ListingChecksum;

/// A raw listing stored for an executable as it arrives, into a fresh file
/// of its own that commit() completes with the usage text and renames into place (replacing the executable's
/// entry, and removing the oldest entries beyond kListingCacheEntries). A
/// store that is never committed leaves nothing behind.
class ListingStore {
 public:
  explicit ListingStore(const ExecutableIdentity& executable);
  ~ListingStore();
  ListingStore(const ListingStore&) = delete;
  ListingStore& operator=(const ListingStore&) = delete;

  void append(std::string_view bytes);
  void commit(std::string_view usageText);

 private:
  std::string headerText(std::uint64_t length, std::uint64_t usageLength, std::uint64_t checksum) const;
  void abandon();

  std::string name_;
  std::string identity_;
  std::string temporary_;
  int directory_ = -1;
  int file_ = -1;
  std::unique_ptr<ListingChecksum> checksum_;
};

}  // namespace quorvist
