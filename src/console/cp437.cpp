/*
 * Converts text between code page 437 and UTF-8 through one 256-entry glyph table indexed by byte.
 * Towards UTF-8, each byte is looked up and its code point encoded. Towards CP437, each sequence
 * is decoded and its code point searched for in a sorted reverse table, derived from the glyph
 * table so that the two cannot disagree. ASCII code points bypass that search.
 */
#include "console/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace quorvist {

namespace {

// The glyphs of the DOS text screen: 0-31 and 127 as the graphics the
// video hardware shows for them, 32-126 as ASCII, 128-255 as code page 437.
// clang-format off
constexpr std::array<char32_t, 256> kGlyphs = {
    U' ',    U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ',  U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0',  U'1', U'2', U'3', U'4', U'5', U'6', U'7',  U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@',  U'A', U'B', U'C', U'D', U'E', U'F', U'G',  U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P',  U'Q', U'R', U'S', U'T', U'U', U'V', U'W',  U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`',  U'a', U'b', U'c', U'd', U'e', U'f', U'g',  U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p',  U'q', U'r', U's', U't', U'u', U'v', U'w',  U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'\u2302',
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};
// clang-format on

static_assert(kGlyphs[127] == U'\u2302' && kGlyphs[255] == U'\u00A0', "glyph table out of step");

// Code points of the glyphs that are not ASCII, sorted, with their bytes.
using ReverseEntry = std::pair<char32_t, unsigned char>;

// The size is exact: bytes 1-31 give 31 entries and 127-255 give 129. A change to the bytes
// skipped in the loop must change 160 too. Byte 0 is left out because its glyph is the space,
// which belongs to byte 32.
std::array<ReverseEntry, 160> buildReverse() {
  std::array<ReverseEntry, 160> entries{};
  std::size_t n = 0;
  for (int byte = 1; byte < 256; ++byte) {
    if (byte >= 32 && byte < 127) continue;
    entries[n++] = {kGlyphs[static_cast<std::size_t>(byte)], static_cast<unsigned char>(byte)};
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

// Built on the first call and shared afterwards; the language makes the initialisation of a local
// static thread-safe.
const std::array<ReverseEntry, 160>& reverseTable() {
  static const std::array<ReverseEntry, 160> table = buildReverse();
  return table;
}

// The thresholds pick the shortest encoding: U+2591 falls in the three-byte range and becomes E2
// 96 91.
void appendUtf8(std::string& out, char32_t c) {
  auto add = [&out](unsigned v) { out.push_back(static_cast<char>(v)); };
  if (c < 0x80) {
    add(static_cast<unsigned>(c));
  } else if (c < 0x800) {
    add(0xC0 | (c >> 6));
    add(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    add(0xE0 | (c >> 12));
    add(0x80 | ((c >> 6) & 0x3F));
    add(0x80 | (c & 0x3F));
  } else {
    add(0xF0 | (c >> 18));
    add(0x80 | ((c >> 12) & 0x3F));
    add(0x80 | ((c >> 6) & 0x3F));
    add(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[i]; returns its length, 0 when the
// bytes there are not a valid sequence.
std::size_t decodeUtf8(std::string_view text, std::size_t i, char32_t& c) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  // Leads 0x80 to 0xC1 get 0: they are continuation bytes, or could only begin an overlong form.
  std::size_t length = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  // Needed because a lead from 0xF5 up fails the four-byte test above and falls into the
  // three-byte case.
  if (lead >= 0xF5) length = 0;
  if (length == 0 || i + length > text.size()) return 0;
  // Keeps the payload bits of the lead: mask 0x1F for length 2, 0x0F for 3 and 0x07 for 4.
  char32_t value = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(i + k) & 0x3F);
  }
  // Indexed by length: a smaller value is an overlong form, as E0 9F BF, which decodes to 0x7FF
  // where three bytes start at 0x800.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  c = value;
  return length;
}

}  // namespace

char32_t cp437ToUnicode(unsigned char byte) { return kGlyphs[byte]; }

std::string cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // The cast keeps bytes from 128 up from turning negative where char is signed.
  for (char c : text) appendUtf8(out, cp437ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

int unicodeToCp437(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  const auto& table = reverseTable();
  // Pairs compare by code point, then byte. The key's byte 0 is below every byte stored, so the
  // search lands on a matching entry, not past it.
  auto found = std::lower_bound(table.begin(), table.end(), ReverseEntry{c, 0});
  return found != table.end() && found->first == c ? found->second : -1;
}

std::string utf8ToCp437(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    char32_t c = 0;
    // ASCII takes length 0 as well, so it shares the copying branch with invalid bytes.
    std::size_t length = lead < 0x80 ? 0 : decodeUtf8(text, i, c);
    if (length == 0) {
      // Advances a single byte, so decoding is tried again right after a bad one: C4 C4 passes
      // through unchanged.
      out.push_back(text[i++]);
      continue;
    }
    // For example, E2 96 91 decodes to U+2591 and yields the single byte 176.
    int byte = unicodeToCp437(c);
    out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    i += length;
  }
  return out;
}

}  // namespace quorvist
