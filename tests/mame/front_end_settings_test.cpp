/*
 * Checks the front end's key and value settings: what set accepts, how save writes the pairs and
 * what read makes of the file. Pairs are written sorted by key, one per line as key=value, and a
 * key without a value reads as nullopt. Unlike a file with one odd name in a list, a settings file
 * with any of the damages tried here counts for nothing as a whole, so the caller falls back to
 * its defaults.
 */
#include "mame/front_end_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/case_name.h"
#include "support/scratch_directory.h"

namespace quorvist {
namespace {

namespace fs = std::filesystem;

class FrontEndSettingsTest : public ::testing::Test {
 protected:
  fs::path file() const { return scratch.path() / kFrontEndSettingsName; }
  testing::ScratchDirectory scratch;
};

TEST_F(FrontEndSettingsTest, AreSavedAndReadBack) {
  FrontEndSettings settings;
  EXPECT_TRUE(settings.set("view", "recent"));
  EXPECT_TRUE(settings.set("scope", "present"));
  // Setting a key again replaces its value, so the file below has one view line; the blank inside
  // the value is kept.
  EXPECT_TRUE(settings.set("view", "most played"));

  ASSERT_TRUE(settings.save(scratch.path()));

  EXPECT_EQ(testing::readFile(file()), "scope=present\nview=most played\n");
  const FrontEndSettings read = FrontEndSettings::read(scratch.path());
  EXPECT_EQ(read.value("view"), "most played");
  EXPECT_EQ(read.value("scope"), "present");
  EXPECT_EQ(read.value("fold"), std::nullopt);
}

TEST_F(FrontEndSettingsTest, RefusesWhatTheFileCannotHold) {
  FrontEndSettings settings;
  EXPECT_FALSE(settings.set("", "x"));
  // Keys with capitals or an equals sign are refused, as are values with a line break or a byte
  // outside ASCII.
  EXPECT_FALSE(settings.set("View", "x"));
  EXPECT_FALSE(settings.set("a=b", "x"));
  EXPECT_FALSE(settings.set("view", "two\nlines"));
  EXPECT_FALSE(settings.set("view", "caf\x82"));
  // None of the refused calls for view may leave a value behind.
  EXPECT_EQ(settings.value("view"), std::nullopt);
}

TEST_F(FrontEndSettingsTest, ReplacesALinkAtItsName) {
  const fs::path outside = scratch.path() / "outside.txt";
  testing::writeFile(outside, "precious\n");
  fs::create_symlink(outside, file());
  FrontEndSettings settings;
  settings.set("view", "recent");

  ASSERT_TRUE(settings.save(scratch.path()));

  EXPECT_EQ(testing::readFile(outside), "precious\n");
  EXPECT_FALSE(fs::is_symlink(file()));
}

struct DamagedCase {
  const char* name;
  std::string content;
};

// Adds only the damaged content; the file path and the scratch directory come from the plain
// settings fixture.
class DamagedSettingsTest : public FrontEndSettingsTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSettingsTest, MeanTheDefaults) {
  testing::writeFile(file(), GetParam().content);
  EXPECT_EQ(FrontEndSettings::read(scratch.path()).value("view"), std::nullopt);
}

// Several cases hold a good view=recent line before the damage, and that value must be dropped
// too. Two view lines are damage rather than a last one that wins. The binary value is built with
// length 8 (five characters of "view=", then NUL, 0xFF and the line end), because the NUL would
// otherwise end it.
INSTANTIATE_TEST_SUITE_P(Files, DamagedSettingsTest,
                         ::testing::Values(DamagedCase{"LineWithoutEquals", "view=recent\ngarbage\n"},
                                           DamagedCase{"KeyTwice", "view=recent\nview=all\n"},
                                           DamagedCase{"TornLastLine", "scope=all\nview=rec"},
                                           DamagedCase{"UpperCaseKey", "VIEW=recent\n"},
                                           DamagedCase{"BinaryValue", std::string("view=\0\xff\n", 8)},
                                           DamagedCase{"LongLine", "view=recent\nx=" +
                                                                       std::string(1024 * 1024, 'y') + "\n"}),
                         testing::CaseName());

}  // namespace
}  // namespace quorvist
