#include "outside/dos_file_pattern.h"

#include <algorithm>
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

std::size_t lastSeparator(std::string_view spec) {
  const std::size_t separator = spec.find_last_of("\\/");
  if (separator != std::string_view::npos) return separator;
  return spec.size() >= 2 && spec[1] == ':' ? 1 : std::string_view::npos;
}

}  // namespace

bool hasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

bool matchesPattern(std::string_view pattern, std::string_view name) {
  const std::string wanted = upper(pattern);
  const std::string candidate = upper(name);
  if (globMatches(wanted, candidate)) return true;
  const bool anyExtension = wanted.size() >= 2 && wanted.ends_with(".*");
  return anyExtension && candidate.find('.') == std::string::npos &&
         globMatches(std::string_view(wanted).substr(0, wanted.size() - 2), candidate);
}

std::vector<FoundEntry> findEntries(std::string_view dosSpec) {
  const std::size_t separator = lastSeparator(dosSpec);
  std::string_view directoryPart =
      separator == std::string_view::npos ? "" : dosSpec.substr(0, separator + 1);
  std::string_view pattern = separator == std::string_view::npos ? dosSpec : dosSpec.substr(separator + 1);
  if (pattern.empty()) pattern = "*";
  const fs::path directory = directoryPart.empty() ? fs::path(".") : nativePath(directoryPart);

  // Sorted by the upper-cased name (computed once per entry), ties by the
  // name itself so that the order is stable.
  std::vector<std::pair<std::string, FoundEntry>> keyed;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(directory, error)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with('.') || !matchesPattern(pattern, name)) continue;
    const bool isDirectory = entry.is_directory(error);
    fs::path path = directoryPart.empty() ? fs::path(name) : directory / name;
    keyed.push_back({upper(name), {std::move(name), std::move(path), isDirectory}});
  }
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    const int order = compareTexts(a.first, b.first);
    return order != 0 ? order < 0 : a.second.name < b.second.name;
  });
  std::vector<FoundEntry> found;
  found.reserve(keyed.size());
  for (auto& [key, entry] : keyed) found.push_back(std::move(entry));
  return found;
}

}  // namespace quorvist
