/*
 * Turns CP437 and UTF-8 text into the lower-case, accent-free form used for finding, appended to
 * the caller's string. The UTF-8 path does the real work: it decodes two-byte sequences, looks
 * them up in the Latin ranges, and otherwise tries the Greek and Cyrillic capitals before encoding
 * the letter again. The CP437 path handles printable ASCII itself and takes other bytes from a
 * table of folds, which is filled through the UTF-8 path. A letter thus folds alike from either
 * encoding.
 */
#include "program/search_fold.h"

#include <algorithm>
#include <array>

#include "console/cp437.h"

namespace quorvist {

namespace {

struct FoldRange {
  char32_t first;
  char32_t last;
  const char* folded;
};

// The accented Latin letters and their base letters, in code point order.
constexpr FoldRange kLatinFolds[] = {
    {0xC0, 0xC5, "a"},   {0xC6, 0xC6, "ae"},  {0xC7, 0xC7, "c"},   {0xC8, 0xCB, "e"},    {0xCC, 0xCF, "i"},
    {0xD0, 0xD0, "d"},   {0xD1, 0xD1, "n"},   {0xD2, 0xD6, "o"},   {0xD8, 0xD8, "o"},    {0xD9, 0xDC, "u"},
    {0xDD, 0xDD, "y"},   {0xDE, 0xDE, "th"},  {0xDF, 0xDF, "ss"},  {0xE0, 0xE5, "a"},    {0xE6, 0xE6, "ae"},
    {0xE7, 0xE7, "c"},   {0xE8, 0xEB, "e"},   {0xEC, 0xEF, "i"},   {0xF0, 0xF0, "d"},    {0xF1, 0xF1, "n"},
    {0xF2, 0xF6, "o"},   {0xF8, 0xF8, "o"},   {0xF9, 0xFC, "u"},   {0xFD, 0xFD, "y"},    {0xFE, 0xFE, "th"},
    {0xFF, 0xFF, "y"},   {0x100, 0x105, "a"}, {0x106, 0x10D, "c"}, {0x10E, 0x111, "d"},  {0x112, 0x11B, "e"},
    {0x11C, 0x123, "g"}, {0x124, 0x127, "h"}, {0x128, 0x131, "i"}, {0x132, 0x133, "ij"}, {0x134, 0x135, "j"},
    {0x136, 0x138, "k"}, {0x139, 0x142, "l"}, {0x143, 0x14B, "n"}, {0x14C, 0x151, "o"},  {0x152, 0x153, "oe"},
    {0x154, 0x159, "r"}, {0x15A, 0x161, "s"}, {0x162, 0x167, "t"}, {0x168, 0x173, "u"},  {0x174, 0x175, "w"},
    {0x176, 0x178, "y"}, {0x179, 0x17E, "z"}, {0x17F, 0x17F, "s"}, {0x192, 0x192, "f"},
};

const char* latinFoldOf(char32_t c) {
  // The ranges ascend, so the first one that ends at or after c is the only one that can hold it.
  // The lower bound still needs its test because there are gaps: 0xD7 lands on the range 0xD8 and
  // gets null.
  const auto* found = std::find_if(std::begin(kLatinFolds), std::end(kLatinFolds),
                                   [c](const FoldRange& range) { return c <= range.last; });
  return found != std::end(kLatinFolds) && c >= found->first ? found->folded : nullptr;
}

// The small letter of a Greek or Cyrillic capital; the character itself
// otherwise.
char32_t smallLetterOf(char32_t c) {
  // 0x3A2 is an unassigned code point inside the Greek capitals.
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  // This block lies 0x50 below its small letters, not 0x20: 0x401 becomes 0x451.
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The folded form of each CP437 byte, made once from its Unicode glyph.
const std::array<std::string, 256>& cp437Folds() {
  // Filled on the first call. The filling must not use appendFoldedCp437, which would re-enter
  // this initialisation.
  static const std::array<std::string, 256> folds = [] {
    std::array<std::string, 256> made;
    for (int byte = 0; byte < 256; ++byte) {
      const char c = static_cast<char>(byte);
      std::string& fold = made[static_cast<std::size_t>(byte)];
      // In a description the low bytes are control codes, not the DOS glyphs.
      if (byte < 0x20) {
        fold.push_back(' ');
      } else {
        appendFoldedUtf8(fold, cp437ToUtf8(std::string_view(&c, 1)));
      }
    }
    return made;
  }();
  return folds;
}

}  // namespace

void appendFoldedCp437(std::string& out, std::string_view cp437) {
  const auto& folds = cp437Folds();
  for (const char c : cp437) {
    // A plain char may be negative from 0x80 up and would index outside the table.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 'A' && byte <= 'Z') {
      out.push_back(static_cast<char>(byte + ('a' - 'A')));
    } else if (byte >= 0x20 && byte < 0x7F) {
      out.push_back(c);
    } else {
      out += folds[byte];
    }
  }
}

void appendFoldedUtf8(std::string& out, std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x20 || byte == 0x7F) {
      out.push_back(' ');
    } else if (byte >= 'A' && byte <= 'Z') {
      out.push_back(static_cast<char>(byte + ('a' - 'A')));
    } else if (byte >= 0xC2 && byte <= 0xDF && i + 1 < utf8.size() &&
               isContinuation(static_cast<unsigned char>(utf8[i + 1]))) {
      // Every letter folded here has a two-byte sequence.
      const char32_t c = ((byte & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
      // Steps over the second byte; the loop's own increment steps over the first. For é, C3 A9
      // gives (3 << 6) | 0x29 = 0xE9, which folds to "e".
      ++i;
      if (const char* folded = latinFoldOf(c)) {
        out += folded;
      } else {
        const char32_t small = smallLetterOf(c);
        // Two bytes are enough: c is at most 0x7FF, and the capitals' small letters end at 0x45F.
        out.push_back(static_cast<char>(0xC0 | (small >> 6)));
        out.push_back(static_cast<char>(0x80 | (small & 0x3F)));
      }
    } else {
      // Longer sequences pass through here byte by byte, as does a lead byte cut off from its
      // continuation.
      out.push_back(static_cast<char>(byte));
    }
  }
}

}  // namespace quorvist
