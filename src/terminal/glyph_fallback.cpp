/*
 * Looks bytes up in one table that gives each both a line-drawing letter and an ASCII character,
 * for terminals that cannot be sent the character itself. The two public functions differ in what
 * they read from the entry and in their answer for a byte that has none.
 */
#include "terminal/glyph_fallback.h"

namespace quorvist {

namespace {

struct FallbackGlyph {
  unsigned char byte;
  char acs;
  char ascii;
};
// An acs of 0 means the byte has only an ASCII form: 251 gives no letter but 'v'.
constexpr FallbackGlyph kFallbackGlyphs[] = {
    {201, 'l', '+'}, {187, 'k', '+'}, {200, 'm', '+'}, {188, 'j', '+'}, {205, 'q', '-'}, {186, 'x', '|'},
    {204, 't', '+'}, {185, 'u', '+'}, {203, 'w', '+'}, {202, 'v', '+'}, {206, 'n', '+'}, {218, 'l', '+'},
    {191, 'k', '+'}, {192, 'm', '+'}, {217, 'j', '+'}, {196, 'q', '-'}, {179, 'x', '|'}, {195, 't', '+'},
    {180, 'u', '+'}, {194, 'w', '+'}, {193, 'v', '+'}, {197, 'n', '+'}, {219, '0', '#'}, {176, 'a', '#'},
    {177, 'a', '#'}, {178, 'a', '#'}, {24, '-', '^'},  {25, '.', 'v'},  {26, '+', '>'},  {27, ',', '<'},
    {248, 'f', 'o'}, {241, 'g', '+'}, {249, '~', '.'}, {250, '~', '.'}, {254, '~', '#'}, {251, 0, 'v'},
    {3, 0, '*'},     {0, 0, ' '},     {255, 0, ' '},
};

const FallbackGlyph* fallbackGlyph(unsigned char byte) {
  for (const FallbackGlyph& glyph : kFallbackGlyphs) {
    if (glyph.byte == byte) return &glyph;
  }
  return nullptr;
}

}  // namespace

char lineDrawingLetter(unsigned char byte) {
  const FallbackGlyph* glyph = fallbackGlyph(byte);
  return glyph != nullptr ? glyph->acs : '\0';
}

char asciiStandIn(unsigned char byte) {
  // 127 is left out of the range and has no entry, so it ends as '?'.
  if (byte >= 32 && byte < 127) return static_cast<char>(byte);
  const FallbackGlyph* glyph = fallbackGlyph(byte);
  return glyph != nullptr ? glyph->ascii : '?';
}

}  // namespace quorvist
