/*
 * Lists a native directory in name order, straight from disk or through a cache. Both
 * readDirectory and readStampedDirectory leave the scan and sort to readEntries; the second also
 * records the directory's identity and times, so that stillCurrent can later compare them with the
 * disk. DirectoryReadings keeps one list per path, and for a path's first use prefers a reading
 * made ahead if stillCurrent accepts it.
 */
#include "outside/directory_reading.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <system_error>

#include "console/text_ops.h"

namespace fs = std::filesystem;

namespace quorvist {

namespace {

using DirectoryStream = std::unique_ptr<DIR, int (*)(DIR*)>;

std::int64_t nanoseconds(const timespec& time) {
  // Widened before the multiplication, so the product is computed in 64 bits even where time_t is
  // narrower.
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// Drops "." and ".." along with the dot files.
bool hidden(const dirent& entry) { return entry.d_name[0] == '.'; }

// The entries of the open directory, in name order, room made for
// `expected`; `followedLinks` tells whether the kind of one of them had
// to be looked up through a link.
std::vector<ReadEntry> readEntries(DIR* stream, const fs::path& directory, std::size_t expected,
                                   bool& followedLinks) {
  std::vector<ReadEntry> entries;
  entries.reserve(expected);
  while (const dirent* entry = readdir(stream)) {
    if (hidden(*entry)) continue;
    const std::string_view name = entry->d_name;
    bool isDirectory = entry->d_type == DT_DIR;
    // Some file systems give no kind at all (DT_UNKNOWN). Such an entry sets followedLinks just as
    // a link does, so stillCurrent refuses the whole reading. A link that leads nowhere counts as
    // no directory.
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      std::error_code error;
      isDirectory = fs::is_directory(directory / name, error);
      followedLinks = true;
    }
    entries.push_back({upper(name), std::string(name), isDirectory});
  }
  // Pointers are sorted, with the first bytes of their keys beside them:
  // they move more cheaply than the entries, and most comparisons end
  // there.
  struct Place {
    std::uint64_t prefix;
    ReadEntry* entry;
  };
  std::vector<Place> order;
  order.reserve(entries.size());
  // The pointers lead into `entries`, which must not grow or move from here until the sorted copy
  // is made.
  for (ReadEntry& entry : entries) order.push_back({upperPrefix(entry.name), &entry});
  std::sort(order.begin(), order.end(), [](const Place& a, const Place& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    const int byKey = a.entry->key.compare(b.entry->key);
    // "Ab" and "AB" share the key "AB"; the name decides, and "AB" comes first because 'B' is less
    // than 'b'. Without this the order of such a pair would be left open.
    return byKey != 0 ? byKey < 0 : a.entry->name < b.entry->name;
  });
  std::vector<ReadEntry> sorted;
  sorted.reserve(entries.size());
  for (const Place& place : order) sorted.push_back(std::move(*place.entry));
  return sorted;
}

}  // namespace

std::vector<ReadEntry> readDirectory(const fs::path& directory) {
  const DirectoryStream stream(opendir(directory.c_str()), closedir);
  if (!stream) return {};
  bool followedLinks = false;
  return readEntries(stream.get(), directory, 0, followedLinks);
}

std::optional<StampedReading> readStampedDirectory(const fs::path& directory, std::size_t mostEntries) {
  timespec began{};
  // Taken before the directory is opened, so a change made during the reading cannot be older than
  // `began`.
  clock_gettime(CLOCK_REALTIME, &began);
  const int descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  struct stat status {};
  // Asks the open descriptor, not the path: the stamp then belongs to the directory that is read,
  // even if the path is renamed meanwhile.
  if (fstat(descriptor, &status) != 0) {
    close(descriptor);
    return std::nullopt;
  }
  const DirectoryStream stream(fdopendir(descriptor), closedir);
  if (!stream) {
    // The stream owns the descriptor only once fdopendir has succeeded; until then it is closed by
    // hand.
    close(descriptor);
    return std::nullopt;
  }
  // Counted first, so that the reading takes no more memory than it needs.
  std::size_t count = 0;
  while (const dirent* entry = readdir(stream.get())) {
    // With a limit of 2, the third visible entry ends the reading; exactly 2 pass.
    if (!hidden(*entry) && ++count > mostEntries) return std::nullopt;
  }
  rewinddir(stream.get());
  StampedReading reading;
  reading.stamp = {.device = status.st_dev,
                   .inode = status.st_ino,
                   .modified = nanoseconds(status.st_mtim),
                   .changed = nanoseconds(status.st_ctim),
                   .began = nanoseconds(began)};
  // The directory may have grown since the count, which only reserves room and does not bound the
  // second pass.
  reading.entries = readEntries(stream.get(), directory, count, reading.followedLinks);
  return reading;
}

bool stillCurrent(const fs::path& directory, const StampedReading& reading) {
  struct stat status {};
  if (reading.followedLinks || stat(directory.c_str(), &status) != 0) return false;
  const DirectoryStamp& stamp = reading.stamp;
  // A reading begun at second 10 needs both times below second 8; exactly 8 is refused.
  const std::int64_t settledBefore = stamp.began - kRacyMarginNanoseconds;
  return status.st_dev == stamp.device && status.st_ino == stamp.inode &&
         nanoseconds(status.st_mtim) == stamp.modified && nanoseconds(status.st_ctim) == stamp.changed &&
         stamp.modified < settledBefore && stamp.changed < settledBefore;
}

std::vector<ReadEntry> DirectoryReadings::firstReading(const fs::path& directory) {
  if (early_ != nullptr) {
    // Extracting takes the reading out of the map even when it is then refused, so its memory is
    // freed on return.
    auto early = early_->extract(directory);
    if (!early.empty() && stillCurrent(directory, early.mapped())) return std::move(early.mapped().entries);
  }
  return readDirectory(directory);
}

const std::vector<ReadEntry>& DirectoryReadings::of(const fs::path& directory) {
  const auto found = readings_.find(directory);
  if (found != readings_.end()) return found->second;
  // References into a std::map survive later insertions, so a list handed out stays valid as long
  // as this object. A directory that could not be read is kept too, as an empty list.
  return readings_.emplace(directory, firstReading(directory)).first->second;
}

}  // namespace quorvist
