#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvist {

/// What the find rule reads of one entry of a list. The views need only
/// live while the index is built.
struct FindEntry {
  std::string_view shortName;     ///< MAME's short name
  std::string_view description;   ///< CP437, as the game list holds it
  std::string_view manufacturer;  ///< UTF-8, from the machine facts; empty without facts
  std::string_view year;          ///< from the machine facts; empty without facts
};

/// The find rule over a list of entries, for find-as-you-type.
///
/// A find text (CP437, as typed) is split at blanks into words. An entry
/// matches when every word occurs in its description, its short name, its
/// manufacturer or its year, letter case and accents ignored (search_fold.h);
/// a text of no words matches every entry. The matches keep list order,
/// except that those whose short name equals the whole text (blanks around
/// it ignored) come first.
///
/// Each entry's folded fields are made once, when the index is built, into
/// one buffer. The matches of the texts typed on the way to the current one
/// are kept, so that typing a key looks only among the matches of the text
/// it extends, and Backspace finds the shorter text's matches kept: only a
/// text that is not the previous one plus or minus its end is looked for in
/// every entry. A find allocates nothing once its text fits the room kept
/// for it (kRoomForText bytes; a longer text grows that room once). Build a
/// new index when the entries or their facts change.
class FindIndex {
 public:
  /// Bytes of find text served without allocating.
  static constexpr std::size_t kRoomForText = 256;

  explicit FindIndex(std::span<const FindEntry> entries);

  /// The positions (in `entries`) of the entries that match the text, in
  /// the order to show them. The view holds until the next find.
  std::span<const std::uint32_t> find(std::string_view text);

  std::size_t size() const { return nameEnds_.size(); }

 private:
  // The matches of one text typed: kept_[begin, end) for typed_'s first
  // `length` bytes.
  struct Step {
    std::size_t length;
    std::size_t begin;
    std::size_t end;
  };

  std::string_view keyOf(std::uint32_t entry) const;
  bool matches(std::uint32_t entry) const;
  bool isExact(std::uint32_t entry, std::string_view wholeText) const;
  void splitWords();
  void keepStepsBefore(std::string_view text);
  void narrow(std::string_view text);
  std::span<const std::uint32_t> currentMatches() const;

  // Every entry's key, one after the other: its folded short name, then its
  // description, manufacturer and year, each behind a blank. A word holds
  // no blank, so it never matches across two fields.
  std::string keys_;
  std::vector<std::uint32_t> keyStarts_;  // one per entry and one past the last
  std::vector<std::uint32_t> nameEnds_;   // where each key's short name ends
  std::vector<std::uint64_t> keyMasks_;   // the bytes each key holds (byteMaskOf)

  // The texts typed on the way to the current text: each step's text begins
  // the next one's (is a prefix of typed_), and each step's matches, in
  // list order, are among the previous step's.
  std::string typed_;
  std::vector<Step> steps_;
  std::vector<std::uint32_t> kept_;  // room for a few whole lists: a full one starts it again
  std::string folded_;
  std::vector<std::string_view> words_;  // into folded_, longest first
  std::uint64_t wordsMask_ = 0;          // the bytes of all the words
  std::vector<std::uint32_t> narrowed_;
  std::vector<std::uint32_t> shown_;
};

}  // namespace quorvist
