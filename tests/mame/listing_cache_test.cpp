// MAME's listing kept between runs: a hit only for the very executable it
// was stored for, and only for a whole entry.
#include "mame/listing_cache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "support/scoped_variable.h"
#include "support/scratch_directory.h"
#include "support/unprivileged.h"

namespace quorvist::testing {
namespace {

namespace fs = std::filesystem;

// The usage text stored with every listing here.
const std::string kUsage = "MAME v0.251 (unknown)\nUsage:  mame [machine] [media] [software] [options]\n";

// The whole listing of an entry at once; nothing on a miss.
std::optional<std::string> cachedListing(const ExecutableIdentity& executable) {
  std::string listing;
  // The result is tested for presence, not for content, so a hit with an empty usage text is still
  // a hit. On a miss the pieces gathered so far are dropped.
  if (!replayCachedListing(executable, [&listing](std::string_view piece) { listing += piece; })) {
    return std::nullopt;
  }
  return listing;
}

// Stores a whole listing in one piece.
void storeListing(const ExecutableIdentity& executable, std::string_view rawListing) {
  ListingStore store(executable);
  store.append(rawListing);
  // The entry comes into being only here; a store that goes out of scope without commit leaves
  // nothing.
  store.commit(kUsage);
}

// Mixes line ends, holds bytes outside ASCII and has no final line end, so a cache that tidied the
// text in any way would fail the comparison.
const std::string kListing =
    "Name:             Description:\n"
    "dkong             \"Donkey Kong (US set 1)\"\n"
    "pacman            \"Pac-Man (Midway)\"\r\n"
    "x                 \"Caf\xC3\xA9\"";

// Gives each test a scratch directory with a small executable named mame, and points
// XDG_CACHE_HOME into it so that the tests never touch the real cache of the user who runs them.
// The helpers entry and entryCount look straight into the cache directory, behind the back of the
// code tested.
class ListingCacheTest : public ::testing::Test {
 protected:
  ListingCacheTest() { makeExecutable("mame", "#!/bin/sh\n"); }

  fs::path cache() const { return scratch_.path() / "cache" / "quorvist"; }

  // A failure is recorded but the test goes on with an empty identity, since a function that
  // returns a value cannot use an ASSERT.
  ExecutableIdentity identity(const fs::path& path) const {
    const auto found = executableIdentity(path);
    EXPECT_TRUE(found.has_value()) << path;
    return found.value_or(ExecutableIdentity{});
  }

  void makeExecutable(const fs::path& path, std::string_view content) {
    writeFile(path, content);
    fs::permissions(path, fs::perms::owner_all);
  }

  // The one entry in the cache directory.
  fs::path entry() const {
    std::vector<fs::path> entries;
    for (const auto& item : fs::directory_iterator(cache())) entries.push_back(item.path());
    // Records a failure for none or several entries; the next line then avoids calling front on an
    // empty vector.
    EXPECT_EQ(entries.size(), 1u);
    return entries.empty() ? fs::path() : entries.front();
  }

  // Counts whatever is in the directory, including a temporary file left over, and throws if the
  // directory does not exist.
  std::size_t entryCount() const {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& item : fs::directory_iterator(cache())) ++count;
    return count;
  }

