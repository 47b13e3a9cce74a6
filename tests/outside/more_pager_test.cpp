/*
 * Pages numbered lines on a headless console and reads the result back from the screen rows. The
 * answers to the prompts are queued before pageLines runs, and the number of keys taken afterwards
 * tells how many prompts were answered. Each key gets a new console, so no screen content or
 * queued key carries over.
 */
#include "outside/more_pager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/headless_console.h"
#include "console/keys.h"

namespace quorvist::testing {
namespace {

std::vector<std::string> numberedLines(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

std::string trimmedRow(const Screen& screen, int row) {
  std::string text = screen.rowText(row);
  // On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

struct EndingKey {
  std::string key;
  std::vector<std::string> lastRows;  // rows 22-24 after the key
};

TEST(MorePager, EachKeyThatEndsThePagingEndsItAtTheFirstPrompt) {
  const std::vector<EndingKey> cases = {
      {"\x03", {"line 23", "^C", ""}},
      {"q", {"line 22", "line 23", ""}},
      {"Q", {"line 22", "line 23", ""}},
      {std::string(1, keys::kEsc), {"line 22", "line 23", ""}},
  };
  for (const EndingKey& ending : cases) {
    SCOPED_TRACE("key code " + std::to_string(keys::firstCode(ending.key)));
    HeadlessConsole console;
    console.setIdleLimit(0);
    console.pushKeys({ending.key});
    pageLines(console, numberedLines(80));
    // The test below needs two keys for 60 lines, so one key for 80 lines means the paging stopped
    // early.
    EXPECT_EQ(console.keysTaken(), 1);
    const std::vector<std::string> lastRows = {
        trimmedRow(console.screen(), 22), trimmedRow(console.screen(), 23), trimmedRow(console.screen(), 24)};
    EXPECT_EQ(lastRows, ending.lastRows);
  }
}

TEST(MorePager, AnyOtherKeyShowsTheNextPage) {
  // An ordinary key, and the pad's way back, an extended key of its own.
  for (const std::string& first : {std::string("x"), keys::extended(keys::kBack)}) {
    SCOPED_TRACE("first key " + std::to_string(keys::firstCode(first)));
    HeadlessConsole console;
    console.setIdleLimit(0);
    console.pushKeys({first, std::string(1, keys::kEnter)});
    pageLines(console, numberedLines(60));
    EXPECT_EQ(console.keysTaken(), 2);
    EXPECT_EQ(trimmedRow(console.screen(), 23), "line 60");
  }
}

}  // namespace
}  // namespace quorvist::testing
