// The built-in sort's order, in memory and block by block from a file.
#include "outside/line_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "console/text_ops.h"
#include "outside/file_line_sort.h"
#include "outside/text_lines.h"
#include "support/scratch_directory.h"

namespace quorvist::testing {
namespace {

struct SortCase {
  const char* name;
  std::string text;
  std::vector<std::string> sorted;
};

class LineSortTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(LineSortTest, GivesEveryLineOnceInOrder) {
  const SortCase& c = GetParam();
  const SortedLines sorted(c.text);
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < sorted.lineCount(); ++i) lines.emplace_back(sorted.line(i));
  EXPECT_EQ(lines, c.sorted);
}

INSTANTIATE_TEST_SUITE_P(LineSort, LineSortTest,
                         ::testing::Values(SortCase{"emptyText", "", {}},
                                           SortCase{"onlyLineEnds", "\n\r\n\n", {"", "", ""}},
                                           SortCase{"lastLineWithoutAnEnd", "b\r\na", {"a", "b"}},
                                           SortCase{"equalIgnoringCaseKeepOrder",
                                                    "pacmanB\npacmanb\nPACMANB\n",
                                                    {"pacmanB", "pacmanb", "PACMANB"}},
                                           SortCase{"underscoreAfterLettersAndPrefixFirst",
                                                    "pacman_a\npacman\npacmanz\npacmanzz\n",
                                                    {"pacman", "pacmanz", "pacmanzz", "pacman_a"}},
                                           SortCase{"highBytesUnsigned", "\x82x\nzz\n", {"zz", "\x82x"}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The order is the one compareIgnoringCase defines, equal lines kept in
// their order, whatever the lines: the quick comparison of their first
// bytes must never disagree with it. Bytes next to the letters ('@', '[',
// '`', '{'), the high bytes that share a letter's low seven bits, NUL and
// lines that agree in 8, 16 or more bytes are where it could.
TEST(LineSortTest, OrdersAsTheCaseIgnoringComparison) {
  std::mt19937 random(24);
  const std::string alphabet =
      std::string("aAzZ@[`{_ 09\x01\x7f\xe1\xc1\xfa\xff\"\r", 20) + std::string(1, '\0');
  std::string generated;
  for (int i = 0; i < 3000; ++i) {
    // A common start of up to 20 bytes, so that many lines agree far in.
    generated += std::string("pacmanPACMANpacman12").substr(0, random() % 21);
    for (std::size_t n = random() % 12; n > 0; --n) generated += alphabet[random() % alphabet.size()];
    generated += i % 3 == 0 ? "\r\n" : "\n";
  }
  struct Case {
    const char* name;
    std::string text;
  };
  for (const Case& c : std::vector<Case>{
           {"letterCase", "b\nB\na\nA\nab\nAB\naB\n"},
           {"equalIgnoringCaseKeepOrder",
            "longer line of text B\nLONGER LINE OF TEXT b\nlonger line of text b\n"},
           {"bytesNextToTheLetters", "`\n@\n{\n[\na\nz\nA\nZ\n\x7f\n"},
           {"highBytesLikeLetters", "\xe1\n\xc1\na\n\xfa\nz\n\xff\n\x80\n"},
           {"nulBytesAndShortLines", std::string("ab\0\nab\nab\0\0\na\n\0\n\n", 18)},
           {"agreeingInEightBytes", "abcdefghZ\nabcdefgh\nABCDEFGHa\nabcdefgh_\n"},
           {"agreeingInSixteenBytes",
            "abcdefghijklmnopZ\nabcdefghijklmnop\nABCDEFGHIJKLMNOPa\nabcdefghijklmnopa\nabcdefghijklmnop_\n"},
           {"agreeingBeyondSixteenBytes",
            "abcdefghijklmnopqrstuvwxyz1\nABCDEFGHIJKLMNOPQRSTUVWXYZ0\nabcdefghijklmnopqrstuvwxyz\n"},
           {"crLfAndEmptyLines", "b\r\n\r\na\n\n\rc\r\n"},
           {"noFinalLineEnd", "zz\naa"},
           {"generated", generated}}) {
    std::vector<std::string_view> expected = splitLines(c.text);
    std::stable_sort(expected.begin(), expected.end(),
                     [](std::string_view a, std::string_view b) { return compareIgnoringCase(a, b) < 0; });
    const SortedLines sorted(c.text);
    ASSERT_EQ(sorted.lineCount(), expected.size()) << c.name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(sorted.line(i).data(), expected[i].data()) << c.name << ": line " << i << " of the order";
    }
  }
}

// A file sorted in blocks (tiny ones here, so that every text makes several
// runs) gives the order of the whole text sorted at once: equal lines of
// different blocks in their order, a line longer than a block whole, the
// text ending at its first Ctrl-Z.
TEST(FileLineSortTest, BlocksMergeIntoTheOrderOfTheWholeText) {
  ScratchDirectory scratch;
  std::string many;
  for (int i = 0; i < 500; ++i) many += std::to_string(i * 7919 % 1000) + (i % 2 ? "a\r\n" : "A\n");
  struct Case {
    const char* name;
    std::string text;
  };
  for (const Case& c :
       std::vector<Case>{{"equalIgnoringCaseInEveryBlock", "pacB\npacb\nPACB\nb\nPacb\nA\n"},
                         {"lineLongerThanABlock", "zz\n" + std::string(100, 'q') + "\r\naa\nmm"},
                         {"endOfFileByte",
                          "d\nc\nb\n\x1a"
                          "a\n"},
                         {"onlyLineEnds", "\n\r\n\n\n\n"},
                         {"empty", ""},
                         {"many", many}}) {
    writeFile("in.txt", c.text);
    const std::string whole = c.text.substr(0, c.text.find('\x1a'));
    const SortedLines sorted(whole);
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < sorted.lineCount(); ++i) expected.emplace_back(sorted.line(i));
    for (const std::size_t block : {std::size_t{1}, std::size_t{5}, std::size_t{64}, kSortBlockBytes}) {
      std::vector<std::string> lines;
      EXPECT_TRUE(sortFileLines(
          "in.txt", [&lines](std::string_view line) { lines.emplace_back(line); }, block));
      EXPECT_EQ(lines, expected) << c.name << " in blocks of " << block;
    }
  }
  EXPECT_FALSE(sortFileLines("missing.txt", [](std::string_view) {}));
  EXPECT_FALSE(sortFileLines(".", [](std::string_view) {})) << "a directory";
}

}  // namespace
}  // namespace quorvist::testing
