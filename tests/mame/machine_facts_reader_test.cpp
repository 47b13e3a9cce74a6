// MAME's -listxml through the streaming reader: every fact of the fixture,
// the same table whatever the pieces, and no table at all from a document
// that is not whole, well-formed MAME output.
#include "mame/machine_facts_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine_facts_fixture.h"

namespace quorvist::testing {
namespace {

// Fragment sizes: the whole fixture as one, a fragment per machine, and
// fragments of a few machines each.
constexpr std::size_t kFragmentSizes[] = {kMachineFactsFragment, 1, 700};

TEST(MachineFactsReaderTest, ReadsEveryFactOfTheFixture) {
  // The result must not depend on where fragments end, so each size repeats all the checks with a
  // reader of its own.
  for (const std::size_t fragmentSize : kFragmentSizes) {
    MachineFactsReader reader(fragmentSize);
    EXPECT_TRUE(reader.feed(fixtureDocument()));
    const std::optional<MachineFactsTable> table = reader.finish();
    ASSERT_TRUE(table) << reader.failure();
    EXPECT_EQ(reader.failure(), "");
    // Counts the skipped elements too: nine are read, while the table holds seven machines.
    EXPECT_EQ(reader.machinesRead(), kFixtureMachineElements);
    EXPECT_EQ(table->build(), "0.251 (stand-in)");
    const std::vector<MachineEntry> expected = fixtureMachines();
    ASSERT_EQ(entriesOf(*table), expected) << fragmentSize;
    for (const MachineEntry& machine : expected) {
      // The comparison above goes by position; this one goes through the lookup by name, which
      // must lead to the same machine.
      const std::optional<MachineFacts> found = table->find(machine.name);
      ASSERT_TRUE(found) << machine.name;
      EXPECT_EQ(found->entry(), machine);
    }
  }
}

TEST(MachineFactsReaderTest, PiecesOfAnySizeGiveTheSameTable) {
  const std::string document = fixtureDocument();
  for (const std::size_t fragmentSize : kFragmentSizes) {
    // Pieces of one byte split tags, entities and multi-byte UTF-8 characters such as those in
    // "oddity", so the reader has to carry unfinished input over from one feed to the next.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{4096}}) {
      const std::optional<MachineFactsTable> table = readInPieces(document, piece, fragmentSize);
      ASSERT_TRUE(table) << piece << " " << fragmentSize;
      EXPECT_EQ(entriesOf(*table), fixtureMachines()) << piece << " " << fragmentSize;
      EXPECT_EQ(table->build(), "0.251 (stand-in)");
    }
  }
}

TEST(MachineFactsReaderTest, CountsMachinesAsTheirFragmentsAreRead) {
  const std::string document = fixtureDocument();
  // A fragment size of 1 gives each machine a fragment of its own, so the count can move while the
  // document is still arriving.
  MachineFactsReader reader(1);
  std::size_t count = 0;
  std::size_t elementsFed = 0;
  for (std::size_t at = 0; at < document.size(); at += 64) {
    reader.feed(std::string_view(document).substr(at, 64));
    elementsFed = 0;
    // Recounts from the start the machine tags that begin before the end of the bytes fed: with at
    // = 64, those at offsets below 128. When none is left, find returns npos, the largest size_t,
    // and the comparison ends the loop.
    for (std::size_t found = 0; (found = document.find("<machine ", found)) < at + 64; ++found) ++elementsFed;
    EXPECT_GE(reader.machinesRead(), count);
    // The reader may lag behind the tags fed, since a fragment has to be complete first, but it
    // can't run ahead of them.
    EXPECT_LE(reader.machinesRead(), elementsFed);
    count = reader.machinesRead();
  }
  ASSERT_TRUE(reader.finish());
  // Whatever was still held back must be counted once finish returns.
  EXPECT_EQ(reader.machinesRead(), kFixtureMachineElements);
}

TEST(MachineFactsReaderTest, EveryCutShortDocumentIsAFailure) {
  const std::string document = fixtureDocument();
  // The offset just past the closing tag. Whitespace after it is left out, since a cut there would
  // still leave a whole document; the longest cut tried lacks just the final ">".
  const std::size_t whole = document.rfind("</mame>") + std::string_view("</mame>").size();
  for (const std::size_t fragmentSize : kFragmentSizes) {
    for (std::size_t cut = 0; cut < whole; ++cut) {
      MachineFactsReader reader(fragmentSize);
      reader.feed(std::string_view(document).substr(0, cut));
      ASSERT_FALSE(reader.finish()) << "cut at " << cut << ", fragments of " << fragmentSize;
      EXPECT_NE(reader.failure(), "");
    }
  }
}

TEST(MachineFactsReaderTest, ADocumentWithoutAMachineStartIn64MbIsAFailure) {
  MachineFactsReader reader(1);
  EXPECT_TRUE(reader.feed("<mame>\n\t<machine name=\"a\"><description>"));
  const std::string blanks(std::size_t{1} << 20, ' ');
  bool refused = false;
  // Up to 65 pieces of 1 MiB follow the opening tags, enough to pass 64 MiB, and the loop stops at
  // the first refusal.
  for (int megabytes = 0; megabytes <= 64 && !refused; ++megabytes) refused = !reader.feed(blanks);
  EXPECT_TRUE(refused);
  // These tags would make the document well-formed, but a refusal is final: later input is refused
  // as well, and finish gives no table.
  EXPECT_FALSE(reader.feed("</description></machine></mame>"));
  EXPECT_FALSE(reader.finish());
}

struct BadDocument {
  const char* name;
  // A std::string rather than a C string, because the binary case holds zero bytes and its length
  // of 16 is given explicitly.
  std::string bytes;
};

class MachineFactsReaderFailureTest : public ::testing::TestWithParam<BadDocument> {};

TEST_P(MachineFactsReaderFailureTest, HandsOutNoTable) {
  for (const std::size_t fragmentSize : kFragmentSizes) {
    // One byte at a time, then all at once, so an error must be found whether or not it is split
    // between feeds.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{1} << 20}) {
      EXPECT_FALSE(readInPieces(GetParam().bytes, piece, fragmentSize)) << piece << " " << fragmentSize;
    }
  }
  // readInPieces keeps its reader to itself, so the failure text and the second finish need a
  // reader held here.
  MachineFactsReader reader;
  reader.feed(GetParam().bytes);
  reader.finish();
  EXPECT_NE(reader.failure(), "");
  EXPECT_FALSE(reader.finish()) << "a spent reader";
}

