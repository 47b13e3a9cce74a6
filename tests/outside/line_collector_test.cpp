// Output that arrives in pieces of any size is cut into the same lines.
#include "outside/line_collector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvist {
namespace {

std::vector<std::string> linesInPieces(std::string_view text, std::size_t pieceSize) {
  std::vector<std::string> lines;
  LineCollector collector([&lines](std::string_view line) { lines.emplace_back(line); });
  // The last piece may be shorter, as substr stops at the end of the text. A pieceSize of 0 would
  // never advance.
  for (std::size_t at = 0; at < text.size(); at += pieceSize) collector.write(text.substr(at, pieceSize));
  collector.finish();
  return lines;
}

TEST(LineCollectorTest, PiecesOfAnySizeGiveTheSameLines) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  };
  // Only the one carriage return right before the line feed belongs to the line end, so
  // "a\rb\r\r\n" gives "a\rb\r". Empty text gives no line at all, not one empty line.
  for (const Case& c : std::vector<Case>{
           {"crLfAndLf", "pacman\r\ndkong\nName:\r\n", {"pacman", "dkong", "Name:"}},
           {"emptyLines", "\n\r\n\na\n", {"", "", "", "a"}},
           {"lastLineWithoutAnEnd", "a\r\nbc", {"a", "bc"}},
           {"carriageReturnsKeptButTheLast", "a\rb\r\r\n", {"a\rb\r"}},
           {"lineLongerThanAnyPiece", std::string(70, 'x') + "\r\ny", {std::string(70, 'x'), "y"}},
           {"nothing", "", {}}}) {
    // Size 7 cuts "pacman\r\n" between its CR and LF, 64 cuts the line of 70, and 1000 passes each
    // text in one write.
    for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7},
                                        std::size_t{64}, std::size_t{1000}}) {
      EXPECT_EQ(linesInPieces(c.text, pieceSize), c.lines) << c.name << " in pieces of " << pieceSize;
    }
  }
}

}  // namespace
}  // namespace quorvist
