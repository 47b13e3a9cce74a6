#include "mame/listing_cache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <system_error>
#include <vector>

#include "console/file_writing.h"
#include "console/regular_file.h"
#include "outside/descriptor.h"

namespace fs = std::filesystem;

namespace quorvist {

// Eight bytes at a time: cheap beside reading the file, and enough to tell
// a torn or overwritten entry from a whole one (no defence against anyone
// forging an entry, who could as well replace MAME: that is what the trust
// rule below is for). Fed in pieces of any size, it gives what it gives
// for the bytes in one piece.
class ListingChecksum {
 public:
  void add(std::string_view bytes) {
    length_ += bytes.size();
    if (!carry_.empty()) {
      const std::size_t taken = std::min(bytes.size(), 8 - carry_.size());
      carry_.append(bytes.substr(0, taken));
      bytes.remove_prefix(taken);
      if (carry_.size() < 8) return;
      addWord(carry_.data());
      carry_.clear();
    }
    for (; bytes.size() >= 8; bytes.remove_prefix(8)) addWord(bytes.data());
    carry_.assign(bytes);
  }

  std::uint64_t length() const { return length_; }

  std::uint64_t value() const {
    std::uint64_t sum = sum_;
    for (const char c : carry_) sum = mix(sum, static_cast<unsigned char>(c));
    return mix(sum, length_);
  }

 private:
  static std::uint64_t mix(std::uint64_t sum, std::uint64_t word) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    return ((sum ^ word) * kMultiplier) ^ (sum >> 29);
  }
  void addWord(const char* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, 8);
    sum_ = mix(sum_, word);
  }

  std::uint64_t sum_ = 0;
  std::uint64_t length_ = 0;
  std::string carry_;  // the bytes of a word not yet whole
};