  // Must be declared before cacheHome_, whose initialiser uses its path. Members go in reverse
  // order, so the variable is given up before the directory is.
  ScratchDirectory scratch_;
  ScopedVariable cacheHome_{"XDG_CACHE_HOME", (scratch_.path() / "cache").string()};
};

TEST_F(ListingCacheTest, AHitGivesBackExactlyWhatWasStored) {
  // An ordinary listing, an empty one, five bytes with NUL and control characters, and one of
  // 3,000,001 bytes. The empty one must come back as a hit with no bytes, not as a miss.
  const std::vector<std::string> listings = {kListing, "", std::string("\0\xFF\n\r\x1A", 5),
                                             std::string(3'000'000, 'x') + "\n"};
  const ExecutableIdentity mame = identity("mame");
  EXPECT_FALSE(cachedListing(mame));
  for (const std::string& listing : listings) {
    storeListing(mame, listing);
    EXPECT_EQ(cachedListing(mame), listing) << listing.size() << " bytes";
  }
  // Four listings were stored for the same executable, each replacing the one before.
  EXPECT_EQ(entryCount(), 1u);
}

// What arrives from MAME's pipe comes in pieces of any size; the entry is
// the same whichever they were, and one never committed leaves nothing.
TEST_F(ListingCacheTest, AListingStoredInPiecesIsTheWholeListing) {
  const ExecutableIdentity mame = identity("mame");
  std::string listing;
  for (int i = 0; i < 10'000; ++i) listing += "game" + std::to_string(i) + "            \"Game\"\n";
  // The first three sizes cut lines at changing places. The listing has some 270,000 bytes, so the
  // last size hands it over in a single piece.
  for (const std::size_t piece : {std::size_t{3}, std::size_t{7}, std::size_t{9}, std::size_t{300'001}}) {
    // In the first round the cache directory may not exist yet, and counting in it would throw.
    const std::size_t before = fs::exists(cache()) ? entryCount() : 0;
    {
      // Destroyed at the end of this block without a commit, after it has taken in some bytes.
      ListingStore abandoned(mame);
      abandoned.append(listing.substr(0, piece));
    }
    EXPECT_EQ(entryCount(), before) << "an abandoned store left a file";
    ListingStore store(mame);
    for (std::size_t at = 0; at < listing.size(); at += piece) store.append(listing.substr(at, piece));
    store.commit(kUsage);
    // Compared inside EXPECT_TRUE so that a failure does not print two listings of this size.
    EXPECT_TRUE(cachedListing(mame) == listing) << "stored in pieces of " << piece;
  }
  EXPECT_EQ(entryCount(), 1u);
}

// The layout of the build before this one kept the listing alone, its
// checksum over the listing's bytes: what an entry with an empty usage
// text has, so such an entry rewritten with the older header is an older
// entry exactly. It is a miss, and the next store replaces it.
TEST_F(ListingCacheTest, AnEntryOfTheOlderLayoutIsAMiss) {
  const ExecutableIdentity mame = identity("mame");
  ListingStore store(mame);
  store.append(kListing);
  store.commit("");
  const std::string content = readFile(entry());
  const std::string header = content.substr(0, content.find('\n'));
  std::vector<std::string> fields;  // tag, length, usage length, checksum
  // Takes four fields, each ended by a blank. What follows the fourth blank up to the line end is
  // the identity, left uncut because it may hold blanks itself.
  for (std::size_t at = 0; fields.size() < 4;) {
    const std::size_t blank = header.find(' ', at);
    fields.push_back(header.substr(at, blank - at));
    at = blank + 1;
  }
  // If the header changes its layout, the test stops here instead of building an older entry from
  // the wrong fields.
  ASSERT_EQ(fields[0], "QUORVIST-LISTING-2");
  ASSERT_EQ(std::stoull(fields[2]), 0u);
  // The 4 is for the blanks after the four fields, so this is the offset of the first byte of the
  // identity.
  const std::size_t identityAt =
      fields[0].size() + fields[1].size() + fields[2].size() + fields[3].size() + 4;
  // The older header has tag, length, checksum and identity, so the usage length is left out. The
  // substring taken from the header's size begins with the line end, which carries over together
  // with the listing.
  writeFile(entry(), "QUORVIST-LISTING-1 " + fields[1] + " " + fields[3] + " " + header.substr(identityAt) +
                         content.substr(header.size()));
  EXPECT_FALSE(cachedListing(mame));
  storeListing(mame, kListing);
  EXPECT_EQ(cachedListing(mame), kListing);
}

// An entry read into place counts only when every byte of it was read
// and it is whole: reads past its end fail, and a damaged byte in the
// listing or the usage text shows at the end.
TEST_F(ListingCacheTest, AnEntryReadIntoPlaceIsWholeOnlyWhenReadToItsEnd) {
  const ExecutableIdentity mame = identity("mame");
  storeListing(mame, kListing);
  // Reads the entry in pieces of the given sizes and answers whether it was whole. The sizes may
  // add up to less than the length, to show an early stop, but should not go past it, since the
  // remaining room is worked out by an unsigned subtraction.
  const auto readWith = [&mame](const std::vector<std::size_t>& pieces, std::string& read) {
    CachedEntryReader reader(CacheEntryKind::listing, mame);
    if (!reader.length()) return false;
    read.assign(*reader.length(), '?');
    std::size_t at = 0;
    for (const std::size_t piece : pieces) {
      if (!reader.read(std::span<char>(read.data() + at, std::min(piece, read.size() - at)))) return false;
      at += piece;
    }
    return reader.whole();
  };
  std::string read;
  EXPECT_TRUE(readWith({kListing.size()}, read));
  EXPECT_EQ(read, kListing);
  // 1 + 10 + 0 + (size - 11) is the full size, and the piece of 0 bytes must not count as a
  // failure or an end.
  EXPECT_TRUE(readWith({1, 10, 0, kListing.size() - 11}, read));
  EXPECT_EQ(read, kListing);
  // Every byte read is good, but one is left over, so the entry cannot be called whole.
  EXPECT_FALSE(readWith({kListing.size() - 1}, read));
  {
    CachedEntryReader reader(CacheEntryKind::listing, mame);
    // One byte more than the listing has. The read must fail rather than run on into the usage
    // text stored after it, and the reader is not whole from then on.
    std::string beyond(kListing.size() + 1, '?');
    EXPECT_FALSE(reader.read(beyond));
    EXPECT_FALSE(reader.whole());
  }
  // The kind is part of what is looked up: the same executable has a listing stored but no machine
  // facts.
  EXPECT_FALSE(CachedEntryReader(CacheEntryKind::machineFacts, mame).length());
  const std::string stored = readFile(entry());
  // The usage text comes last in the entry. Counting back its size plus 5 lands in the listing,
  // counting back 3 lands in the usage text itself. The second must fail too, although the reader
  // hands out only the listing.
  for (const std::size_t fromEnd : {kUsage.size() + 5, std::size_t{3}}) {
    // Starts from the good copy each time, so just one byte is wrong in each round.
    std::string damaged = stored;
    damaged[damaged.size() - fromEnd] ^= 0x01;
    writeFile(entry(), damaged);
    EXPECT_FALSE(readWith({kListing.size()}, read)) << fromEnd << " bytes from the end";
  }
}

// The usage text comes back as it was stored, with its listing, whatever
// bytes either holds; each store replaces both.
TEST_F(ListingCacheTest, AHitGivesBackTheUsageTextStoredWithTheListing) {
  const ExecutableIdentity mame = identity("mame");
  const std::vector<std::pair<std::string, std::string>> stored = {
      {kListing, kUsage}, {"", "MAME v0.37b5\r\n\x1A"}, {kListing, ""}, {std::string(300'000, 'y'), kUsage}};
  for (const auto& [listing, usage] : stored) {
    ListingStore store(mame);
    store.append(listing);
    store.commit(usage);
    std::string replayed;
    // An empty usage text must come back as a present, empty string, which is different from a
    // miss.
    EXPECT_EQ(replayCachedListing(mame, [&replayed](std::string_view piece) { replayed += piece; }), usage);
    EXPECT_TRUE(replayed == listing) << listing.size() << " bytes";
  }
}

// The change runs between storing and looking up, in the directory that holds mame, and must leave
// some executable of that name.
struct ChangeCase {
  const char* name;
  std::function<void()> change;
};

class ChangedExecutableTest : public ListingCacheTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangedExecutableTest, IsAMiss) {
  storeListing(identity("mame"), kListing);
  GetParam().change();
  // The identity is taken afresh, as a later run would do; the one used for storing describes the
  // file before its change.
  EXPECT_FALSE(cachedListing(identity("mame")));
}

// Moves the modification time by the smallest step there is, so a cache that compared whole
// seconds would wrongly give a hit.
void touchByANanosecond(const char* path) {
  struct stat status {};
  ASSERT_EQ(::stat(path, &status), 0);
  timespec times[2] = {status.st_atim, status.st_mtim};
  // The remainder keeps the field in its legal range: 999,999,999 becomes 0 while the seconds
  // stay, which is still a different time.
  times[1].tv_nsec = (times[1].tv_nsec + 1) % 1'000'000'000;
  ASSERT_EQ(::utimensat(AT_FDCWD, path, times, 0), 0);
}

// Leaves a file with the same path, content, size and times. What differs is the file itself, with
// its own inode, so times and size alone are not enough to tell the two apart. The copy is made
// while the first file still exists, so both cannot have the same inode.
void replaceKeepingTimes(const char* path) {
  struct stat status {};
  ASSERT_EQ(::stat(path, &status), 0);
  fs::copy_file(path, "replacement");
  const timespec times[2] = {status.st_atim, status.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, "replacement", times, 0), 0);
  fs::rename("replacement", path);
}

INSTANTIATE_TEST_SUITE_P(ListingCache, ChangedExecutableTest,
                         ::testing::Values(ChangeCase{"touched", [] { touchByANanosecond("mame"); }},
                                           ChangeCase{"replacedByACopyOfTheSameTime",
                                                      [] { replaceKeepingTimes("mame"); }},
                                           ChangeCase{"grown", [] { writeFile("mame", "#!/bin/sh\n\n"); }},
                                           ChangeCase{"nowALinkToAnotherMame",
                                                      [] {
                                                        // The file keeps its content and modification time
                                                        // and can still be run as mame, but that name now
                                                        // leads to a file called other.
                                                        fs::rename("mame", "other");
                                                        fs::create_symlink("other", "mame");
                                                      }}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ListingCacheTest, EachExecutableHasItsOwnEntry) {
  makeExecutable("mame.exe", "#!/bin/sh\n");
  // The link leads to mame and shares its entry, while mame.exe has the same content and still
  // needs an entry of its own.
  fs::create_symlink("mame", "link");
  storeListing(identity("mame"), kListing);
  EXPECT_FALSE(cachedListing(identity("mame.exe")));
  storeListing(identity("mame.exe"), "other");
  EXPECT_EQ(cachedListing(identity("mame")), kListing);
  EXPECT_EQ(cachedListing(identity("link")), kListing);
  EXPECT_EQ(cachedListing(identity("mame.exe")), "other");
}

TEST_F(ListingCacheTest, ADirectoryInAnEntrysPlaceIsAMissAndStaysAsItIs) {
  const ExecutableIdentity mame = identity("mame");
  storeListing(mame, kListing);
  const fs::path stored = entry();
  fs::remove(stored);
  fs::create_directory(stored);
  // Makes the directory more than an empty place that could be removed quietly; the file must
  // outlast the failed store.
  writeFile(stored / "kept", "");
  EXPECT_FALSE(cachedListing(mame));
  storeListing(mame, kListing);
  EXPECT_FALSE(cachedListing(mame));
  EXPECT_TRUE(fs::exists(stored / "kept"));
  // The store that could not put its entry in place left no temporary file behind either.
  EXPECT_EQ(entryCount(), 1u);
}

struct DamageCase {
  const char* name;
  std::function<void(const fs::path& entry)> damage;
};

class DamagedEntryTest : public ListingCacheTest, public ::testing::WithParamInterface<DamageCase> {};

// Damages a good entry, expects a miss, then stores again and expects a hit. This pairing matters:
// a damaged entry that could not be replaced would make each later run a miss as well.
TEST_P(DamagedEntryTest, IsAMissAndTheNextStoreReplacesIt) {
  const ExecutableIdentity mame = identity("mame");
  storeListing(mame, kListing);
  const fs::path stored = entry();
  // The target for the planted link. It exists in every case, so the last check can be the same
  // for all.
  writeFile("elsewhere", "planted");
  GetParam().damage(stored);
  // A skip inside the damage function only returns from that function, so the test has to leave by
  // itself.
  if (IsSkipped()) return;
  EXPECT_FALSE(cachedListing(mame));
  storeListing(mame, kListing);
  EXPECT_EQ(cachedListing(mame), kListing);
  // symlink_status does not follow links, so a link to a regular file would fail here.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(stored)));
  EXPECT_EQ(readFile("elsewhere"), "planted");
}

// Includes the line end, so the size of the result is the offset of the first listing byte.
// Without a line end, npos + 1 is 0 and the result is empty.
std::string headerOf(const fs::path& entry) {
  const std::string content = readFile(entry);
  return content.substr(0, content.find('\n') + 1);
}

void plantLink(const fs::path& entry) {
  fs::remove(entry);
  fs::create_symlink(fs::absolute("elsewhere"), entry);
}

// Gives the file another owner, or skips where the test cannot.
void giveToNobody(const fs::path& path) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
}

// The cases fall into three groups: content that does not fit its header or checksum, a file of
// the wrong type in the entry's place, and an owner or permissions that let somebody else write
// the entry. In the last group the content is still perfect, so only the check of the file itself
// can make it a miss.
INSTANTIATE_TEST_SUITE_P(
    ListingCache, DamagedEntryTest,
    ::testing::Values(
        DamageCase{"truncated",
                   [](const fs::path& entry) { fs::resize_file(entry, fs::file_size(entry) - 1); }},
        DamageCase{"empty", [](const fs::path& entry) { writeFile(entry, ""); }},
        DamageCase{"binary",
                   [](const fs::path& entry) {
                     // The literal is split because E is a hexadecimal digit and would be read as
                     // part of \x7F. The length is given because of the NUL bytes inside.
                     writeFile(entry, std::string("\x7F"
                                                  "ELF\0\0\x01\n\xFF",
                                                  10));
                   }},
        DamageCase{"anotherLayout",
                   [](const fs::path& entry) {
                     std::string content = readFile(entry);
                     // The character before the first blank is the last one of the tag, the layout
                     // number, so 2 becomes 9.
                     content[content.find(' ') - 1] = '9';
                     writeFile(entry, content);
                   }},
        DamageCase{"oneByteOfTheListingChanged",
                   [](const fs::path& entry) {
                     std::string content = readFile(entry);
                     // Byte 10 of the listing is a blank in the heading line, 0x20, and turns into
                     // NUL. The length stays right, so only the checksum can tell.
                     content[headerOf(entry).size() + 10] ^= 0x20;
                     writeFile(entry, content);
                   }},
        DamageCase{"oneByteOfTheUsageTextChanged",
                   [](const fs::path& entry) {
                     std::string content = readFile(entry);
                     // The last byte but one of the usage text is the closing bracket, 0x5D, which
                     // becomes 0x7D.
                     content[content.size() - 2] ^= 0x20;
                     writeFile(entry, content);
                   }},
        DamageCase{"longerThanItsHeaderSays",
                   [](const fs::path& entry) { writeFile(entry, readFile(entry) + "\n"); }},
        DamageCase{"unreadable",
                   [](const fs::path& entry) {
                     if (::geteuid() == 0) GTEST_SKIP() << "root reads a file without read permission";
                     fs::permissions(entry, fs::perms::none);
                   }},
        DamageCase{"aLinkPlantedToAFile", plantLink},
        // Opened without waiting for a writer that never comes.
        DamageCase{"aFifo",
                   [](const fs::path& entry) {
                     fs::remove(entry);
                     ASSERT_EQ(::mkfifo(entry.c_str(), 0600), 0);
                   }},
        DamageCase{"writableByOthers", [](const fs::path& entry) { ::chmod(entry.c_str(), 0602); }},
        DamageCase{"writableByTheGroup", [](const fs::path& entry) { ::chmod(entry.c_str(), 0620); }},
        DamageCase{"ownedByAnotherUser", giveToNobody}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ListingCacheTest, TwoProcessesStoringAtOnceLeaveAWholeEntry) {
  const ExecutableIdentity mame = identity("mame");
  // The two listings differ in letter and in length, so a mixture or a cut one equals neither.
  // Their size gives the two writers time to overlap.
  const std::string first(8'000'000, 'a');
  const std::string second(7'000'000, 'b');
  for (int round = 0; round < 3; ++round) {
    std::vector<pid_t> writers;
    for (const std::string* listing : {&first, &second}) {
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      // The child stores and leaves by _exit, which runs no destructors; a normal return would go
      // on with the test in a second process and remove the scratch directory under the parent.
      if (pid == 0) {
        storeListing(mame, *listing);
        ::_exit(0);
      }
      writers.push_back(pid);
    }
    // Both children must have ended before the lookup, and their exit status shows that neither
    // crashed while storing.
    for (const pid_t pid : writers) {
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const auto found = cachedListing(mame);
    ASSERT_TRUE(found.has_value());
    // Either writer may finish last, so both results are right as long as the entry is whole.
    EXPECT_TRUE(*found == first || *found == second) << found->size() << " bytes";
    EXPECT_EQ(entryCount(), 1u);
  }
}

TEST_F(ListingCacheTest, KeepsTheNewestEntriesOnly) {
  std::vector<ExecutableIdentity> mames;
  // Must make more entries than kListingCacheEntries. With a limit of 4, for example, entries 0
  // and 1 would go and 2 to 5 would stay; a limit above 6 would make the subtraction below wrap
  // round.
  for (int i = 0; i < 6; ++i) {
    const fs::path path = "mame" + std::to_string(i);
    makeExecutable(path, "#!/bin/sh\n");
    mames.push_back(identity(path));
    storeListing(mames.back(), path.string());
    // File times advance by the kernel's clock tick.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(entryCount(), kListingCacheEntries);
  for (std::size_t i = 0; i < mames.size(); ++i) {
    EXPECT_EQ(cachedListing(mames[i]).has_value(), i >= mames.size() - kListingCacheEntries) << i;
  }
}

// Run as a user whom permissions bind (nobody under root): an entry that
// cannot be read is a miss, and the next store replaces it.
TEST_F(ListingCacheTest, AnUnreadableEntryIsAMissForAnyUser) {
  const ExecutableIdentity mame = identity("mame");
  fs::create_directories(cache());
  // Comes after the cache directory is made, so that it is handed over together with the rest of
  // the scratch directory.
  giveToNobodyWhenRoot(scratch_.path());
  const fs::path stored = cache();
  // The whole sequence runs in one call and answers with a single bool: a store gives one entry
  // and a hit, taking all permissions away gives a miss, and storing again gives the listing back.
  EXPECT_TRUE(runUnprivileged([&mame, &stored] {
    storeListing(mame, kListing);
    std::vector<fs::path> entries;
    for (const auto& item : fs::directory_iterator(stored)) entries.push_back(item.path());
    if (entries.size() != 1 || !cachedListing(mame)) return false;
    fs::permissions(entries.front(), fs::perms::none);
    if (cachedListing(mame)) return false;
    storeListing(mame, kListing);
    return cachedListing(mame) == kListing;
  }));
}

struct DirectoryTrustCase {
  const char* name;
  mode_t mode;
  bool foreign;      // owned by another user
  mode_t modeAfter;  // what the first start leaves
};

class DirectoryTrustTest : public ListingCacheTest,
                           public ::testing::WithParamInterface<DirectoryTrustCase> {};

// An entry in a directory others can write, or in another user's, may be
// forged: that start asks MAME. The user's own directory is closed to
// others, so that the start after it finds its entries again.
TEST_P(DirectoryTrustTest, AnUntrustedDirectoryIsNotUsedAndTheUsersOwnIsTightened) {
  const DirectoryTrustCase& c = GetParam();
  const ExecutableIdentity mame = identity("mame");
  storeListing(mame, kListing);
  // Only root can do this; otherwise the test is skipped, which the next line has to check since
  // the skip returns from the helper only.
  if (c.foreign) giveToNobody(cache());
  if (IsSkipped()) return;
  ASSERT_EQ(::chmod(cache().c_str(), c.mode), 0);
  // A miss even for the user's own directory, which is tightened by this very lookup: what is in
  // it may have been written while it was open.
  EXPECT_FALSE(cachedListing(mame));
  struct stat status {};
  ASSERT_EQ(::stat(cache().c_str(), &status), 0);
  // The mask keeps the nine permission bits and the sticky, set-user and set-group bits, so the
  // test sees that 01777 becomes 01755 and does not lose its sticky bit.
  EXPECT_EQ(status.st_mode & 07777, c.modeAfter);
  if (c.foreign) {
    // The test runs as root here and could write the file, so unchanged content shows that the
    // store held back because of the owner.
    const std::string before = readFile(entry());
    storeListing(mame, "another");
    EXPECT_EQ(readFile(entry()), before) << "stored in another user's directory";
    EXPECT_FALSE(cachedListing(mame));
  } else {
    EXPECT_EQ(cachedListing(mame), kListing);
  }
}

// For the user's own directory the write bits of group and others, 022, are taken away and nothing
// else: 0777 gives 0755 and 0770 gives 0750. Another user's directory keeps its mode, and is
// refused even at 0700.
INSTANTIATE_TEST_SUITE_P(ListingCache, DirectoryTrustTest,
                         ::testing::Values(DirectoryTrustCase{"ownWritableByAll", 0777, false, 0755},
                                           DirectoryTrustCase{"ownStickyWritableByAll", 01777, false, 01755},
                                           DirectoryTrustCase{"ownWritableByTheGroup", 0770, false, 0750},
                                           DirectoryTrustCase{"anotherUsersPrivate", 0700, true, 0700},
                                           DirectoryTrustCase{"anotherUsersWritableByAll", 0777, true, 0777}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// An environment in which no cache directory can be used. An unset optional removes the variable;
// absolute requires cacheHome to have a value, because the test dereferences it.
struct NoCacheCase {
  const char* name;
  std::optional<std::string> cacheHome;  // taken in the scratch directory when absolute is set
  bool absolute;
  std::optional<std::string> home;
  std::function<void()> prepare;
};

class NoCacheTest : public ListingCacheTest, public ::testing::WithParamInterface<NoCacheCase> {};

TEST_P(NoCacheTest, GivesMissesAndStoresNothing) {
  const NoCacheCase& c = GetParam();
  // Overrides the setting made by the fixture for the length of this test.
  ScopedVariable cacheHome("XDG_CACHE_HOME", c.absolute ? fs::absolute(*c.cacheHome).string() : c.cacheHome);
  ScopedVariable home("HOME", c.home);
  fs::create_directory("target");
  // Runs after target exists, since one case links to it. The other cases without a preparation
  // leave the function empty, and calling that would throw.
  if (c.prepare) c.prepare();
  const ExecutableIdentity mame = identity("mame");
  storeListing(mame, kListing);
  EXPECT_FALSE(cachedListing(mame));
  // Matters for the planted link: nothing was written through it into the directory it leads to.
  EXPECT_TRUE(fs::is_empty("target"));
}

INSTANTIATE_TEST_SUITE_P(
    ListingCache, NoCacheTest,
    ::testing::Values(NoCacheCase{"noHomeAndNoCacheHome", std::nullopt, false, std::nullopt, {}},
                      NoCacheCase{"emptyHome", std::nullopt, false, "", {}},
                      NoCacheCase{"relativeCacheHomeAndNoHome", "cache", false, std::nullopt, {}},
                      NoCacheCase{"cacheHomeIsAFile", "file", true, std::nullopt,
                                  [] { writeFile("file", ""); }},
                      NoCacheCase{"cacheDirectoryIsAPlantedLink", "cache", true, std::nullopt,
                                  [] {
                                    fs::create_directory("cache");
                                    // The link stands exactly where the cache directory would be,
                                    // below a cache home that is a real directory.
                                    fs::create_directory_symlink(fs::absolute("target"), "cache/quorvist");
                                  }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ListingCacheTest, TheCacheDirectoryFollowsTheEnvironment) {
  // This directory need not exist, as only the path worked out from the variables is compared.
  ScopedVariable home("HOME", "/home/someone");
  {
    ScopedVariable cacheHome("XDG_CACHE_HOME", "/var/cache/me");
    EXPECT_EQ(listingCacheDirectory(), fs::path("/var/cache/me/quorvist"));
  }
  // Unset, empty and relative values are treated alike: each falls back to .cache below HOME.
  for (const std::optional<std::string>& ignored :
       {std::optional<std::string>(), std::optional<std::string>(""),
        std::optional<std::string>("relative")}) {
    ScopedVariable cacheHome("XDG_CACHE_HOME", ignored);
    EXPECT_EQ(listingCacheDirectory(), fs::path("/home/someone/.cache/quorvist"));
  }
}

}  // namespace
}  // namespace quorvist::testing
