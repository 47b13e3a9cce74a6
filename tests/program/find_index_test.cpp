/*
 * Checks a search index that turns typed text into the positions of the games holding all its
 * words. The constant list is turned into entries, an index is built from them, and the positions
 * that come back are mapped to short names for comparison. The table of cases runs one search on a
 * new index each time, while the typing test keeps one index through a long run of searches and
 * compares it with a new one at each step. Both depend on the order of the list, because the order
 * of the answer is compared too.
 */
#include "program/find_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/case_name.h"

namespace quorvist {
namespace {

// The two encodings matter to the accent cases: the accented letter in pkmnbl's description is the
// single CP437 byte \x82, while the one in bublbobl's manufacturer is the two UTF-8 bytes
// \xC5\x8D. An empty manufacturer and year stand for a game without facts.
struct Game {
  std::string shortName;
  std::string description;   // CP437
  std::string manufacturer;  // UTF-8
  std::string year;
};

// Has to be defined before kGames, which copies it while the constants of this file are
// initialized in their order of definition. The search for "amusement show" needs its last words,
// so shortening the end breaks that case.
const std::string kLongestDescription =
    "Mahjong Fantasic Adventure Series Vol. 3 - Super Dimension Gals Collection Special Edition "
    "(Japan, Final Revision With Extra Stages And The Bonus Picture Gallery Unlocked, Location Test Board, "
    "Set 2 Of 3, Ver. 1.02 Prototype Build For The Amusement Machine Show)";

// A list in list order (by description), with facts for some of its games.
const std::vector<Game> kGames = {
    {"1942", "1942 (Revision B)", "Capcom", "1984"},
    {"1943kai", "1943 Kai: Midway Kaisen (Japan)", "Capcom", "1987"},
    {"1943", "1943: The Battle of Midway (Euro 871026)", "Capcom", "1987"},
    {"bublbobl", "Bubble Bobble (Japan, Ver 0.1)", "Tait\xC5\x8D", "1986"},
    {"galaga", "Galaga (Namco rev. B)", "Namco", "1981"},
    {"galaga88", "Galaga '88", "Namco", "1987"},
    {"mjfan3", kLongestDescription, "", ""},
    {"mspacman", "Ms. Pac-Man", "Midway", "1981"},
    {"pkmnbl", "Pok\x82mon Stadium (bootleg)", "", ""},
    {"pongd", "Pong Doubles [TTL]", "Atari", "1973"},
    {"pong", "Pong (Rev E) [TTL]", "Atari", "1972"},
    {"sf2", "Street Fighter II: The World Warrior (World 910522)", "Capcom", "1991"},
    {"sf2ce", "Street Fighter II': Champion Edition (World 920513)", "Capcom", "1992"},
};

// Manufacturer and year are handed over as views into the strings of games, so that vector must
// outlive the entries; kGames lasts for the whole run. Without facts both are empty, which is how
// the same list serves the cases with and without them.
std::vector<FindEntry> entriesOf(const std::vector<Game>& games, bool withFacts) {
  std::vector<FindEntry> entries;
  for (const Game& game : games) {
    entries.push_back(FindEntry{.shortName = game.shortName,
                                .description = game.description,
                                .manufacturer = withFacts ? std::string_view(game.manufacturer) : "",
                                .year = withFacts ? std::string_view(game.year) : ""});
  }
  return entries;
}

// The positions count from 0 and are looked up in kGames, so this fits only an index built from
// the whole list in its own order. The names are copied out, so the result no longer depends on
// the span.
std::vector<std::string> namesOf(std::span<const std::uint32_t> found) {
  std::vector<std::string> names;
  for (const std::uint32_t i : found) names.push_back(kGames[i].shortName);
  return names;
}

struct FindCase {
  const char* name;
  std::string text;  // CP437, as typed
  bool withFacts;
  // Compared as a sequence, so a case also fails when the right games come in the wrong order.
  std::vector<std::string> found;
};

class FindRuleTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindRuleTest, FindsTheEntriesHoldingEveryWord) {
  const FindCase& c = GetParam();
  FindIndex index(entriesOf(kGames, c.withFacts));
  EXPECT_EQ(namesOf(index.find(c.text)), c.found);
}

// Short names in the order of kGames, so a game added there has to be added here at the same
// place.
const std::vector<std::string> kEveryGame = {"1942",     "1943kai", "1943",     "bublbobl", "galaga",
                                             "galaga88", "mjfan3",  "mspacman", "pkmnbl",   "pongd",
                                             "pong",     "sf2",     "sf2ce"};

// In the list 1943kai stands before 1943 and pongd before pong, so the cases can tell when a short
// name equal to the text moves to the front. "PONG" gives pong, pongd, but "pong ttl" is no short
// name as a whole and keeps the list order pongd, pong. "pongpong" must find nothing, although
// pong's short name is followed by a description that begins with the same word: fields may not be
// joined without a gap.
INSTANTIATE_TEST_SUITE_P(
    Texts, FindRuleTest,
    ::testing::Values(FindCase{"WordsInTheMiddle", "fighter ii", false, {"sf2", "sf2ce"}},
                      FindCase{"WordsInAnyOrder", "ii fighter", false, {"sf2", "sf2ce"}},
                      FindCase{"EveryWordMustOccur", "fighter champion", false, {"sf2ce"}},
                      FindCase{"LetterCaseIgnored", "FIGHTER Ii", false, {"sf2", "sf2ce"}},
                      FindCase{"BlanksAroundAndBetween", "  world   warrior ", false, {"sf2"}},
                      FindCase{"AccentInTheListIgnored", "pokemon", false, {"pkmnbl"}},
                      FindCase{"AccentTypedIgnored", "POK\x90MON", false, {"pkmnbl"}},
                      FindCase{"ShortName", "sf2", false, {"sf2", "sf2ce"}},
                      FindCase{"ShortNameEqualToTheTextFirst", "1943", false, {"1943", "1943kai"}},
                      FindCase{"ShortNameFirstIgnoringCase", "PONG", false, {"pong", "pongd"}},
                      FindCase{"ShortNameFirstOnlyForTheWholeText", "pong ttl", false, {"pongd", "pong"}},
                      FindCase{"DigitsOfATitle", "1942", false, {"1942"}},
                      FindCase{"DigitsInsideAWord", "88", false, {"galaga88"}},
                      FindCase{"DigitsAndAWord", "galaga 88", false, {"galaga88"}},
                      FindCase{"OneLetter", "K", false, {"1943kai", "mjfan3", "pkmnbl"}},
                      FindCase{"NoMatch", "zaxxon", false, {}},
                      FindCase{"OneWordMissing", "galaga zaxxon", false, {}},
                      FindCase{"EndOfTheLongestDescription", "amusement show", false, {"mjfan3"}},
                      FindCase{"NoWordsMatchEverything", "   ", false, kEveryGame},
                      FindCase{"NoManufacturerWithoutFacts", "midway", false, {"1943kai", "1943"}},
                      FindCase{"ManufacturerFromTheFacts", "midway", true, {"1943kai", "1943", "mspacman"}},
                      FindCase{"ManufacturerAccentIgnored", "taito", true, {"bublbobl"}},
                      FindCase{"YearFromTheFacts", "1972", true, {"pong"}},
                      FindCase{"WordsFromDifferentFields", "capcom 1987 kai", true, {"1943kai"}},
                      FindCase{"NoWordAcrossTwoFields", "pongpong", true, {}}),
    testing::CaseName());

// Typing narrows the previous matches and erasing searches again; at every
// step the answer is the one a fresh index gives.
TEST(FindRuleTyping, EachKeystrokeGivesWhatAFreshFindGives) {
  const std::vector<FindEntry> entries = entriesOf(kGames, true);
  // Lives through the whole loop, so matches kept from one text can affect the next; that is what
  // the comparison is after.
  FindIndex typed(entries);
  // The sequence holds more than adding and erasing at the end: "1943" to "1942" replaces the last
  // character, and "pon" to "1" shares no beginning. In both, narrowing the previous matches would
  // give a wrong answer.
  std::vector<std::string> texts = {"",     "p",   "po", "pon", "pong", "pong ", "pong t",
                                    "pong", "pon", "1",  "19",  "194",  "1943",  "1942",
                                    "19",   "",    "s",  "sf",  "sf2"};
  // Many steps that each match most of the list: more than the room kept
  // for the steps' matches, typed and erased again.
  const std::string many = "a a a a a a a a a a a a";
  for (std::size_t n = 1; n <= many.size(); ++n) texts.push_back(many.substr(0, n));
  // The decrement happens in the condition, so the body sees 22 down to 0 for the 23 characters of
  // many, and the last text is the empty one.
  for (std::size_t n = many.size(); n-- > 0;) texts.push_back(many.substr(0, n));

  for (const std::string& text : texts) {
    const std::vector<std::string> found = namesOf(typed.find(text));
    // Built anew for each text, so it has no earlier search to lean on and serves as the
    // reference.
    FindIndex fresh(entries);
    EXPECT_EQ(found, namesOf(fresh.find(text))) << "after typing \"" << text << "\"";
  }
}

// An empty text matches the whole list, which here still has to be nothing.
TEST(FindRuleTyping, AnEmptyListFindsNothing) {
  FindIndex index({});
  EXPECT_TRUE(index.find("pong").empty());
  EXPECT_TRUE(index.find("").empty());
}

}  // namespace
}  // namespace quorvist
