#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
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

/// The kinds of entry kept for one executable, each a file of its own.
enum class CacheEntryKind { listing, machineFacts };

/// As replayCachedListing, for an entry of any kind (an entry other than the
/// listing keeps no usage text: an empty one comes back on a hit).
std::optional<std::string> replayCachedEntry(CacheEntryKind kind, const ExecutableIdentity& executable,
                                             const std::function<void(std::string_view)>& deliver);

class ListingChecksum;

/// An entry of any kind read once, straight into memory of the caller's,
/// for bytes that are taken whole (the machine facts): once the header is
/// found sound for this executable, read() fills what it is given with the
/// entry's bytes in order, and those bytes count only when whole() finds
/// every one of them read and the entry's checksum holding.
class CachedEntryReader {
 public:
  CachedEntryReader(CacheEntryKind kind, const ExecutableIdentity& executable);
  ~CachedEntryReader();
  CachedEntryReader(const CachedEntryReader&) = delete;
  CachedEntryReader& operator=(const CachedEntryReader&) = delete;

  /// The number of the entry's bytes not yet read; nothing on a miss.
  std::optional<std::uint64_t> length() const;
  /// Fills `into` with the entry's next bytes; false (and every later read
  /// false too) past their end or when the file cannot be read.
  bool read(std::span<char> into);
  /// True when every byte was read and the entry is whole; asked once,
  /// at the end.
  bool whole();

 private:
  bool fail();  // closes the file: every later call fails

  int file_ = -1;
  std::uint64_t offset_ = 0;  // where the next byte is read
  std::uint64_t end_ = 0;     // where the bytes end (and the usage text starts)
  std::uint64_t usageLength_ = 0;
  std::uint64_t expected_ = 0;  // the header's checksum
  std::unique_ptr<ListingChecksum> checksum_;
};

/// A raw listing (or an entry of another kind) stored for an executable as
/// it arrives, into a fresh file of its own that commit() completes with
/// the usage text (none for another kind) and renames into place
/// (replacing the executable's entry, and removing the oldest entries of its
/// kind beyond kListingCacheEntries). A store that is never committed
/// leaves nothing behind.
class ListingStore {
 public:
  explicit ListingStore(const ExecutableIdentity& executable, CacheEntryKind kind = CacheEntryKind::listing);
  ~ListingStore();
  ListingStore(const ListingStore&) = delete;
  ListingStore& operator=(const ListingStore&) = delete;

  void append(std::string_view bytes);
  void commit(std::string_view usageText = {});

 private:
  std::string headerText(std::uint64_t length, std::uint64_t usageLength, std::uint64_t checksum) const;
  void abandon();

  CacheEntryKind kind_;
  std::string name_;
  std::string identity_;
  std::string temporary_;
  int directory_ = -1;
  int file_ = -1;
  std::unique_ptr<ListingChecksum> checksum_;
};

}  // namespace quorvist
