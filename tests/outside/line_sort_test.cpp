// The built-in sort's order and the line count it reports.
#include "outside/line_sort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
}  // namespace quorvist::testing
