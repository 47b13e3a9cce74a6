/*
 * Checks how one line of a game listing is taken apart into a short name and a quoted description,
 * and how the header line is told from the others. Each case passes its line to the separate
 * readers first and then to the one that returns both fields together, so the two ways are held to
 * the same answer. The name and the description are judged apart: a line may yield either one
 * without the other.
 */
#include "program/game_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quorvist {
namespace {

struct GameLineCase {
  const char* name;
  std::string line;
  // The upper-case form that shortNameOf gives; listedShortNameOf keeps the letters as they stand
  // in the line.
  std::optional<std::string> shortName;
  // Empty text and no value differ: two quotes with nothing between them are a description, a line
  // too short to hold both quotes has none.
  std::optional<std::string> description;
};

class GameLineTest : public ::testing::TestWithParam<GameLineCase> {};

TEST_P(GameLineTest, TakesTheLineApart) {
  const GameLineCase& c = GetParam();
  EXPECT_EQ(shortNameOf(c.line), c.shortName);
  EXPECT_EQ(descriptionOf(c.line), c.description);
  // Read together, the fields are there only where both are, the name as listed.
  const std::optional<GameLineFields> fields = gameLineFieldsOf(c.line);
  // Stops the case on a mismatch, so the expected description read below has a value whenever
  // fields has one.
  ASSERT_EQ(fields.has_value(), c.shortName && c.description);
  if (fields) {
    EXPECT_EQ(fields->name, *listedShortNameOf(c.line));
    EXPECT_EQ(fields->description, *c.description);
  }
}

// In the short layout the opening quote is at index 10 and the description runs from index 11 to
// before the last character, so 12 characters are the least: "pong" padded to 10 and two quotes.
// In the long layout the quote is at index 18, which makes the least 20. A line whose name does
// not fit the long layout is read as a short one: with 17 letters the description starts at index
// 11, the "l". The control character is written in octal, as a hexadecimal escape would swallow
// the "b" after it.
INSTANTIATE_TEST_SUITE_P(
    Lines, GameLineTest,
    ::testing::Values(
        GameLineCase{"MameLine", "pacman    \"Pac-Man (Midway)\"", "PACMAN", "Pac-Man (Midway)"},
        GameLineCase{"EightCharacterName", "mspacmab  \"Ms. Pac-Man (bootleg)\"", "MSPACMAB",
                     "Ms. Pac-Man (bootleg)"},
        GameLineCase{"OneCharacterName", "a         \"A\"", "A", "A"},
        GameLineCase{"EmptyDescription", "pong      \"\"", "PONG", ""},
        GameLineCase{"UnderscoreAndDigits", "sf2_ce9   \"Street Fighter\"", "SF2_CE9", "Street Fighter"},
        // The scan starts at character 2, so a leading blank is part of the name.
        GameLineCase{"LeadingBlankIsNoName", "  x       \"X\"", std::nullopt, "X"},
        GameLineCase{"NineCharacterName", "abcdefghi \"Too long\"", std::nullopt, "Too long"},
        GameLineCase{"ShorterThanTwelve", "pacman    \"", "PACMAN", std::nullopt},
        GameLineCase{"EmptyLine", "", std::nullopt, std::nullopt},
        GameLineCase{"DotsLeadOutside", "..        \"Up\"", std::nullopt, "Up"},
        GameLineCase{"DotInName", "a.b       \"Dotted\"", std::nullopt, "Dotted"},
        GameLineCase{"BackslashInName", "a\\b       \"Back\"", std::nullopt, "Back"},
        GameLineCase{"SlashInName", "a/b       \"Slash\"", std::nullopt, "Slash"},
        GameLineCase{"DriveInName", "c:x       \"Drive\"", std::nullopt, "Drive"},
        GameLineCase{"WildcardsInName", "?*        \"Zzz Wildcard\"", std::nullopt, "Zzz Wildcard"},
        GameLineCase{"StarAlone", "*         \"Star\"", std::nullopt, "Star"},
        GameLineCase{"DashInName", "a-b       \"Dash\"", std::nullopt, "Dash"},
        GameLineCase{"ControlCharacter", "a\001b       \"Control\"", std::nullopt, "Control"},
        GameLineCase{"HighByte", "caf\xE9      \"Cafe\"", std::nullopt, "Cafe"},
        // Names of 9 to 16 characters stand in the 18-column layout.
        GameLineCase{"NineCharactersInTheLongLayout", "rbislande         \"Rainbow Islands - Extra Version\"",
                     "RBISLANDE", "Rainbow Islands - Extra Version"},
        GameLineCase{"SixteenCharacters", "abcdefghijklmnop  \"Sixteen\"", "ABCDEFGHIJKLMNOP", "Sixteen"},
        GameLineCase{"LongLayoutEmptyDescription", "mspactwin         \"\"", "MSPACTWIN", ""},
        GameLineCase{"LongLayoutTooShort", "mspactwin         \"", "MSPACTWIN", std::nullopt},
        GameLineCase{"SeventeenCharacters", "abcdefghijklmnopq \"Seventeen\"", std::nullopt,
                     "lmnopq \"Seventeen"},
        GameLineCase{"LongNameShortOfItsColumn", "rbislande       \"Short\"", std::nullopt, "     \"Short"},
        GameLineCase{"LongNameWithADot", "rbis.ande         \"Dotted\"", std::nullopt, "Dotted"},
        GameLineCase{"LongNameWithAControlCharacter",
                     "rbis\x7f"
                     "ande         \"Control\"",
                     std::nullopt, "Control"},
        GameLineCase{"LongNameWithAHighByte", "rbisland\xE9         \"High\"", std::nullopt, "High"}),
    [](const auto& test) { return std::string(test.param.name); });

// The test is case-sensitive and starts at the first character, and the colon belongs to the
// prefix; what follows the colon does not matter.
TEST(GameLineHeaderTest, OnlyAnExactNamePrefixIsAHeader) {
  EXPECT_TRUE(isHeaderLine("Name:     Description:"));
  EXPECT_TRUE(isHeaderLine("Name:"));
  EXPECT_FALSE(isHeaderLine("name:     description:"));
  EXPECT_FALSE(isHeaderLine("Name"));
  EXPECT_FALSE(isHeaderLine(" Name:"));
}

}  // namespace
}  // namespace quorvist
