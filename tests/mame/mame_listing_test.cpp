// The listing rewrite and the layout rule its readers share: a machine
// line of today's MAME comes out in the 10-column layout for names of up to
// 8 characters, in the 18-column one for names of up to 16, or not at all.
#include "mame/mame_listing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quorvist {
namespace {

struct RewriteCase {
  const char* name;
  std::string line;
  std::optional<std::string> rewritten;  // nothing: the line is left out
};

class MameListingRewriteTest : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(MameListingRewriteTest, KeepsEveryMachineMameCanName) {
  const RewriteCase& c = GetParam();
  std::string rewritten = "left from the line before";
  const bool kept = rewriteFullListingLine(c.line, rewritten);
  EXPECT_EQ(kept, c.rewritten.has_value());
  if (c.rewritten) {
    EXPECT_EQ(rewritten, *c.rewritten);
    EXPECT_EQ(nameColumnOf(rewritten), rewritten.find('"') == std::string::npos ? 10 : rewritten.find('"'))
        << "the layout is told by the line itself";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MameListingRewriteTest,
    ::testing::Values(
        RewriteCase{"Header", "Name:             Description:", "Name:             Description:"},
        RewriteCase{"ShortName", "pacman            \"Pac-Man (Midway)\"", "pacman    \"Pac-Man (Midway)\""},
        RewriteCase{"EightCharacters", "mspacmab          \"Ms. Pac-Man (bootleg)\"",
                    "mspacmab  \"Ms. Pac-Man (bootleg)\""},
        RewriteCase{"AlreadyInTheDosLayout", "pacman    \"Pac-Man (Midway)\"",
                    "pacman    \"Pac-Man (Midway)\""},
        RewriteCase{"NineCharacters", "rbislande         \"Rainbow Islands - Extra Version\"",
                    "rbislande         \"Rainbow Islands - Extra Version\""},
        RewriteCase{"NineCharactersFromOneBlank", "mspactwin \"Ms Pac-Man Twin (Argentina)\"",
                    "mspactwin         \"Ms Pac-Man Twin (Argentina)\""},
        RewriteCase{"SixteenCharacters", "abcdefghijklmnop \"Longest\"", "abcdefghijklmnop  \"Longest\""},
        RewriteCase{"SeventeenCharacters", "abcdefghijklmnopq \"Too long\"", std::nullopt},
        RewriteCase{"DeviceName", "elan_eu3a05commonsys \"Elan EU3A05/EU3A14 Common System\"", std::nullopt},
        RewriteCase{"Utf8IntoCp437", "attache816        \"Attach\xC3\xA9 8:16\"",
                    "attache816        \"Attach\x82 8:16\""},
        RewriteCase{"Utf8InAShortDescription", "pacman            \"\xC3\xA9\"", "pacman    \"\x82\""},
        RewriteCase{"Utf8AtTheEndOfALongDescription", "attache816        \"8:16 Attach\xC3\xA9\"",
                    "attache816        \"8:16 Attach\x82\""},
        RewriteCase{"NoClosingQuote", "pacman            \"Pac-Man (Midway)", std::nullopt},
        RewriteCase{"QuoteAlone", "pacman            \"", std::nullopt},
        RewriteCase{"EmptyDescription", "pong              \"\"", "pong      \"\""},
        // The name's alphabet is the readers' to check: the line keeps its
        // place, and no reader takes a name from it.
        RewriteCase{"ControlCharacterInName", "pac\x01man        \"Control\"", "pac\x01man   \"Control\""},
        RewriteCase{"NonAsciiName", "caf\xC3\xA9            \"Cafe\"", "caf\xC3\xA9     \"Cafe\""},
        RewriteCase{"NoDescription", "pacman", "pacman"}, RewriteCase{"Empty", "", ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ListingLayoutTest, TheLongLayoutIsTheNameFilledWithBlanksToEighteen) {
  struct Case {
    std::string line;
    std::size_t column;
  };
  for (const Case& c : std::vector<Case>{{"pacman    \"Pac-Man\"", 10},
                                         {"rbislande         \"Rainbow Islands\"", 18},
                                         {"abcdefghijklmnop  \"Sixteen\"", 18},
                                         // a nine-character name that runs into a description at 11
                                         {"abcdefghi \"Too long\"", 10},
                                         // blanks past the 18th character are the description's
                                         {"rbislande          \"Shifted\"", 10},
                                         {"rbislande        \"Short of 18\"", 10},
                                         {"abcdefghijklmnopq \"Seventeen\"", 10},
                                         {"rbislande         ", 10},
                                         {"Name:             Description:", 10},
                                         {"", 10}}) {
    EXPECT_EQ(nameColumnOf(c.line), c.column) << c.line;
  }
}

}  // namespace
}  // namespace quorvist
