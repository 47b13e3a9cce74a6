#include "outside/listing_cache.h"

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

namespace fs = std::filesystem;

namespace quorvist {

namespace {

constexpr std::string_view kLayoutTag = "QUORVIST-LISTING-1";
constexpr std::string_view kEntryPrefix = "listing-";
constexpr std::string_view kTemporaryPrefix = "tmp-";
constexpr std::size_t kHashDigits = 16;
// A temporary file this old was left by a store that never finished.
constexpr std::time_t kAbandonedSeconds = 3600;

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

 private:
  int fd_;
};

// Eight bytes at a time: cheap beside reading the file, and enough to tell
// a torn or overwritten entry from a whole one (no defence against anyone
// forging an entry, who could as well replace MAME).
std::uint64_t checksumOf(std::string_view bytes) {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  std::uint64_t sum = bytes.size();
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, 8);
    sum = ((sum ^ word) * kMultiplier) ^ (sum >> 29);
  }
  for (; i < bytes.size(); ++i)
    sum = ((sum ^ static_cast<unsigned char>(bytes[i])) * kMultiplier) ^ (sum >> 29);
  return sum;
}

std::string hexOf(std::uint64_t value) {
  char digits[kHashDigits + 1];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
  return digits;
}

// One entry per executable path: a replaced MAME replaces its entry.
std::string entryName(const ExecutableIdentity& executable) {
  return std::string(kEntryPrefix) + hexOf(checksumOf(executable.resolvedPath.native()));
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

// The cache directory opened without following a link in its last
// component; created first when asked. -1 when there is none.
int openCacheDirectory(bool create) {
  const auto directory = listingCacheDirectory();
  if (!directory) return -1;
  if (create) {
    std::error_code error;
    fs::create_directories(directory->parent_path(), error);
    ::mkdir(directory->c_str(), 0700);
  }
  return ::open(directory->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

std::optional<std::string> readEntry(int directory, const std::string& name) {
  Descriptor file(::openat(directory, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!file.valid()) return std::nullopt;
  struct stat status {};
  if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  std::string content(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t got = ::read(file.get(), content.data() + done, content.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return std::nullopt;
    done += static_cast<std::size_t>(got);
  }
  return content;
}

// The listing in an entry's content, when the entry is whole and belongs
// to this identity: "<tag> <length> <checksum> <identity>\n<listing>".
std::optional<std::string> listingOf(std::string content, std::string_view identity) {
  const std::size_t lineEnd = content.find('\n');
  if (lineEnd == std::string::npos) return std::nullopt;
  std::string_view header = std::string_view(content).substr(0, lineEnd);
  if (!header.starts_with(kLayoutTag) || header.substr(kLayoutTag.size(), 1) != " ") return std::nullopt;
  header.remove_prefix(kLayoutTag.size() + 1);
  std::uint64_t length = 0;
  std::uint64_t checksum = 0;
  const char* end = header.data() + header.size();
  const auto [afterLength, lengthError] = std::from_chars(header.data(), end, length);
  if (lengthError != std::errc() || afterLength == end || *afterLength != ' ') return std::nullopt;
  const auto [afterChecksum, checksumError] = std::from_chars(afterLength + 1, end, checksum, 16);
  if (checksumError != std::errc() || afterChecksum == end || *afterChecksum != ' ') return std::nullopt;
  if (std::string_view(afterChecksum + 1, end) != identity) return std::nullopt;
  if (content.size() - (lineEnd + 1) != length) return std::nullopt;
  content.erase(0, lineEnd + 1);
  if (checksumOf(content) != checksum) return std::nullopt;
  return content;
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

bool isEntryName(std::string_view name) {
  if (!name.starts_with(kEntryPrefix) || name.size() != kEntryPrefix.size() + kHashDigits) return false;
  return name.substr(kEntryPrefix.size()).find_first_not_of("0123456789abcdef") == std::string_view::npos;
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
void removeOldEntries(int directory, const std::string& kept) {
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
    if (isEntryName(name) && name != kept) {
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

std::optional<std::string> cachedListing(const ExecutableIdentity& executable) {
  const auto identity = identityText(executable);
  if (!identity) return std::nullopt;
  Descriptor directory(openCacheDirectory(false));
  if (!directory.valid()) return std::nullopt;
  auto content = readEntry(directory.get(), entryName(executable));
  if (!content) return std::nullopt;
  return listingOf(std::move(*content), *identity);
}

void storeListing(const ExecutableIdentity& executable, std::string_view rawListing) {
  const auto identity = identityText(executable);
  if (!identity) return;
  Descriptor directory(openCacheDirectory(true));
  if (!directory.valid()) return;
  std::string temporary;
  Descriptor file(createTemporary(directory.get(), temporary));
  if (!file.valid()) return;
  const std::string header = std::string(kLayoutTag) + " " + std::to_string(rawListing.size()) + " " +
                             hexOf(checksumOf(rawListing)) + " " + *identity + "\n";
  const std::string name = entryName(executable);
  if (!writeAll(file.get(), header) || !writeAll(file.get(), rawListing) ||
      ::renameat(directory.get(), temporary.c_str(), directory.get(), name.c_str()) != 0) {
    ::unlinkat(directory.get(), temporary.c_str(), 0);
    return;
  }
  removeOldEntries(directory.get(), name);
}

}  // namespace quorvist
