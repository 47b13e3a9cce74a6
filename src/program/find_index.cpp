#include "program/find_index.h"

#include <string.h>

#include <algorithm>

#include "program/search_fold.h"

namespace quorvist {

FindIndex::FindIndex(std::span<const FindEntry> entries) {
  keyStarts_.reserve(entries.size() + 1);
  nameEnds_.reserve(entries.size());
  for (const FindEntry& entry : entries) {
    keyStarts_.push_back(static_cast<std::uint32_t>(keys_.size()));
    appendFoldedCp437(keys_, entry.shortName);
    nameEnds_.push_back(static_cast<std::uint32_t>(keys_.size()));
    keys_.push_back(' ');
    appendFoldedCp437(keys_, entry.description);
    keys_.push_back(' ');
    appendFoldedUtf8(keys_, entry.manufacturer);
    keys_.push_back(' ');
    appendFoldedUtf8(keys_, entry.year);
  }
  keyStarts_.push_back(static_cast<std::uint32_t>(keys_.size()));
  keys_.shrink_to_fit();

  previousText_.reserve(kRoomForText);
  folded_.reserve(kRoomForText * 3);
  words_.reserve(kRoomForText / 2);
  matches_.reserve(entries.size());
  narrowed_.reserve(entries.size());
  shown_.reserve(entries.size());
}

std::string_view FindIndex::keyOf(std::uint32_t entry) const {
  return std::string_view(keys_).substr(keyStarts_[entry], keyStarts_[entry + 1] - keyStarts_[entry]);
}

bool FindIndex::matches(std::uint32_t entry) const {
  const std::string_view key = keyOf(entry);
  return std::all_of(words_.begin(), words_.end(), [key](std::string_view word) {
    return ::memmem(key.data(), key.size(), word.data(), word.size()) != nullptr;
  });
}

bool FindIndex::isExact(std::uint32_t entry, std::string_view wholeText) const {
  return std::string_view(keys_).substr(keyStarts_[entry], nameEnds_[entry] - keyStarts_[entry]) == wholeText;
}

void FindIndex::splitWords() {
  words_.clear();
  const std::string_view text = folded_;
  for (std::size_t start = 0; start < text.size();) {
    if (text[start] == ' ') {
      ++start;
      continue;
    }
    const std::size_t end = std::min(text.find(' ', start), text.size());
    words_.push_back(text.substr(start, end - start));
    start = end;
  }
  // A long word is rarer: trying it first turns most entries away sooner.
  std::sort(words_.begin(), words_.end(),
            [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
}

std::span<const std::uint32_t> FindIndex::find(std::string_view text) {
  folded_.clear();
  appendFoldedCp437(folded_, text);
  splitWords();

  // Every match of a longer text is a match of the text it extends.
  const bool narrowing = searched_ && text.starts_with(previousText_);
  narrowed_.clear();
  if (narrowing) {
    std::copy_if(matches_.begin(), matches_.end(), std::back_inserter(narrowed_),
                 [this](std::uint32_t entry) { return matches(entry); });
  } else {
    for (std::uint32_t entry = 0; entry < size(); ++entry) {
      if (matches(entry)) narrowed_.push_back(entry);
    }
  }
  matches_.swap(narrowed_);
  previousText_.assign(text);
  searched_ = true;

  shown_.clear();
  if (words_.size() == 1) {
    const std::string_view whole = words_.front();
    std::copy_if(matches_.begin(), matches_.end(), std::back_inserter(shown_),
                 [&](std::uint32_t entry) { return isExact(entry, whole); });
    std::copy_if(matches_.begin(), matches_.end(), std::back_inserter(shown_),
                 [&](std::uint32_t entry) { return !isExact(entry, whole); });
  } else {
    shown_.assign(matches_.begin(), matches_.end());
  }
  return shown_;
}

}  // namespace quorvist
