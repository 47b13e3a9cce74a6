// The built-in sort's order, in memory and block by block from a file.
#include "outside/line_sort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/file_line_sort.h"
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
