/*
 * Checks the numbered channels that read text files by field or by line and write them with CR LF
 * ends. The reading tests loop until atEnd and compare everything collected with the expected
 * list, so a surplus or missing entry fails as well. Line ends and Ctrl-Z are also placed around
 * the edges of the read buffer, by long files and by a store that delivers short pieces. Most
 * tests make a scratch directory first; the last group keeps its files in a memory store that is
 * handed to the channels.
 */
#include "console/text_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/case_name.h"
#include "console/fatal_error.h"
#include "support/scratch_directory.h"

namespace quorvist {
namespace {

using testing::readFile;
using testing::ScratchDirectory;
using testing::writeFile;

struct FieldCase {
  std::string name;
  std::string content;
  std::vector<std::string> fields;  // every field until atEnd
};

class ReadField : public ::testing::TestWithParam<FieldCase> {};

// The loop asks atEnd before each read, because reading past the end is fatal.
TEST_P(ReadField, YieldsTheFieldsInOrder) {
  ScratchDirectory scratch;
  writeFile("data.txt", GetParam().content);
  TextFiles files;
  files.openForReading(1, "data.txt");
  std::vector<std::string> fields;
  while (!files.atEnd(1)) fields.push_back(files.readField(1));
  EXPECT_EQ(fields, GetParam().fields);
}

// Blanks before a field are dropped and those behind it kept. Quotes protect a comma, and whatever
// follows the closing quote is skipped up to the next comma. The four commas of "a,b,,d," give
// five fields, two of them empty, and the line end does not add another. Ctrl-Z ends the file even
// with text after it.
INSTANTIATE_TEST_SUITE_P(
    TextFiles, ReadField,
    ::testing::Values(
        FieldCase{"WordCommaBlankNumber", "pacman, 42\r\n", {"pacman", "42"}},
        FieldCase{"QuotedTextKeepsItsComma", "\"Pac-Man, Midway\"\r\n", {"Pac-Man, Midway"}},
        FieldCase{"RestAfterTheClosingQuoteIsSkipped", "\"ab\" junk,next\r\n", {"ab", "next"}},
        FieldCase{"LineWithoutCommasIsOneField", "Ms. Pac-Man (bootleg)\r\n", {"Ms. Pac-Man (bootleg)"}},
        FieldCase{"KCommasGiveKPlusOneFields", "a,b,,d,\r\nnext\r\n", {"a", "b", "", "d", "", "next"}},
        FieldCase{"TrailingBlanksBelongToTheField", "  left  ,right \r\n", {"left  ", "right "}},
        FieldCase{"LfOnlyLineEnds", "1,2\n3\n", {"1", "2", "3"}},
        FieldCase{"LastLineWithoutLineEnd", "x,y", {"x", "y"}},
        FieldCase{"CtrlZEndsTheFile",
                  "a,b\r\n\x1A"
                  "hidden\r\n",
                  {"a", "b"}}),
    testing::CaseName());

struct LineCase {
  std::string name;
  std::string content;
  std::vector<std::string> lines;  // every line until atEnd
};

class ReadLine : public ::testing::TestWithParam<LineCase> {};

// 20,000 numbered lines with the given end: over 64 KiB, so the ends run
// across several fillings of the read buffer.
LineCase numberedLines(std::string name, const std::string& end) {
  // The expected lines and the file content grow together, so they cannot drift apart.
  LineCase c{std::move(name), {}, {}};
  for (int i = 0; i < 20000; ++i) {
    c.lines.push_back("line " + std::to_string(i));
    c.content += c.lines.back() + end;
  }
  return c;
}

TEST_P(ReadLine, YieldsTheLinesInOrder) {
  ScratchDirectory scratch;
  writeFile("data.txt", GetParam().content);
  TextFiles files;
  files.openForReading(2, "data.txt");
  std::vector<std::string> lines;
  while (!files.atEnd(2)) lines.push_back(files.readLine(2));
  EXPECT_EQ(lines, GetParam().lines);
  // Read to the end line by line, the same lines, then nothing.
  files.openForReading(2, "data.txt");
  // Opening the channel again while it is in use starts the file from the beginning, so the list
  // is emptied for a second pass. The loop copies each view into a string that stays valid through
  // later reads.
  lines.clear();
  while (const std::optional<std::string_view> line = files.nextLineView(2)) lines.emplace_back(*line);
  EXPECT_EQ(lines, GetParam().lines);
  // Asking again after the end gives an empty result, where readLine would throw.
  EXPECT_FALSE(files.nextLineView(2));
}

// CR LF, a lone LF and a lone CR each end one line, so "four\r\n\nfive\r" gives "four", an empty
// line and "five". A line end at the close of the file does not start another line, while a last
// line without one still counts. Ctrl-Z cuts off the line it stands in.
INSTANTIATE_TEST_SUITE_P(TextFiles, ReadLine,
                         ::testing::Values(LineCase{"QuotesAndCommasKept",
                                                    "\"Pac-Man, Midway\"\r\npacman, 42\r\n",
                                                    {"\"Pac-Man, Midway\"", "pacman, 42"}},
                                           LineCase{"LfOnly", "one\ntwo\n", {"one", "two"}},
                                           LineCase{"LoneCrEndsALine", "one\rtwo\r\n", {"one", "two"}},
                                           LineCase{"EmptyLinesKept", "\r\n\r\nx\r\n", {"", "", "x"}},
                                           LineCase{"BlanksNotTrimmed", "  a b  \r\n", {"  a b  "}},
                                           LineCase{"NoLineEndAtTheEnd", "first\r\nlast", {"first", "last"}},
                                           LineCase{"CtrlZInsideALineEndsTheFile",
                                                    "abc\x1A"
                                                    "def\r\n",
                                                    {"abc"}},
                                           LineCase{"LoneCrsBeforeTheNextLf",
                                                    "one\rtwo\rthree\nfour\r\n\nfive\r",
                                                    {"one", "two", "three", "four", "", "five"}},
                                           LineCase{"CtrlZBeforeTheNextLf",
                                                    "one\rtwo\x1A"
                                                    "three\n",
                                                    {"one", "two"}},
                                           numberedLines("LoneCrsOverManyBuffers", "\r"),
                                           numberedLines("LfsOverManyBuffers", "\n"),
                                           numberedLines("CrLfsOverManyBuffers", "\r\n"),
                                           LineCase{"EmptyFile", "", {}},
                                           LineCase{"CtrlZAtTheStart",
                                                    "\x1A"
                                                    "anything\r\n",
                                                    {}},
                                           // 65,535 bytes put the CR LF across any power-of-two read buffer.
                                           LineCase{"CrLfAcrossTheReadBuffer",
                                                    std::string(65535, 'a') + "\r\nb",
                                                    {std::string(65535, 'a'), "b"}}),
                         testing::CaseName());

TEST(TextFiles, ReadingPastTheEndIsFatal) {
  ScratchDirectory scratch;
  writeFile("one.txt", "only\r\n");
  TextFiles files;
  files.openForReading(1, "one.txt");
  EXPECT_EQ(files.readLine(1), "only");
  // The line end after "only" is the end of the file: no empty line follows it.
  EXPECT_TRUE(files.atEnd(1));
  EXPECT_THROW(files.readLine(1), FatalError);
  EXPECT_THROW(files.readField(1), FatalError);
}

// Channels run from 1 to 4, so 0 and 5 are refused. A channel serves the one direction it was
// opened for: writing to a reading channel is as fatal as using a closed one.
TEST(TextFiles, ChannelFaultsAreFatal) {
  ScratchDirectory scratch;
  writeFile("a.txt", "x\r\n");
  TextFiles files;
  EXPECT_THROW(files.openForReading(1, "missing.txt"), FatalError);
  EXPECT_THROW(files.openForReading(5, "a.txt"), FatalError);
  EXPECT_THROW(files.openForReading(0, "a.txt"), FatalError);
  EXPECT_THROW(files.readLine(3), FatalError);
  EXPECT_THROW(files.writeLine(3, "x"), FatalError);
  files.openForReading(1, "a.txt");
  EXPECT_THROW(files.writeLine(1, "x"), FatalError);
  files.openForWriting(2, "b.txt");
  EXPECT_THROW(files.readLine(2), FatalError);
  // Closing is lenient where the other calls are not: neither an unopened channel nor a number out
  // of range throws.
  EXPECT_NO_THROW(files.close(4));
  EXPECT_NO_THROW(files.close(9));
}

TEST(TextFiles, WrittenLinesEndWithCrLfAndAnOpenChannelIsReplaced) {
  ScratchDirectory scratch;
  writeFile("old.txt", "old content\r\n");
  TextFiles files;
  files.openForReading(1, "old.txt");
  // Channel 1 is still reading the old file. Opening it again drops that file and turns the
  // channel to writing.
  files.openForWriting(1, "OUT.TXT");
  files.writeLine(1, "first");
  files.writeLine(1, "");
  // A written line goes out as it is, without added quotes or escapes.
  files.writeLine(1, "a, \"b\"");
  files.close(1);
  EXPECT_EQ(readFile("out.txt"), "first\r\n\r\na, \"b\"\r\n");
}

TEST(TextFiles, OpenForWritingEmptiesAnExistingFile) {
  ScratchDirectory scratch;
  writeFile("Quorvist.opt", "a long old text\r\n");
  TextFiles files;
  // The name differs from the existing file's in letter case and must still reach that file. The
  // new text is shorter than the old, so any leftover would show in the comparison.
  files.openForWriting(1, "QUORVIST.OPT");
  files.writeLine(1, "new");
  files.closeAll();
  EXPECT_EQ(readFile("Quorvist.opt"), "new\r\n");
}

TEST(TextFiles, NamesAreFoundWithLetterCaseIgnored) {
  ScratchDirectory scratch;
  writeFile("MAME.CFG", "rompath=roms\r\n");
  TextFiles files;
  files.openForReading(1, "mame.cfg");
  // An equals sign does not separate fields, so the field is the whole line.
  EXPECT_EQ(files.readField(1), "rompath=roms");
}

TEST(TextFiles, FourChannelsOpenAtOnceWhileALongFileIsRead) {
  ScratchDirectory scratch;
  std::string big;
  // Thirty thousand lines are far more than one 64 KiB buffer, so channel 1 refills many times
  // while the others stay open.
  for (int i = 0; i < 30000; ++i) big += "line " + std::to_string(i) + ",field\r\n";
  writeFile("big.txt", big);
  writeFile("small.txt", "s\n");
  TextFiles files;
  files.openForReading(1, "big.txt");
  files.openForReading(2, "small.txt");
  files.openForWriting(3, "w3.txt");
  files.openForWriting(4, "w4.txt");
  int count = 0;
  std::string last;
  // Each pass takes both fields of a line, so the count is the number of lines. If the two ever
  // got out of step, the inner check would fail.
  while (!files.atEnd(1)) {
    last = files.readField(1);
    EXPECT_EQ(files.readField(1), "field");
    ++count;
  }
  EXPECT_EQ(count, 30000);
  EXPECT_EQ(last, "line 29999");
  // The long read on channel 1 has not moved channel 2, which still stands at its first line.
  EXPECT_EQ(files.readLine(2), "s");
}

// A line's view outlives the move past its end, which may refill the
// channel's buffer: lines whose ends stand around 64 KiB, the buffer's size,
// come back whole.
TEST(TextFiles, LineViewsStayWholeAcrossTheBufferEnd) {
  ScratchDirectory scratch;
  // With CR LF, 65534 letters make the line end exactly at 65536 bytes, 65535 put the CR and the
  // LF on either side of that mark, and 65536 fill the buffer before any end is seen.
  for (const std::size_t length : {65533u, 65534u, 65535u, 65536u, 65537u}) {
    for (const std::string end : {"\r\n", "\n"}) {
      const std::string first(length, 'a');
      writeFile("long.txt", first + end + "second" + end + "third");
      TextFiles files;
      files.openForReading(1, "long.txt");
      EXPECT_EQ(files.readLineView(1), first) << length;
      EXPECT_EQ(files.readLineView(1), "second") << length;
      EXPECT_EQ(files.readLine(1), "third") << length;
      EXPECT_TRUE(files.atEnd(1));
    }
  }
}

// The same channels on a directory held in memory: nothing reaches the disk.
TEST(TextFilesInMemory, WriteAndReadBackByDosName) {
  // Stays empty throughout, which is how the test shows that nothing reached the disk.
  ScratchDirectory scratch;
  MemoryFileStore store;
  // The literal is split after \x1a because the escape would otherwise take the "a" of "after" as
  // another hex digit.
  store.put("Quorvist.opt",
            "-record\r\nval=5/\x1a"
            "after the end");
  // The store is declared before the channels that work on it, so it is destroyed after them.
  TextFiles files(store);
  files.openForReading(1, "QUORVIST.OPT");
  EXPECT_EQ(files.readLine(1), "-record");
  EXPECT_EQ(files.readField(1), "val=5/");
  EXPECT_TRUE(files.atEnd(1));
  files.openForWriting(2, "OUTPUT.TXT");
  files.writeLine(2, "one");
  files.writeLine(2, "two");
  // The channels are closed before the store's content is compared.
  files.closeAll();
  ASSERT_NE(store.content("output.txt"), nullptr);
  EXPECT_EQ(*store.content("output.txt"), "one\r\ntwo\r\n");
  EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
  EXPECT_THROW(files.openForReading(1, "missing.txt"), FatalError);
}

// A file that arrives in short pieces, as from a pipe: each read hands out
// at most the next piece's size.
class PieceStore : public MemoryFileStore {
 public:
  // The sizes apply to each opened file from its first read on.
  explicit PieceStore(std::vector<std::size_t> pieces) : pieces_(std::move(pieces)) {}