const std::string kMachine = "<machine name=\"pacman\"><description>Pac-Man</description></machine>";

// Machines in MAME's layout, each starting a fragment of its own, with
// `middle` among them.
std::string manyMachinesAround(const std::string& middle) {
  // Gives 40 sound machines before the middle, m0 to m39, and 40 after it, m40 to m79, so the
  // error lies far from both ends of the document.
  std::string document = "<mame>";
  for (int i = 0; i < 40; ++i) document += "\n\t<machine name=\"m" + std::to_string(i) + "\"></machine>";
  document += "\n\t" + middle;
  for (int i = 40; i < 80; ++i) document += "\n\t<machine name=\"m" + std::to_string(i) + "\"></machine>";
  return document + "\n</mame>\n";
}

// The cases with many machines put the error inside a run of good fragments. "</mame><mame>" there
// is the subtle one: its tags balance over the whole document, yet it ends the root early and
// opens a second.
INSTANTIATE_TEST_SUITE_P(
    Documents, MachineFactsReaderFailureTest,
    ::testing::Values(
        BadDocument{"nothing", ""},
        BadDocument{"plainText", "Name:     Description:\npacman    \"Pac-Man (Midway)\"\n"},
        BadDocument{"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        BadDocument{"anotherRoot", "<softwarelists>" + kMachine + "</softwarelists>"},
        BadDocument{"anUnclosedMachine", "<mame><machine name=\"pacman\"></mame>"},
        BadDocument{"anUnclosedMachineAmongMany", manyMachinesAround("<machine name=\"pacman\">")},
        BadDocument{"anEndOfTheRootAmongMany", manyMachinesAround("</mame><mame>")},
        BadDocument{"anUndeclaredEntityAmongMany", manyMachinesAround("<machine name=\"a&b;\"></machine>")},
        BadDocument{"garbageAfterTheRoot", "<mame>" + kMachine + "</mame><mame/>"},
        BadDocument{"anUndeclaredEntity",
                    "<mame><machine name=\"a\"><description>&nope;</description></machine></mame>"},
        BadDocument{
            "entitiesOfItsOwn",
            "<?xml version=\"1.0\"?><!DOCTYPE mame [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
            "<mame><machine name=\"x\"><description>&b;&b;</description></machine></mame>"},
        BadDocument{"aByteThatIsNotUtf8",
                    "<mame><machine name=\"a\"><description>\xff</description></machine></mame>"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace quorvist::testing
