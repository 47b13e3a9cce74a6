#include "outside/line_sort.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "outside/text_lines.h"

namespace quorvist {

namespace {

// A line to sort: where it stands in the text, and its first eight
// upper-cased bytes as one number, so most comparisons need no memory
// access beyond the entry itself.
struct SortEntry {
  std::uint64_t prefix;
  std::size_t start;
  std::size_t length;
};

// The text with a-z upper-cased, as `upper` does, in a form the compiler
// turns into vector instructions: the sort's keys for a whole listing.
std::string upperCased(std::string_view text) {
  std::string keys(text);
  for (char& c : keys) {
    const auto byte = static_cast<unsigned char>(c);
    c = static_cast<char>(byte - (static_cast<unsigned char>(byte - 'a') < 26 ? 'a' - 'A' : 0));
  }
  return keys;
}

std::uint64_t prefixOf(std::string_view key) {
  std::uint64_t prefix = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    const auto byte = i < key.size() ? static_cast<unsigned char>(key[i]) : 0u;
    prefix = (prefix << 8) | byte;
  }
  return prefix;
}

}  // namespace

std::vector<std::string_view> sortedLines(std::string_view text) {
  const std::vector<std::string_view> lines = splitLines(text);
  const std::string keys = upperCased(text);
  std::vector<SortEntry> entries;
  entries.reserve(lines.size());
  for (std::string_view line : lines) {
    const auto start = static_cast<std::size_t>(line.data() - text.data());
    entries.push_back({prefixOf(std::string_view(keys).substr(start, line.size())), start, line.size()});
  }
  std::stable_sort(entries.begin(), entries.end(), [&keys](const SortEntry& a, const SortEntry& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    const int order = std::memcmp(keys.data() + a.start, keys.data() + b.start, std::min(a.length, b.length));
    return order != 0 ? order < 0 : a.length < b.length;
  });
  std::vector<std::string_view> sorted;
  sorted.reserve(entries.size());
  for (const SortEntry& entry : entries) sorted.push_back(text.substr(entry.start, entry.length));
  return sorted;
}

}  // namespace quorvist
