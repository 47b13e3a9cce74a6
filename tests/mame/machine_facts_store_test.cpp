// The table as bytes for the listing cache: back whole, or not at all.
#include "mame/machine_facts_store.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "machine_facts_fixture.h"

namespace quorvist::testing {
namespace {

// GoogleTest builds a new fixture object for each test, so a test can't spoil these members for
// another. Members are initialised in the order they are declared, and `bytes` is made from
// `table`, so `table` has to stay first.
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
  // Writing the restored table again must give the very same bytes, which also covers stored parts
  // that the entries compared above might not show.
  EXPECT_EQ(machineFactsBytes(*back), bytes);

  const std::optional<MachineFactsTable> empty =
      machineFactsFromBytes(machineFactsBytes(MachineFactsTable()));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->size(), 0u);
}

TEST_F(MachineFactsStoreTest, EveryCutShortEntryIsAMiss) {
  // The cuts run from 0, an empty entry, to one byte less than the whole; the full length is left
  // out because that one is a hit.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    ASSERT_FALSE(machineFactsFromBytes(std::string_view(bytes).substr(0, cut))) << "cut at " << cut;
  }
}

TEST_F(MachineFactsStoreTest, EveryDamagedByteIsAMiss) {
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    // Each pass flips one bit, the lowest or the highest: an 'A' (0x41) becomes 0x40 or 0xC1. A
    // change inside a text must be noticed as well, even where the result would still be a
    // readable character.
    for (const int flip : {0x01, 0x80}) {
      std::string damaged = bytes;
      damaged[at] = static_cast<char>(damaged[at] ^ flip);
      ASSERT_FALSE(machineFactsFromBytes(damaged)) << "byte " << at << " ^ " << flip;
    }
  }
}

TEST_F(MachineFactsStoreTest, ForeignBytesAreAMiss) {
  // The tag is 17 bytes long, and the tags in the last two cases are just as long, so those cases
  // differ from the sound bytes in the tag's digit alone.
  constexpr std::size_t kTagSize = std::string_view("QUORVIST-FACTS-3\n").size();
  for (const std::string& foreign :
       {std::string(), fixtureDocument(), bytes + '\0', bytes + bytes, std::string(bytes.size(), '\0'),
        std::string("QUORVIST-LISTING-1 123 0123456789abcdef /usr/games/mame\n"),
        std::string("QUORVIST-FACTS-1\n") + bytes.substr(kTagSize),
        std::string("QUORVIST-FACTS-2\n") + bytes.substr(kTagSize)}) {
    EXPECT_FALSE(machineFactsFromBytes(foreign)) << foreign.substr(0, 40);
  }
}

// Bytes read into place as a cache entry hands them over, in the pieces
// the table's parts take: the same table; a read that fails at any of
// them, or bytes of another length than said, are a miss.
TEST_F(MachineFactsStoreTest, BytesReadIntoPlaceGiveTheSameTable) {
  // Makes a reader that hands out `bytes` from its own position `at`. It counts its calls in the
  // caller's `reads`, which has to outlive it, and fails at call number `failing`, counted from 0,
  // or when asked for more than is left. A `failing` of -1 becomes the largest size_t, which no
  // count here reaches.
  const auto readsFailingAt = [this](std::size_t failing, std::size_t& reads) {
    reads = 0;
    return [this, failing, &reads, at = std::size_t{0}](std::span<char> into) mutable {
      if (reads++ == failing || into.size() > bytes.size() - at) return false;
      bytes.copy(into.data(), into.size(), at);
      at += into.size();
      return true;
    };
  };
  std::size_t reads = 0;
  const std::optional<MachineFactsTable> back =
      machineFactsFromReads(bytes.size(), readsFailingAt(static_cast<std::size_t>(-1), reads));
  ASSERT_TRUE(back);
  EXPECT_EQ(entriesOf(*back), fixtureMachines());
  const std::size_t allReads = reads;
  // Guards the loop below: with only a read or two, failing each in turn would prove little about
  // the table's parts.
  EXPECT_GT(allReads, 5u);
  for (std::size_t failing = 0; failing < allReads; ++failing) {
    EXPECT_FALSE(machineFactsFromReads(bytes.size(), readsFailingAt(failing, reads))) << "read " << failing;
  }
  for (const std::size_t length : {bytes.size() - 1, bytes.size() + 1, std::size_t{0}}) {
    EXPECT_FALSE(machineFactsFromReads(length, readsFailingAt(static_cast<std::size_t>(-1), reads)))
        << length;
  }
}

}  // namespace
}  // namespace quorvist::testing
