#include "outside/directory_reading.h"

#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <system_error>

#include "console/text_ops.h"

namespace fs = std::filesystem;

namespace quorvist {

std::vector<ReadEntry> readDirectory(const fs::path& directory) {
  std::vector<ReadEntry> entries;
  const std::unique_ptr<DIR, int (*)(DIR*)> stream(opendir(directory.c_str()), closedir);
  if (!stream) return entries;
  while (const dirent* entry = readdir(stream.get())) {
    const std::string_view name = entry->d_name;
    if (name.starts_with('.')) continue;
    bool isDirectory = entry->d_type == DT_DIR;
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      std::error_code error;
      isDirectory = fs::is_directory(directory / name, error);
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
  for (ReadEntry& entry : entries) order.push_back({upperPrefix(entry.name), &entry});
  std::sort(order.begin(), order.end(), [](const Place& a, const Place& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    const int byKey = a.entry->key.compare(b.entry->key);
    return byKey != 0 ? byKey < 0 : a.entry->name < b.entry->name;
  });
  std::vector<ReadEntry> sorted;
  sorted.reserve(entries.size());
  for (const Place& place : order) sorted.push_back(std::move(*place.entry));
  return sorted;
}

const std::vector<ReadEntry>& DirectoryReadings::of(const fs::path& directory) {
  const auto found = readings_.find(directory);
  if (found != readings_.end()) return found->second;
  return readings_.emplace(directory, readDirectory(directory)).first->second;
}

}  // namespace quorvist
