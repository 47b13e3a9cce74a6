/*
 * Checks the set of favourite games and its file, mostly by a round trip: names are toggled, saved
 * into a scratch directory and read back or compared byte for byte. Names are held in lower case
 * and sorted, which the expected texts rely on. The remaining tests put something awkward where
 * the file belongs, such as damaged content, a link or a directory that refuses writing, and check
 * that reading gives only sound names and that saving replaces the file whole or leaves it alone.
 */
#include "mame/favourites.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/case_name.h"
#include "read_only_directory.h"
#include "support/scratch_directory.h"

namespace quorvist {
namespace {

namespace fs = std::filesystem;

using Names = std::vector<std::string>;

// Copies the names in their own order into a vector, so that one comparison checks content, order
// and the absence of duplicates.
Names namesOf(const Favourites& favourites) {
  return Names(favourites.names().begin(), favourites.names().end());
}

class FavouritesTest : public ::testing::Test {
 protected:
  fs::path file() const { return scratch.path() / kFavouritesName; }
  // The names in the directory, sorted.
  Names listing() const {
    Names names;
    for (const auto& entry : fs::directory_iterator(scratch.path())) names.push_back(entry.path().filename());
    // directory_iterator gives entries in no particular order, so a comparison needs the sort.
    std::sort(names.begin(), names.end());
    return names;
  }
  testing::ScratchDirectory scratch;
};

TEST_F(FavouritesTest, ToggleMarksAndUnmarksIgnoringCase) {
  Favourites favourites;
  EXPECT_TRUE(favourites.toggle("PONG"));
  EXPECT_TRUE(favourites.toggle("galaga"));
  EXPECT_TRUE(favourites.contains("pong"));
  // toggle returns whether the name is marked afterwards; here false means that Galaga unmarked
  // galaga.
  EXPECT_FALSE(favourites.toggle("Galaga"));
  EXPECT_FALSE(favourites.contains("galaga"));
  // A refused name returns false as well, just like an unmarked one, so the comparison of all
  // names at the end is what shows that nothing was added.
  EXPECT_FALSE(favourites.toggle("../pong")) << "no short name";
  EXPECT_FALSE(favourites.toggle(""));
  EXPECT_EQ(namesOf(favourites), Names{"pong"});
}

TEST_F(FavouritesTest, AreSavedAndReadBack) {
  Favourites favourites;
  favourites.toggle("sf2");
  favourites.toggle("Pong");
  favourites.toggle("galaga88");

  ASSERT_TRUE(favourites.save(scratch.path()));

  EXPECT_EQ(testing::readFile(file()), "galaga88\npong\nsf2\n");
  EXPECT_EQ(namesOf(Favourites::read(scratch.path())), (Names{"galaga88", "pong", "sf2"}));
  EXPECT_EQ(listing(), Names{kFavouritesName}) << "no fresh file left behind";
}

TEST_F(FavouritesTest, ADamagedFileGivesTheNamesWholeInIt) {
  // Line by line: pong is good, the path is no short name, GALAGA loses its carriage return and is
  // folded to lower case, and the line of 1 MiB, the binary line and the one with a blank are
  // passed over. sf2 after them is still found. dkong has no line end, so it may be torn and does
  // not count. The explicit length 3 keeps the NUL byte in the string.
  testing::writeFile(file(), "pong\n../../etc/passwd\nGALAGA\r\n" + std::string(1024 * 1024, 'a') + "\n" +
                                 std::string("\0\xff\n", 3) + "two names\n\nsf2\ndkong");
  EXPECT_EQ(namesOf(Favourites::read(scratch.path())), (Names{"galaga", "pong", "sf2"}));
}

TEST_F(FavouritesTest, AMissingFileIsNoFavourites) {
  EXPECT_TRUE(Favourites::read(scratch.path()).names().empty());
  EXPECT_TRUE(Favourites::read(scratch.path() / "missing").names().empty());
}

// A link at the name is replaced by a file of the program's own: what it
// leads to stays as it was.
struct PlantedCase {
  const char* name;
  void (*plant)(const fs::path& file, const fs::path& outside);
};

class FavouritesPlantedTest : public FavouritesTest, public ::testing::WithParamInterface<PlantedCase> {};

TEST_P(FavouritesPlantedTest, IsReplacedNotWrittenThrough) {
  const fs::path outside = scratch.path() / "outside" / "precious.txt";
  testing::writeFile(outside, "precious\n");
  GetParam().plant(file(), outside);
  Favourites favourites;
  favourites.toggle("pong");

  ASSERT_TRUE(favourites.save(scratch.path()));

  EXPECT_EQ(testing::readFile(outside), "precious\n");
  EXPECT_FALSE(fs::is_symlink(file()));
  // A count of 1 means the name has a file of its own; written through or left in place, the hard
  // link would still share its file with precious.txt and show 2.
  EXPECT_EQ(fs::hard_link_count(file()), 1u);
  EXPECT_EQ(testing::readFile(file()), "pong\n");
}

INSTANTIATE_TEST_SUITE_P(Plants, FavouritesPlantedTest,
                         ::testing::Values(PlantedCase{"SymbolicLink",
                                                       [](const fs::path& file, const fs::path& outside) {
                                                         fs::create_symlink(outside, file);
                                                       }},
                                           PlantedCase{"HardLink",
                                                       [](const fs::path& file, const fs::path& outside) {
                                                         fs::create_hard_link(outside, file);
                                                       }}),
                         testing::CaseName());

TEST_F(FavouritesTest, ALinkIsNotReadAsTheFavourites) {
  const fs::path outside = scratch.path() / "outside.txt";
  // The content is a valid favourites file, so an empty result can only come from the refusal to
  // follow the link.
  testing::writeFile(outside, "pong\n");
  fs::create_symlink(outside, file());
  EXPECT_TRUE(Favourites::read(scratch.path()).names().empty());
}

TEST_F(FavouritesTest, ASaveThatFailsLeavesTheOldFileWhole) {
  testing::ReadOnlyDirectory directory(scratch.path());
  // The old file must be put in place before seal, which closes the directory to writing. If
  // sealing does not work here, the test is skipped with the reason seal returned.
  directory.put(kFavouritesName, "pong\n");
  const std::string problem = directory.seal();
  if (!problem.empty()) GTEST_SKIP() << problem;
  Favourites favourites = Favourites::read(directory.path());
  favourites.toggle("galaga");

  EXPECT_FALSE(favourites.save(directory.path()));

  EXPECT_EQ(testing::readFile(directory.path() / kFavouritesName), "pong\n");
}

}  // namespace
}  // namespace quorvist
