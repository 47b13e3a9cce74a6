#include "outside/dos_file_pattern.h"

#include <dirent.h>

#include <algorithm>
#include <memory>
#include <system_error>

#include "console/dos_path.h"
#include "console/text_ops.h"

namespace fs = std::filesystem;

namespace quorvist {

namespace {

// Glob matching of upper-cased texts: the last '*' seen is where a
// mismatch resumes, one character further each time.
bool globMatches(std::string_view pattern, std::string_view name) {
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t starAt = std::string_view::npos;
  std::size_t resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = n;
    } else if (starAt != std::string_view::npos) {
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// A DOS pattern, upper-cased once, matched against upper-cased names.
class PatternMatcher {
 public:
  explicit PatternMatcher(std::string_view pattern) : wanted_(upper(pattern)) {}

  bool matches(std::string_view upperName) const {
    if (globMatches(wanted_, upperName)) return true;
    const bool anyExtension = wanted_.size() >= 2 && wanted_.ends_with(".*");
    return anyExtension && upperName.find('.') == std::string_view::npos &&
           globMatches(std::string_view(wanted_).substr(0, wanted_.size() - 2), upperName);
  }

 private:
  std::string wanted_;
};

struct KeyedEntry {
  std::string key;  // the name upper-cased: the sort order
  std::string name;
  bool directory;
};

// Calls visit(name, isDirectory) for every entry of the directory (for none
// when it cannot be read); a link counts as what it leads to.
template <typename Visit>
void forEachEntry(const fs::path& directory, Visit visit) {
  const std::unique_ptr<DIR, int (*)(DIR*)> stream(opendir(directory.c_str()), closedir);
  if (!stream) return;
  while (const dirent* entry = readdir(stream.get())) {
    const std::string_view name = entry->d_name;
    bool isDirectory = entry->d_type == DT_DIR;
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      std::error_code error;
      isDirectory = fs::is_directory(directory / name, error);
    }
    visit(name, isDirectory);
  }
}

// The entries of the directory that the pattern matches, hidden ones left
// out. ROM directories hold thousands of entries: names are matched as
// plain texts.
std::vector<KeyedEntry> matchingEntries(const fs::path& directory, std::string_view pattern) {
  const PatternMatcher matcher(pattern);
  std::vector<KeyedEntry> matching;
  forEachEntry(directory, [&](std::string_view name, bool isDirectory) {
    if (name.starts_with('.')) return;
    std::string key = upper(name);
    if (matcher.matches(key)) matching.push_back({std::move(key), std::string(name), isDirectory});
  });
  return matching;
}

// The entries in name order, letter case ignored, ties broken by the name
// itself so that the order is stable. Pointers are sorted: they move more
// cheaply than the entries.
std::vector<KeyedEntry*> inNameOrder(std::vector<KeyedEntry>& entries) {
  std::vector<KeyedEntry*> order;
  order.reserve(entries.size());
  for (KeyedEntry& entry : entries) order.push_back(&entry);
  std::sort(order.begin(), order.end(), [](const KeyedEntry* a, const KeyedEntry* b) {
    const int byKey = a->key.compare(b->key);
    return byKey != 0 ? byKey < 0 : a->name < b->name;
  });
  return order;
}

std::size_t lastSeparator(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/");
  if (separator != std::string_view::npos) return separator;
  return path.size() >= 2 && path[1] == ':' ? 1 : std::string_view::npos;
}

}  // namespace

bool hasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

bool matchesPattern(std::string_view pattern, std::string_view name) {
  return PatternMatcher(pattern).matches(upper(name));
}

FoundEntries findNamedEntry(std::string_view dosPath) {
  const std::size_t separator = lastSeparator(dosPath);
  const std::string_view name = separator == std::string_view::npos ? dosPath : dosPath.substr(separator + 1);
  FoundEntries found;
  if (name.empty() || name == "." || name == "..") return found;
  const fs::path path = nativePath(dosPath);
  std::error_code error;
  if (!fs::exists(fs::symlink_status(path, error))) return found;
  found.directory = path.parent_path();
  found.entries.push_back({path.filename().string(), fs::is_directory(path, error)});
  return found;
}

FoundEntries findEntries(std::string_view dosSpec) {
  const std::size_t separator = lastSeparator(dosSpec);
  std::string_view directoryPart =
      separator == std::string_view::npos ? "" : dosSpec.substr(0, separator + 1);
  std::string_view pattern = separator == std::string_view::npos ? dosSpec : dosSpec.substr(separator + 1);
  if (pattern.empty()) pattern = "*";
  if (!hasWildcard(pattern)) return findNamedEntry(dosSpec);

  FoundEntries found;
  if (!directoryPart.empty()) found.directory = nativePath(directoryPart);
  std::vector<KeyedEntry> matching = matchingEntries(found.directory.empty() ? "." : found.directory, pattern);
  found.entries.reserve(matching.size());
  for (KeyedEntry* entry : inNameOrder(matching)) found.entries.push_back({std::move(entry->name), entry->directory});
  return found;
}

}  // namespace quorvist
