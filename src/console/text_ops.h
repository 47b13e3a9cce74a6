#pragma once

#include <cstdint>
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
