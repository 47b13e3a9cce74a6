// Any list and any typed text: the index finds exactly the entries a plain
// search of each entry's folded fields finds, in list order, the entries
// whose short name is the whole text first. The input's first line is the text,
// typed one key at a time; each further line is an entry, its short name up
// to the first blank and its description after it.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "program/find_index.h"
#include "program/search_fold.h"

namespace {

std::vector<std::string> linesOf(std::string_view input) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start <= input.size();) {
    const std::size_t end = std::min(input.find('\n', start), input.size());
    lines.emplace_back(input.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string folded(std::string_view cp437) {
  std::string text;
  quorvist::appendFoldedCp437(text, cp437);
  return text;
}

std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words;
  const std::string all = folded(text);
  for (std::size_t start = 0; start < all.size();) {
    const std::size_t end = std::min(all.find(' ', start), all.size());
    if (end > start) words.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

bool plainMatch(const quorvist::FindEntry& entry, const std::vector<std::string>& words) {
  const std::string key = folded(entry.shortName) + ' ' + folded(entry.description);
  return std::all_of(words.begin(), words.end(),
                     [&](const std::string& word) { return key.find(word) != std::string::npos; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> lines = linesOf(std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<quorvist::FindEntry> entries;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const std::size_t blank = std::min(line.find(' '), line.size());
    entries.push_back({.shortName = line.substr(0, blank),
                       .description = line.substr(std::min(blank + 1, line.size())),
                       .manufacturer = {},
                       .year = {}});
  }
  quorvist::FindIndex index(entries);
  const std::string& text = lines.front();
  for (std::size_t n = 0; n <= text.size(); ++n) {
    const std::string_view typed = std::string_view(text).substr(0, n);
    const std::span<const std::uint32_t> found = index.find(typed);
    const std::vector<std::string> words = wordsOf(typed);
    std::vector<std::uint32_t> expected;
    for (std::uint32_t e = 0; e < entries.size(); ++e) {
      if (plainMatch(entries[e], words)) expected.push_back(e);
    }
    if (words.size() == 1) {
      std::stable_partition(expected.begin(), expected.end(),
                            [&](std::uint32_t e) { return folded(entries[e].shortName) == words.front(); });
    }
    if (!std::equal(found.begin(), found.end(), expected.begin(), expected.end())) abort();
  }
  return 0;
}
