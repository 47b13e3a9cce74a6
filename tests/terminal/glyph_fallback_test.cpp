#include "terminal/glyph_fallback.h"

#include <gtest/gtest.h>

namespace quorvist {
namespace {

TEST(GlyphFallback, BytesWithoutUtf8) {
  struct Case {
    unsigned char byte;
    char lineDrawing;
    char ascii;
  };
  const Case cases[] = {
      {'A', '\0', 'A'}, {'~', '\0', '~'}, {201, 'l', '+'},  {188, 'j', '+'},  {205, 'q', '-'},
      {186, 'x', '|'},  {196, 'q', '-'},  {179, 'x', '|'},  {219, '0', '#'},  {24, '-', '^'},
      {251, '\0', 'v'}, {0, '\0', ' '},   {255, '\0', ' '}, {130, '\0', '?'}, {1, '\0', '?'},
      {127, '\0', '?'}, {3, '\0', '*'},
  };
  for (const Case& c : cases) {
    // The cast to int prints the byte as a number in a failure message.
    EXPECT_EQ(lineDrawingLetter(c.byte), c.lineDrawing) << "byte " << int{c.byte};
    EXPECT_EQ(asciiStandIn(c.byte), c.ascii) << "byte " << int{c.byte};
  }
}

}  // namespace
}  // namespace quorvist
