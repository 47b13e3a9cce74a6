#include "console/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quorvist {
namespace {

TEST(Cp437, GlyphsTheProgramDraws) {
  EXPECT_EQ(cp437ToUtf8("\xC9\xCD\xBB\xBA\xC8\xBC\xCC\xB9\xCB\xCA"), "╔═╗║╚╝╠╣╦╩");
  EXPECT_EQ(cp437ToUtf8("\xFB\x18\x19"), "√↑↓");
  EXPECT_EQ(cp437ToUtf8("Pac-Man"), "Pac-Man");
  EXPECT_EQ(cp437ToUnicode(0x7F), U'\u2302');
  EXPECT_EQ(cp437ToUnicode(0x82), U'\u00E9');
  EXPECT_EQ(cp437ToUnicode(0xFF), U'\u00A0');
}

TEST(Cp437, EveryByteHasItsOwnGlyphAndComesBack) {
  std::set<char32_t> seen;
  for (int byte = 1; byte < 256; ++byte) {
    char32_t glyph = cp437ToUnicode(static_cast<unsigned char>(byte));
    EXPECT_TRUE(seen.insert(glyph).second) << "byte " << byte << " repeats a glyph";
    if (byte < 32) continue;  // control codes read back as themselves, not as their pictures
    std::string text(1, static_cast<char>(byte));
    EXPECT_EQ(utf8ToCp437(cp437ToUtf8(text)), text) << "byte " << byte;
  }
}

TEST(Cp437, Utf8ToCp437) {
  EXPECT_EQ(utf8ToCp437("Mot\xC3\xB6rhead"), "Mot\x94rhead");
  EXPECT_EQ(utf8ToCp437("\xE2\x95\x94"), "\xC9");
  EXPECT_EQ(utf8ToCp437("\xE2\x82\xAC 5"), "? 5");  // the euro sign is not in CP437
  EXPECT_EQ(utf8ToCp437("\xE3\x83\x91"), "?");      // nor katakana
  EXPECT_EQ(utf8ToCp437("a\r\n\t"), "a\r\n\t");     // control codes pass
  EXPECT_EQ(utf8ToCp437("caf\xE9!"), "caf\xE9!");   // not UTF-8: bytes pass as they are
  EXPECT_EQ(utf8ToCp437("\xE2\x95"), "\xE2\x95");   // a cut sequence too
  EXPECT_EQ(unicodeToCp437(U'\u263A'), 1);
  EXPECT_EQ(unicodeToCp437(U'\u20AC'), -1);
}

}  // namespace
}  // namespace quorvist
