/*
 * Folds the entries' fields into one buffer when built, then answers each find by looking for the
 * text's words in it. A find folds and splits the text, drops the kept steps the text no longer
 * extends, narrows the last one left if it is for a shorter text, and puts exact short names
 * first. The steps work as a stack: a longer text pushes one, a shortened one pops back to its
 * own. The words point into folded_ and the result into shown_, so the next find overwrites both.
 */
#include "program/find_index.h"

#include <algorithm>

#include "program/search_fold.h"

namespace quorvist {

namespace {

// Whole lists of matches kept for the typed steps: the first keys of a
// text match most entries, the later ones few.
constexpr std::size_t kKeptLists = 4;

// One bit for each letter and digit, the other bytes sharing the rest: a
// key that lacks a bit of a word cannot hold the word.
std::uint64_t byteMaskOf(std::string_view text) {
  std::uint64_t mask = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Letters take bits 0 to 25, digits 26 to 35 and the other bytes 36 to 63; a blank (32) gets
    // 36 + 32 % 28 = 40. Bytes sharing a bit can only let a key through to the real search, never
    // turn away a match.
    const unsigned bit = byte >= 'a' && byte <= 'z'   ? byte - 'a'
                         : byte >= '0' && byte <= '9' ? 26 + (byte - '0')
                                                      : 36 + byte % 28;
    mask |= std::uint64_t{1} << bit;
  }
  return mask;
}

}  // namespace

FindIndex::FindIndex(std::span<const FindEntry> entries) {
  keyStarts_.reserve(entries.size() + 1);
  nameEnds_.reserve(entries.size());
  keyMasks_.reserve(entries.size());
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
    keyMasks_.push_back(byteMaskOf(std::string_view(keys_).substr(keyStarts_.back())));
  }
  // The end of the last key, which keyOf needs to work out its length.
  keyStarts_.push_back(static_cast<std::uint32_t>(keys_.size()));
  keys_.shrink_to_fit();

  typed_.reserve(kRoomForText);
  steps_.reserve(kRoomForText + 1);
  // This capacity is also the limit narrow checks before it adds a list.
  kept_.reserve(entries.size() * kKeptLists);
  folded_.reserve(kRoomForText * 3);
  words_.reserve(kRoomForText / 2);
  narrowed_.reserve(entries.size());
  shown_.reserve(entries.size());
}

std::string_view FindIndex::keyOf(std::uint32_t entry) const {
  return std::string_view(keys_).substr(keyStarts_[entry], keyStarts_[entry + 1] - keyStarts_[entry]);
}

bool FindIndex::matches(std::uint32_t entry) const {
  // A cheap refusal before the substring searches; passing it proves nothing yet.
  if ((keyMasks_[entry] & wordsMask_) != wordsMask_) return false;
  const std::string_view key = keyOf(entry);
  return std::all_of(words_.begin(), words_.end(),
                     [key](std::string_view word) { return key.find(word) != std::string_view::npos; });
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
    // The last word has no blank behind it, so find gives npos and min turns that into the end of
    // the text.
    const std::size_t end = std::min(text.find(' ', start), text.size());
    words_.push_back(text.substr(start, end - start));
    start = end;
  }
  // A long word is rarer: trying it first turns most entries away sooner.
  std::sort(words_.begin(), words_.end(),
            [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
  // Blanks in the text are counted too, which refuses no entry because each key has blanks between
  // its fields.
  wordsMask_ = byteMaskOf(text);
}

void FindIndex::keepStepsBefore(std::string_view text) {
  // Going from "pac" to "pan" leaves 2 bytes in common: the step of length 3 goes, those of 1 and
  // 2 stay. Lengths count bytes as typed, not folded.
  const auto [typedEnd, textEnd] = std::mismatch(typed_.begin(), typed_.end(), text.begin(), text.end());
  const auto common = static_cast<std::size_t>(typedEnd - typed_.begin());
  while (!steps_.empty() && steps_.back().length > common) steps_.pop_back();
  typed_.assign(text);
}

std::span<const std::uint32_t> FindIndex::currentMatches() const {
  if (steps_.empty()) return {};
  return std::span(kept_).subspan(steps_.back().begin, steps_.back().end - steps_.back().begin);
}

void FindIndex::narrow(std::string_view text) {
  // Matches are gathered here first because the previous step's list lies in kept_, which is
  // rewritten below.
  narrowed_.clear();
  if (steps_.empty()) {
    for (std::uint32_t entry = 0; entry < size(); ++entry) {
      if (matches(entry)) narrowed_.push_back(entry);
    }
  } else {
    // Every match of a longer text is a match of the text it extends.
    const std::span<const std::uint32_t> previous = currentMatches();
    std::copy_if(previous.begin(), previous.end(), std::back_inserter(narrowed_),
                 [this](std::uint32_t entry) { return matches(entry); });
  }
  std::size_t begin = steps_.empty() ? 0 : steps_.back().end;
  // Growing kept_ would allocate, so a full buffer forgets its steps and starts again with this
  // list alone. With a capacity of 4000, 3500 in use and 600 new matches, the new list goes to 0.
  // It is complete in itself; only the shorter texts must be searched afresh.
  if (begin + narrowed_.size() > kept_.capacity()) {
    steps_.clear();
    begin = 0;
  }
  kept_.resize(begin);
  kept_.insert(kept_.end(), narrowed_.begin(), narrowed_.end());
  steps_.push_back(Step{.length = text.size(), .begin = begin, .end = kept_.size()});
}

std::span<const std::uint32_t> FindIndex::find(std::string_view text) {
  folded_.clear();
  appendFoldedCp437(folded_, text);
  splitWords();
  keepStepsBefore(text);

  shown_.clear();
  if (words_.empty()) {
    // A text without words leaves no step, so the first word typed after it is looked for in every
    // entry.
    steps_.clear();
    for (std::uint32_t entry = 0; entry < size(); ++entry) shown_.push_back(entry);
    return shown_;
  }
  // The steps left are all for beginnings of this text, so an equal length means the same text, as
  // after Backspace, and its matches are reused.
  if (steps_.empty() || steps_.back().length != text.size()) narrow(text);

  const std::span<const std::uint32_t> matches = currentMatches();
  if (words_.size() == 1) {
    const std::string_view whole = words_.front();
    // Two passes put the exact names first and keep list order within each group: matches 2, 5, 8
    // with 8 exact give 8, 2, 5. Only shown_ is reordered; the kept step stays in list order.
    std::copy_if(matches.begin(), matches.end(), std::back_inserter(shown_),
                 [&](std::uint32_t entry) { return isExact(entry, whole); });
    std::copy_if(matches.begin(), matches.end(), std::back_inserter(shown_),
                 [&](std::uint32_t entry) { return !isExact(entry, whole); });
  } else {
    shown_.assign(matches.begin(), matches.end());
  }
  return shown_;
}

}  // namespace quorvist
