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

TEST(MachineFactsReaderTest, ReadsEveryFactOfTheFixture) {
  MachineFactsReader reader;
  EXPECT_TRUE(reader.feed(fixtureDocument()));
  EXPECT_EQ(reader.machinesRead(), kFixtureMachineElements);
  const std::optional<MachineFactsTable> table = reader.finish();
  ASSERT_TRUE(table) << reader.failure();
  EXPECT_EQ(reader.failure(), "");
  EXPECT_EQ(table->build(), "0.251 (stand-in)");
  const std::vector<MachineEntry> expected = fixtureMachines();
  ASSERT_EQ(entriesOf(*table), expected);
  for (const MachineEntry& machine : expected) {
    const std::optional<MachineFacts> found = table->find(machine.name);
    ASSERT_TRUE(found) << machine.name;
    EXPECT_EQ(found->entry(), machine);
  }
}

TEST(MachineFactsReaderTest, PiecesOfAnySizeGiveTheSameTable) {
  const std::string document = fixtureDocument();
  for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{4096}}) {
    const std::optional<MachineFactsTable> table = readInPieces(document, piece);
    ASSERT_TRUE(table) << piece;
    EXPECT_EQ(entriesOf(*table), fixtureMachines()) << piece;
    EXPECT_EQ(table->build(), "0.251 (stand-in)");
  }
}

TEST(MachineFactsReaderTest, CountsMachinesAsTheyArrive) {
  const std::string document = fixtureDocument();
  MachineFactsReader reader;
  reader.feed(document.substr(0, document.find("<machine name=\"namco51\"")));
  EXPECT_EQ(reader.machinesRead(), 2u);
  reader.feed(document.substr(document.find("<machine name=\"namco51\"")));
  EXPECT_EQ(reader.machinesRead(), kFixtureMachineElements);
}

TEST(MachineFactsReaderTest, EveryCutShortDocumentIsAFailure) {
  const std::string document = fixtureDocument();
  const std::size_t whole = document.rfind("</mame>") + std::string_view("</mame>").size();
  for (std::size_t cut = 0; cut < whole; ++cut) {
    MachineFactsReader reader;
    reader.feed(std::string_view(document).substr(0, cut));
    ASSERT_FALSE(reader.finish()) << "cut at " << cut;
    EXPECT_NE(reader.failure(), "");
  }
}

struct BadDocument {
  const char* name;
  std::string bytes;
};

class MachineFactsReaderFailureTest : public ::testing::TestWithParam<BadDocument> {};

TEST_P(MachineFactsReaderFailureTest, HandsOutNoTable) {
  for (const std::size_t piece : {std::size_t{1}, std::size_t{1} << 20}) {
    const std::optional<MachineFactsTable> table = readInPieces(GetParam().bytes, piece);
    EXPECT_FALSE(table) << piece;
  }
  MachineFactsReader reader;
  reader.feed(GetParam().bytes);
  reader.finish();
  EXPECT_NE(reader.failure(), "");
  EXPECT_FALSE(reader.finish()) << "a spent reader";
}

const std::string kMachine = "<machine name=\"pacman\"><description>Pac-Man</description></machine>";

INSTANTIATE_TEST_SUITE_P(
    Documents, MachineFactsReaderFailureTest,
    ::testing::Values(
        BadDocument{"nothing", ""},
        BadDocument{"plainText", "Name:     Description:\npacman    \"Pac-Man (Midway)\"\n"},
        BadDocument{"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        BadDocument{"anotherRoot", "<softwarelists>" + kMachine + "</softwarelists>"},
        BadDocument{"anUnclosedMachine", "<mame><machine name=\"pacman\"></mame>"},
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