namespace {

// Each kind's layout tag and file names.
struct KindNames {
  std::string_view layoutTag;
  std::string_view entryPrefix;
};

KindNames namesOf(CacheEntryKind kind) {
  if (kind == CacheEntryKind::machineFacts) return {"QUORVIST-FACTS-2", "facts-"};
  return {"QUORVIST-LISTING-2", "listing-"};
}
constexpr std::string_view kTemporaryPrefix = "tmp-";
constexpr std::size_t kHashDigits = 16;
// The piece of an entry read at a time.
constexpr std::size_t kPieceSize = 1 << 18;
// A temporary file this old was left by a store that never finished.
constexpr std::time_t kAbandonedSeconds = 3600;

std::uint64_t checksumOf(std::string_view bytes) {
  ListingChecksum checksum;
  checksum.add(bytes);
  return checksum.value();
}

std::string hexOf(std::uint64_t value) {
  char digits[kHashDigits + 1];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
  return digits;
}

// One entry per executable path: a replaced MAME replaces its entry.
std::string entryName(CacheEntryKind kind, const ExecutableIdentity& executable) {
  return std::string(namesOf(kind).entryPrefix) + hexOf(checksumOf(executable.resolvedPath.native()));
}

// The identity as it stands at the end of the header line; the path last,
// as it may hold blanks. A path with a line end cannot be written there.
std::optional<std::string> identityText(const ExecutableIdentity& executable) {
  const std::string& path = executable.resolvedPath.native();
  if (path.find('\n') != std::string::npos) return std::nullopt;
  char numbers[128];
  std::snprintf(numbers, sizeof numbers, "%llu %llu %lld %lld.%09lld ",
                static_cast<unsigned long long>(executable.device),
                static_cast<unsigned long long>(executable.inode), static_cast<long long>(executable.size),
                static_cast<long long>(executable.modifiedSeconds),
                static_cast<long long>(executable.modifiedNanoseconds));
  return numbers + path;
}

// The trust rule: the cache's directory and its entries are trusted only
// when they are the user's own and nobody else can write them, as the
// descriptor in hand shows. Anything else is not used.
bool trusted(const struct stat& status) {
  return status.st_uid == ::geteuid() && (status.st_mode & 022) == 0;
}

// The cache directory opened without following a link in its last
// component; created first when asked. -1 when there is none or it is not
// to be trusted; the user's own directory that others could write is
// closed to them for the next start.
int openCacheDirectory(bool create) {
  const auto directory = listingCacheDirectory();
  if (!directory) return -1;
  if (create) {
    std::error_code error;
    fs::create_directories(directory->parent_path(), error);
    ::mkdir(directory->c_str(), 0700);
  }
  const int fd = ::open(directory->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat status {};
  const bool known = ::fstat(fd, &status) == 0;
  if (known && trusted(status)) return fd;
  if (known && status.st_uid == ::geteuid()) ::fchmod(fd, status.st_mode & 07755);
  ::close(fd);
  return -1;
}

// The usage text is a screenful; an entry that claims more is damaged.
constexpr std::uint64_t kLongestUsageText = 1 << 20;

// What an entry's header line says of the listing and usage text behind it.
struct EntryHeader {
  std::uint64_t length = 0;
  std::uint64_t usageLength = 0;
  std::uint64_t checksum = 0;
};

// A decimal number and the blank behind it; nothing when there is none.
std::optional<const char*> numberAndBlank(const char* at, const char* end, std::uint64_t& value) {
  const auto [after, error] = std::from_chars(at, end, value);
  if (error != std::errc() || after == end || *after != ' ') return std::nullopt;
  return after + 1;
}

// The header line "<tag> <length> <usage length> <checksum> <identity>"
// (line end left off), when it is one and names this identity.
std::optional<EntryHeader> headerOf(std::string_view header, std::string_view layoutTag,
                                    std::string_view identity) {
  if (!header.starts_with(layoutTag) || header.substr(layoutTag.size(), 1) != " ") return std::nullopt;
  header.remove_prefix(layoutTag.size() + 1);
  EntryHeader parsed;
  const char* end = header.data() + header.size();
  const auto afterLength = numberAndBlank(header.data(), end, parsed.length);
  if (!afterLength) return std::nullopt;
  const auto afterUsage = numberAndBlank(*afterLength, end, parsed.usageLength);
  if (!afterUsage || parsed.usageLength > kLongestUsageText) return std::nullopt;
  const auto [afterChecksum, checksumError] = std::from_chars(*afterUsage, end, parsed.checksum, 16);
  if (checksumError != std::errc() || afterChecksum == end || *afterChecksum != ' ') return std::nullopt;
  if (std::string_view(afterChecksum + 1, end) != identity) return std::nullopt;
  return parsed;
}

// Reads `length` bytes of the file from `offset` on in pieces, handing each
// on; false when the file ends first.
bool readPieces(int fd, std::uint64_t offset, std::uint64_t length, std::vector<char>& buffer,
                const std::function<void(std::string_view)>& deliver) {
  while (length > 0) {
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(length, buffer.size()));
    const ssize_t got = ::pread(fd, buffer.data(), wanted, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    deliver(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    offset += static_cast<std::uint64_t>(got);
    length -= static_cast<std::uint64_t>(got);
  }
  return true;
}

// The start of an entry read to find its header line: room for the
// longest identity, whose path is no longer than PATH_MAX.
constexpr std::size_t kHeaderPiece = 8192;

// An entry's file opened without following a link, when it is a regular
// file the trust rule allows; -1 otherwise.
int openTrustedEntry(int directory, const std::string& name, struct stat& status) {
  const int fd = openRegularFile(directory, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0, &status);
  if (fd < 0 || trusted(status)) return fd;
  ::close(fd);
  return -1;
}

// Where an entry's bytes start and what its header line says of them, when
// that line is sound for this identity and the file's size is what it says.
struct EntryStart {
  std::uint64_t offset = 0;
  EntryHeader header;
};

std::optional<EntryStart> entryStart(int file, const struct stat& status, CacheEntryKind kind,
                                     std::string_view identity) {
  char start[kHeaderPiece];
  const ssize_t got = ::pread(file, start, sizeof start, 0);
  if (got <= 0) return std::nullopt;
  const std::string_view read(start, static_cast<std::size_t>(got));
  const std::size_t lineEnd = read.find('\n');
  if (lineEnd == std::string_view::npos) return std::nullopt;
  const auto header = headerOf(read.substr(0, lineEnd), namesOf(kind).layoutTag, identity);
  const std::uint64_t offset = lineEnd + 1;
  if (!header ||
      static_cast<std::uint64_t>(status.st_size) != offset + header->length + header->usageLength) {
    return std::nullopt;
  }
  return EntryStart{offset, *header};
}

// Hands on the listing of the entry and gives back its usage text, when
// the entry is whole and belongs to this identity: read once to check it,
// then once more to deliver it, so that no more than a piece of the
// listing is ever held.
std::optional<std::string> replayEntry(int directory, CacheEntryKind kind, const std::string& name,
                                       std::string_view identity,
                                       const std::function<void(std::string_view)>& deliver) {
  struct stat status {};
  const Descriptor file(openTrustedEntry(directory, name, status));
  if (!file.valid()) return std::nullopt;
  const auto start = entryStart(file.get(), status, kind, identity);
  if (!start) return std::nullopt;
  const std::uint64_t offset = start->offset;
  const EntryHeader& header = start->header;
  std::vector<char> buffer(kPieceSize);
  ListingChecksum checksum;
  std::string usage;
  if (!readPieces(file.get(), offset, header.length, buffer,
                  [&checksum](std::string_view piece) { checksum.add(piece); }) ||
      !readPieces(file.get(), offset + header.length, header.usageLength, buffer,
                  [&usage](std::string_view piece) { usage += piece; })) {
    return std::nullopt;
  }
  checksum.add(usage);
  if (checksum.value() != header.checksum ||
      !readPieces(file.get(), offset, header.length, buffer, deliver)) {
    return std::nullopt;
  }
  return usage;
}

// A new file of our own in the directory, as mkstemp makes one, but
// relative to the opened directory. -1 when none could be made.
int createTemporary(int directory, std::string& name) {
  std::random_device source;
  for (int attempt = 0; attempt < 16; ++attempt) {
    name = std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" +
           hexOf((static_cast<std::uint64_t>(source()) << 32) | source());
    const int fd =
        ::openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool isEntryName(std::string_view prefix, std::string_view name) {
  if (!name.starts_with(prefix) || name.size() != prefix.size() + kHashDigits) return false;
  return name.substr(prefix.size()).find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

struct StoredEntry {
  std::string name;
  timespec modified;
};

bool newerFirst(const StoredEntry& a, const StoredEntry& b) {
  if (a.modified.tv_sec != b.modified.tv_sec) return a.modified.tv_sec > b.modified.tv_sec;
  return a.modified.tv_nsec > b.modified.tv_nsec;
}

// Removes the oldest entries beyond the limit (the one just stored stays)
// and temporary files that a store abandoned long ago. Only files of the
// cache's own names are touched.
void removeOldEntries(int directory, CacheEntryKind kind, const std::string& kept) {
  DIR* listing = ::fdopendir(::dup(directory));
  if (listing == nullptr) return;
  std::vector<StoredEntry> others;
  const std::time_t now = std::time(nullptr);
  for (const dirent* item; (item = ::readdir(listing)) != nullptr;) {
    const std::string name = item->d_name;
    struct stat status {};
    if (::fstatat(directory, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode)) {
      continue;
    }
    if (isEntryName(namesOf(kind).entryPrefix, name) && name != kept) {
      others.push_back({name, status.st_mtim});
    } else if (name.starts_with(kTemporaryPrefix) && now - status.st_mtim.tv_sec > kAbandonedSeconds) {
      ::unlinkat(directory, name.c_str(), 0);
    }
  }
  ::closedir(listing);
  std::sort(others.begin(), others.end(), newerFirst);
  for (std::size_t i = kListingCacheEntries - 1; i < others.size(); ++i) {
    ::unlinkat(directory, others[i].name.c_str(), 0);
  }
}

}  // namespace

std::optional<fs::path> listingCacheDirectory() {
  const char* cacheHome = std::getenv("XDG_CACHE_HOME");
  if (cacheHome != nullptr && cacheHome[0] == '/') return fs::path(cacheHome) / "quorvist";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return fs::path(home) / ".cache" / "quorvist";
  return std::nullopt;
}

std::optional<std::string> replayCachedListing(const ExecutableIdentity& executable,
                                               const std::function<void(std::string_view)>& deliver) {
  return replayCachedEntry(CacheEntryKind::listing, executable, deliver);
}

std::optional<std::string> replayCachedEntry(CacheEntryKind kind, const ExecutableIdentity& executable,
                                             const std::function<void(std::string_view)>& deliver) {
  const auto identity = identityText(executable);
  if (!identity) return std::nullopt;
  const Descriptor directory(openCacheDirectory(false));
  if (!directory.valid()) return std::nullopt;
  return replayEntry(directory.get(), kind, entryName(kind, executable), *identity, deliver);
}

CachedEntryReader::CachedEntryReader(CacheEntryKind kind, const ExecutableIdentity& executable) {
  const auto identity = identityText(executable);
  if (!identity) return;
  const Descriptor directory(openCacheDirectory(false));
  if (!directory.valid()) return;
  struct stat status {};
  file_ = openTrustedEntry(directory.get(), entryName(kind, executable), status);
  if (file_ < 0) return;
  const auto start = entryStart(file_, status, kind, *identity);
  if (!start) {
    fail();
    return;
  }
  offset_ = start->offset;
  end_ = start->offset + start->header.length;
  usageLength_ = start->header.usageLength;
  expected_ = start->header.checksum;
  checksum_ = std::make_unique<ListingChecksum>();
}

CachedEntryReader::~CachedEntryReader() { fail(); }

std::optional<std::uint64_t> CachedEntryReader::length() const {
  if (file_ < 0) return std::nullopt;
  return end_ - offset_;
}

bool CachedEntryReader::read(std::span<char> into) {
  if (file_ < 0 || into.size() > end_ - offset_) return fail();
  while (!into.empty()) {
    const ssize_t got = ::pread(file_, into.data(), into.size(), static_cast<off_t>(offset_));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return fail();
    const auto size = static_cast<std::size_t>(got);
    checksum_->add(std::string_view(into.data(), size));
    offset_ += size;
    into = into.subspan(size);
  }
  return true;
}

bool CachedEntryReader::whole() {
  if (file_ < 0 || offset_ != end_) return fail();
  // The usage text (none for an entry of another kind) is checked with them.
  end_ += usageLength_;
  std::string usage(usageLength_, '\0');
  if (!read(usage)) return false;
  const bool sound = checksum_->value() == expected_;
  fail();
  return sound;
}

bool CachedEntryReader::fail() {
  if (file_ >= 0) ::close(file_);
  file_ = -1;
  return false;
}

ListingStore::ListingStore(const ExecutableIdentity& executable, CacheEntryKind kind)
    : kind_(kind), name_(entryName(kind, executable)), checksum_(std::make_unique<ListingChecksum>()) {
  const auto identity = identityText(executable);
  if (!identity) return;
  directory_ = openCacheDirectory(true);
  if (directory_ < 0) return;
  file_ = createTemporary(directory_, temporary_);
  identity_ = *identity;
  // Room for the header, written when the length and checksum are known.
  if (file_ >= 0 && !writeAll(file_, headerText(0, 0, 0))) abandon();
}

ListingStore::~ListingStore() {
  abandon();
  if (directory_ >= 0) ::close(directory_);
}

void ListingStore::append(std::string_view bytes) {
  if (file_ < 0) return;
  checksum_->add(bytes);
  if (!writeAll(file_, bytes)) abandon();
}

void ListingStore::commit(std::string_view usageText) {
  if (file_ < 0) return;
  const std::uint64_t length = checksum_->length();
  append(usageText);
  if (file_ < 0) return;
  const std::string header = headerText(length, usageText.size(), checksum_->value());
  const bool written =
      ::pwrite(file_, header.data(), header.size(), 0) == static_cast<ssize_t>(header.size());
  ::close(file_);
  file_ = -1;
  if (!written || ::renameat(directory_, temporary_.c_str(), directory_, name_.c_str()) != 0) {
    ::unlinkat(directory_, temporary_.c_str(), 0);
    return;
  }
  removeOldEntries(directory_, kind_, name_);
}

// Fixed in width, so that the header written last fills the room left
// for it exactly.
std::string ListingStore::headerText(std::uint64_t length, std::uint64_t usageLength,
                                     std::uint64_t checksum) const {
  char numbers[96];
  std::snprintf(numbers, sizeof numbers, " %020llu %020llu %s ", static_cast<unsigned long long>(length),
                static_cast<unsigned long long>(usageLength), hexOf(checksum).c_str());
  return std::string(namesOf(kind_).layoutTag) + numbers + identity_ + "\n";
}

void ListingStore::abandon() {
  if (file_ < 0) return;
  ::close(file_);
  file_ = -1;
  ::unlinkat(directory_, temporary_.c_str(), 0);
}

}  // namespace quorvist
