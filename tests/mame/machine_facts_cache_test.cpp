// The machine facts kept in the listing cache: a whole entry gives the
// table back, anything else is a miss, and the facts and the listing keep
// entries of their own.
#include "mame/machine_facts_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "machine_facts_fixture.h"
#include "mame/listing_cache.h"

namespace quorvist::testing {
namespace {

namespace fs = std::filesystem;

// Writes to a relative name, which lands in the scratch directory, so each test constructs its
// ScratchDirectory before calling this. The file is written first because the identity is taken
// from the file at the absolute path.
ExecutableIdentity identityOf(const std::string& file) {
  writeFile(file, "#!/bin/sh\n");
  return *executableIdentity(fs::absolute(file));
}

// A piece of 1 << 20 bytes (1 MiB) hands any document up to that size to the reader in a single
// feed.
MachineFactsTable fixtureTable() { return *readInPieces(fixtureDocument(), 1 << 20); }

// Directory order is unspecified, so callers either count the result or take the first where just
// one entry of that kind exists. The iterator throws if the directory is absent, so something must
// have been stored before.
std::vector<fs::path> entries(const fs::path& cacheHome, std::string_view prefix) {
  std::vector<fs::path> found;
  for (const auto& item : fs::directory_iterator(cacheHome / "quorvist"))
    if (item.path().filename().string().starts_with(prefix)) found.push_back(item.path());
  return found;
}

TEST(MachineFactsCacheTest, StoredFactsComeBackBesideTheListing) {
  ScratchDirectory scratch;
  const ExecutableIdentity mame = identityOf("mame");
  EXPECT_EQ(cachedMachineFacts(mame), nullptr);
  ListingStore listing(mame);
  listing.append("Name: Description:\npacman \"Pac-Man\"\n");
  listing.commit();
  storeMachineFacts(mame, fixtureTable());

  const auto facts = cachedMachineFacts(mame);
  ASSERT_NE(facts, nullptr);
  EXPECT_EQ(entriesOf(*facts), fixtureMachines());
  std::string replayed;
  // The replay may arrive in several pieces, so they are joined and compared as a whole.
  EXPECT_TRUE(replayCachedListing(mame, [&](std::string_view piece) { replayed += piece; }));
  EXPECT_EQ(replayed, "Name: Description:\npacman \"Pac-Man\"\n");
  EXPECT_EQ(entries(scratch.cacheHome(), "facts-").size(), 1u);
  EXPECT_EQ(entries(scratch.cacheHome(), "listing-").size(), 1u);
}

// Each kind keeps its own entries: the facts of many executables never
// push a listing out, nor the other way round.
TEST(MachineFactsCacheTest, EachKindKeepsItsOwnEntries) {
  ScratchDirectory scratch;
  const ExecutableIdentity first = identityOf("mame0");
  ListingStore listing(first);
  listing.append("listing\n");
  listing.commit();
  // The bound is inclusive, so one more executable than the limit is stored: with a limit of 8, i
  // runs from 0 to 8, nine stores, and eight facts entries must remain.
  for (std::size_t i = 0; i <= kListingCacheEntries; ++i)
    storeMachineFacts(identityOf("mame" + std::to_string(i)), fixtureTable());
  // The listing was written before any of the facts, so a limit shared by both kinds that dropped
  // the oldest entry first would have lost it.
  EXPECT_TRUE(replayCachedListing(first, [](std::string_view) {}));
  EXPECT_EQ(entries(scratch.cacheHome(), "facts-").size(), kListingCacheEntries);
}

struct MissCase {
  // Becomes the end of the test's name, so it must be unique within the suite and hold letters,
  // digits or underscores.
  const char* name;
  // Runs between the store and the lookup, and changes the facts entry on disk in place.
  std::function<void(const fs::path& entry, const fs::path& listingEntry)> spoil;
};

class MachineFactsCacheMiss : public ::testing::TestWithParam<MissCase> {};

// A damaged, truncated or foreign entry is a miss, never a table.
TEST_P(MachineFactsCacheMiss, IsNoTable) {
  ScratchDirectory scratch;
  const ExecutableIdentity mame = identityOf("mame");
  ListingStore listing(mame);
  listing.append("Name: Description:\npacman \"Pac-Man\"\n");
  listing.commit();
  storeMachineFacts(mame, fixtureTable());
  // at(0) throws when no entry was written, so a store that did nothing fails the test instead of
  // passing as a miss.
  GetParam().spoil(entries(scratch.cacheHome(), "facts-").at(0),
                   entries(scratch.cacheHome(), "listing-").at(0));
  EXPECT_EQ(cachedMachineFacts(mame), nullptr);
}

// The XOR flips one bit, so the byte surely differs while the file keeps its length. fromEnd
// counts from 1 for the last byte: 40 in a file of 1000 bytes changes index 960.
void changeByte(const fs::path& file, std::size_t fromEnd) {
  std::string bytes = readFile(file.string());
  bytes[bytes.size() - fromEnd] ^= 0x20;
  writeFile(file.string(), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    MachineFactsCache, MachineFactsCacheMiss,
    ::testing::Values(
        MissCase{"aByteChanged", [](const fs::path& entry, const fs::path&) { changeByte(entry, 40); }},
        MissCase{"cutShort", [](const fs::path& entry,
                                const fs::path&) { fs::resize_file(entry, fs::file_size(entry) - 100); }},
        MissCase{"longer",
                 [](const fs::path& entry, const fs::path&) {
                   // All the original bytes stay in front, so the extra length is the sole
                   // difference.
                   writeFile(entry.string(), readFile(entry.string()) + "x");
                 }},
        MissCase{"theListingInItsPlace",
                 [](const fs::path& entry, const fs::path& listingEntry) {
                   // The entry already exists, and without overwrite_existing copy_file would
                   // report an error instead of replacing it.
                   fs::copy_file(listingEntry, entry, fs::copy_options::overwrite_existing);
                 }},
        MissCase{"anotherExecutablesEntry",
                 [](const fs::path& entry, const fs::path&) {
                   // Gives the directory a second, intact facts entry, which the loop renames over
                   // the first. The name then belongs to one executable and the content to
                   // another.
                   storeMachineFacts(identityOf("other"), fixtureTable());
                   for (const auto& item : fs::directory_iterator(entry.parent_path()))
                     if (item.path() != entry && item.path().filename().string().starts_with("facts-"))
                       fs::rename(item.path(), entry);
                 }},
        MissCase{"othersMayWriteIt",
                 [](const fs::path& entry, const fs::path&) {
                   // The bytes stay as stored. perm_options::add keeps the other permission bits,
                   // where the default would replace them all.
                   fs::permissions(entry, fs::perms::group_write, fs::perm_options::add);
                 }},
        MissCase{"aLinkToTheEntry",
                 [](const fs::path& entry, const fs::path&) {
                   // The link leads to the unchanged bytes, so following it would find a whole
                   // table; the miss has to come from the link itself.
                   fs::rename(entry, entry.string() + ".kept");
                   fs::create_symlink(entry.string() + ".kept", entry);
                 }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace quorvist::testing
