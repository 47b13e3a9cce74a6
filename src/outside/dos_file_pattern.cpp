/*
 * Finds the directory entries that a DOS path or pattern names. findEntries splits the text at its
 * last separator: a last part without wildcards goes to findNamedEntry, which looks up that single
 * path, and any other is run by a PatternMatcher over the directory's sorted entries. Matching
 * compares upper-cased texts, while the results carry the names as they are on disk.
 */
#include "outside/dos_file_pattern.h"

#include <system_error>

#include "console/dos_path.h"
#include "console/text_ops.h"

namespace fs = std::filesystem;

namespace quorvist {

namespace {

// Glob matching of upper-cased texts: the last '*' seen is where a
// mismatch resumes, one character further each time.
bool globMatches(std::string_view pattern, std::string_view name) {
  // "*AB" against "AAB": the '*' first stands for nothing, 'A' fits, then 'B' meets the second
  // 'A'. The name resumes at index 1, the pattern just after its '*', and "AB" fits.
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
  // endingOnly_ is computed from wanted_, so wanted_ must stay declared first. A lone "*" counts
  // as well: its ending is empty, which every name has.
  explicit PatternMatcher(std::string_view pattern)
      : wanted_(upper(pattern)),
        endingOnly_(wanted_.starts_with('*') && !hasWildcard(std::string_view(wanted_).substr(1))) {}

  bool matches(std::string_view upperName) const {
    // "*.ZIP" and the like, matched against every entry of a ROM
    // directory: the name's end decides.
    if (endingOnly_) return upperName.ends_with(std::string_view(wanted_).substr(1));
    if (globMatches(wanted_, upperName)) return true;
    // "*.*" finds no dot in "README", so the pattern is tried again without its last two
    // characters, as "*", and matches.
    const bool anyExtension = wanted_.size() >= 2 && wanted_.ends_with(".*");
    return anyExtension && upperName.find('.') == std::string_view::npos &&
           globMatches(std::string_view(wanted_).substr(0, wanted_.size() - 2), upperName);
  }

 private:
  std::string wanted_;
  bool endingOnly_;  // a '*' and then no wildcard
};

std::size_t lastSeparator(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/");
  if (separator != std::string_view::npos) return separator;
  // The colon of a bare drive serves as the separator: "C:*.ZIP" splits into "C:" and "*.ZIP".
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
  // The link itself is examined, not its target, so a link that leads nowhere is still found;
  // is_directory below follows it and gives false.
  if (!fs::exists(fs::symlink_status(path, error))) return found;
  found.directory = path.parent_path();
  found.entries.push_back({path.filename().string(), fs::is_directory(path, error)});
  return found;
}

fs::path patternDirectory(std::string_view dosSpec) {
  const std::size_t separator = lastSeparator(dosSpec);
  // The separator stays with the directory part, so "\*.ZIP" hands on "\" and not an empty text,
  // which would mean the current directory.
  return separator == std::string_view::npos ? fs::path() : nativePath(dosSpec.substr(0, separator + 1));
}

FoundEntries findEntries(std::string_view dosSpec, DirectoryReadings* readings) {
  const std::size_t separator = lastSeparator(dosSpec);
  std::string_view pattern = separator == std::string_view::npos ? dosSpec : dosSpec.substr(separator + 1);
  if (pattern.empty()) pattern = "*";
  if (!hasWildcard(pattern)) return findNamedEntry(dosSpec);

  FoundEntries found;
  found.directory = patternDirectory(dosSpec);
  // Only the reading needs "."; found.directory stays empty, so pathOf gives plain relative names
  // without "./" in front.
  const fs::path directory = found.directory.empty() ? "." : found.directory;
  std::vector<ReadEntry> fresh;
  if (readings == nullptr) fresh = readDirectory(directory);
  // Refers to the cached list without copying it, or to `fresh`, which is declared outside the
  // condition so that it outlives the loop.
  const std::vector<ReadEntry>& entries = readings != nullptr ? readings->of(directory) : fresh;
  // ROM directories hold thousands of entries: names are matched as plain
  // texts, in the order they were read.
  const PatternMatcher matcher(pattern);
  for (const ReadEntry& entry : entries) {
    // The key is already upper-cased, as the matcher requires. Entries are taken in the order of
    // the reading, so the result needs no sort of its own.
    if (matcher.matches(entry.key)) found.entries.push_back({entry.name, entry.directory});
  }
  return found;
}

}  // namespace quorvist
