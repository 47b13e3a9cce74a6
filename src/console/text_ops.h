#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace quorvist {

/// The text operations of the DOS program, byte-wise on CP437 text.

/// The byte with a-z replaced by A-Z; every other byte unchanged.
inline char upperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
/// The text with a-z replaced by A-Z; every other byte unchanged.
std::string upper(std::string_view text);
/// The text with A-Z replaced by a-z; every other byte unchanged.
std::string lower(std::string_view text);
/// The first eight bytes upper-cased as one number that orders as they
/// do, unsigned (missing bytes count as 0): a quick first comparison for
/// sorts that ignore letter case.
std::uint64_t upperPrefix(std::string_view text);
/// `mark` applied to the text taken as eight-byte words, the results or-ed
/// together: a quick test of every byte at once for marks that flag each
/// byte on its own (its high bit, say). The last word overlaps the one
/// before it, and a text shorter than a word is filled up with blanks, so
/// that no byte is looked at one by one; `mark` must flag no blank.
template <typename Mark>
std::uint64_t markedBytes(std::string_view text, Mark mark) {
  std::uint64_t word = 0x2020202020202020ull;
  if (text.size() < sizeof word) {
    // An empty view may have no address to copy from.
    if (!text.empty()) std::memcpy(&word, text.data(), text.size());
    return mark(word);
  }
  std::uint64_t marked = 0;
  for (std::size_t at = 0; at + sizeof word <= text.size(); at += sizeof word) {
    std::memcpy(&word, text.data() + at, sizeof word);
    marked |= mark(word);
  }
  std::memcpy(&word, text.data() + text.size() - sizeof word, sizeof word);
  return marked | mark(word);
}
/// The first n characters (all of them when n is larger; empty when n <= 0).
std::string leftPart(std::string_view text, long n);
/// The last n characters, with the same rules.
std::string rightPart(std::string_view text, long n);
/// At most n characters from position p (counted from 1); empty when p is
/// beyond the end.
std::string middlePart(std::string_view text, long p, long n);
/// From position p (counted from 1) to the end.
std::string middlePart(std::string_view text, long p);
/// Byte-wise comparison by unsigned code: negative, 0 or positive; a text
/// that begins a longer one sorts first.
int compareTexts(std::string_view a, std::string_view b);
/// compareTexts of the two texts upper-cased, without making them: from
/// byte `from` on, the bytes before it taken as equal.
int compareIgnoringCase(std::string_view a, std::string_view b, std::size_t from = 0);
/// n copies of the character.
std::string repeated(long n, char c);
/// n blanks.
std::string blanks(long n);

}  // namespace quorvist