  // A missing name gives a null pointer. Otherwise the source gets its own copy of the text and of
  // the piece sizes, so opening a file again starts both over.
  std::unique_ptr<FileSource> openForReading(const std::string& name) override {
    const std::string* text = content(name);
    if (text == nullptr) return nullptr;
    return std::make_unique<Source>(*text, pieces_);
  }

 private:
  class Source : public FileSource {
   public:
    Source(std::string text, std::vector<std::size_t> pieces)
        : text_(std::move(text)), pieces_(std::move(pieces)) {}
    // Each call uses up one piece size, and once they run out the caller's own limit applies. The
    // smallest of limit, piece and remaining text is copied, so the position never passes the end.
    // At the end of the text the call still succeeds, with a count of 0.
    bool read(char* into, std::size_t most, std::size_t& got) override {
      const std::size_t piece = next_ < pieces_.size() ? pieces_[next_++] : most;
      got = std::min({most, piece, text_.size() - at_});
      text_.copy(into, got, at_);
      at_ += got;
      return true;
    }

   private:
    std::string text_;
    std::vector<std::size_t> pieces_;
    std::size_t next_ = 0;
    std::size_t at_ = 0;
  };
  std::vector<std::size_t> pieces_;
};

// Where a line and its end fall across short reads changes none of the
// lines, nor where a Ctrl-Z ends the file.
TEST(TextFilesInMemory, ShortReadsGiveTheSameLines) {
  struct Text {
    std::string content;
    std::vector<std::string> lines;
  };
  const std::vector<Text> texts{
      {"abcdefghij\r\nklmnopqrst\nuvw\rxyz\r\nlast", {"abcdefghij", "klmnopqrst", "uvw", "xyz", "last"}},
      {"one\r\ntwo\r\nthree\x1A"
       "four\r\n",
       {"one", "two", "three"}}};
  for (const Text& text : texts) {
    // In the first text the CR is the eleventh character. Pieces of 10, 11 and 12 therefore stop
    // before it, between CR and LF, and after both. The run of single characters splits every line
    // end near the start, and 24, 2 and 5 add up to 31, which parts the CR and LF after "xyz".
    for (const std::vector<std::size_t>& pieces :
         std::vector<std::vector<std::size_t>>{{3, 100},
                                               {10, 100},
                                               {11, 1, 100},
                                               {12, 3, 100},
                                               {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 100},
                                               {20, 100},
                                               {24, 2, 5, 100}}) {
      PieceStore store(pieces);
      store.put("data.txt", text.content);
      TextFiles files(store);
      files.openForReading(1, "data.txt");
      // Views are copied into strings at once, because the comparison comes after the whole file
      // has been read.
      std::vector<std::string> read;
      while (!files.atEnd(1)) read.emplace_back(files.readLineView(1));
      EXPECT_EQ(read, text.lines) << text.lines.front() << " in pieces from " << pieces.front();
    }
  }
}

}  // namespace
}  // namespace quorvist
