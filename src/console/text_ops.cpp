/*
 * Folds, cuts, compares and builds texts byte by byte, changing the case of ASCII letters only.
 * The cutting functions turn signed counts and 1-based positions into string_view offsets, and
 * meet values out of range with an empty or shortened result. upperPrefix and compareIgnoringCase
 * order bytes alike, so a sort can settle most pairs on the number and compare texts only on a
 * tie.
 */
#include "console/text_ops.h"

#include <algorithm>

namespace quorvist {

std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = upperChar(c);
  return result;
}

std::string lower(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

std::uint64_t upperPrefix(std::string_view text) {
  std::uint64_t prefix = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    // The first byte lands highest: "ab" gives 0x4142000000000000, below the number for "abc".
    // Equal numbers do not prove equal texts, since bytes after the eighth are not in them.
    prefix = (prefix << 8) | (i < text.size() ? static_cast<unsigned char>(upperChar(text[i])) : 0u);
  }
  return prefix;
}

std::string leftPart(std::string_view text, long n) {
  if (n <= 0) return {};
  return std::string(text.substr(0, static_cast<std::size_t>(n)));
}

std::string rightPart(std::string_view text, long n) {
  if (n <= 0) return {};
  // Capped first, because a count above the size would wrap the unsigned subtraction below.
  std::size_t count = std::min(text.size(), static_cast<std::size_t>(n));
  return std::string(text.substr(text.size() - count));
}

std::string middlePart(std::string_view text, long p, long n) {
  // substr throws when its start lies past the end, so p is checked before it is used.
  if (p < 1 || n <= 0 || static_cast<std::size_t>(p) > text.size()) return {};
  return std::string(text.substr(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(n)));
}

std::string middlePart(std::string_view text, long p) {
  if (p < 1 || static_cast<std::size_t>(p) > text.size()) return {};
  return std::string(text.substr(static_cast<std::size_t>(p - 1)));
}

int compareTexts(std::string_view a, std::string_view b) {
  std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    // Compared as unsigned, or codes from 128 up would sort before the letters where char is
    // signed.
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int compareIgnoringCase(std::string_view a, std::string_view b, std::size_t from) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = from; i < common; ++i) {
    const auto x = static_cast<unsigned char>(upperChar(a[i]));
    const auto y = static_cast<unsigned char>(upperChar(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // With `from` at or past the shorter length the loop never runs, and the lengths alone decide.
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::string repeated(long n, char c) {
  return n > 0 ? std::string(static_cast<std::size_t>(n), c) : std::string();
}

std::string blanks(long n) { return repeated(n, ' '); }

}  // namespace quorvist
