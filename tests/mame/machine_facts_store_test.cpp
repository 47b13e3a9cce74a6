// The table as bytes for the listing cache: back whole, or not at all.
#include "mame/machine_facts_store.h"

#include <gtest/gtest.h>

#include <string>

#include "machine_facts_fixture.h"

namespace quorvist::testing {
namespace {

class MachineFactsStoreTest : public ::testing::Test {
 protected:
  MachineFactsTable table = *readInPieces(fixtureDocument(), 1 << 16);
  std::string bytes = machineFactsBytes(table);
};

TEST_F(MachineFactsStoreTest, GivesTheTableBack) {
  const std::optional<MachineFactsTable> back = machineFactsFromBytes(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(entriesOf(*back), fixtureMachines());
  EXPECT_EQ(back->build(), "0.251 (stand-in)");
  EXPECT_EQ(back->find("KINST")->description(), "Killer Instinct (v1.5d) <CD> & more");
  EXPECT_EQ(machineFactsBytes(*back), bytes);

  const std::optional<MachineFactsTable> empty =
      machineFactsFromBytes(machineFactsBytes(MachineFactsTable()));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->size(), 0u);
}

TEST_F(MachineFactsStoreTest, EveryCutShortEntryIsAMiss) {
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    ASSERT_FALSE(machineFactsFromBytes(std::string_view(bytes).substr(0, cut))) << "cut at " << cut;
  }
}

TEST_F(MachineFactsStoreTest, EveryDamagedByteIsAMiss) {
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    for (const int flip : {0x01, 0x80}) {
      std::string damaged = bytes;
      damaged[at] = static_cast<char>(damaged[at] ^ flip);
      ASSERT_FALSE(machineFactsFromBytes(damaged)) << "byte " << at << " ^ " << flip;
    }
  }
}

TEST_F(MachineFactsStoreTest, ForeignBytesAreAMiss) {
  for (const std::string& foreign :
       {std::string(), fixtureDocument(), bytes + '\0', bytes + bytes, std::string(bytes.size(), '\0'),
        std::string("QUORVIST-LISTING-1 123 0123456789abcdef /usr/games/mame\n"),
        std::string("QUORVIST-FACTS-2\n") + bytes.substr(std::string_view("QUORVIST-FACTS-1\n").size())}) {
    EXPECT_FALSE(machineFactsFromBytes(foreign)) << foreign.substr(0, 40);
  }
}

}  // namespace
}  // namespace quorvist::testing
