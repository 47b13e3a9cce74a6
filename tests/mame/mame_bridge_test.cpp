/*
 * Checks which MAME versions get the bridge and which switches it then puts on the command line.
 * `mameNeedsBridge` judges a version text alone, while `bridgeSwitches` turns a list of DOS-style
 * ROM paths into native ones, which depends on the directories present, so that test first makes
 * one in a scratch directory.
 */
#include "mame/mame_bridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scratch_directory.h"

namespace quorvist::testing {
namespace {

TEST(MameBridgeTest, OnlyAMameOfVersionTwoHundredOrLaterGetsIt) {
  struct Case {
    const char* version;
    bool bridged;
  };
  // The limit lies between 0.199 and 0.200. The number before the point counts too: 1.0 is bridged
  // although its second part is below 200. A bare number such as 0.226 is enough, but
  // "MAMEv0.251", with no blank before the v, is not read as a version.
  for (const Case& c :
       {Case{"MAME v0.251", true}, Case{"MAME v0.200", true}, Case{"0.226", true}, Case{"MAME v1.0", true},
        Case{"MAME v0.199", false}, Case{"MAME v0.37b5", false}, Case{"M.A.M.E. v0.36", false},
        Case{"", false}, Case{"MAME", false}, Case{"MAMEv0.251", false}}) {
    EXPECT_EQ(mameNeedsBridge(c.version), c.bridged) << c.version;
  }
}

TEST(MameBridgeTest, TheRomPathIsTheCurrentDirectoryThenTheNativeRomPaths) {
  ScratchDirectory scratch;
  std::filesystem::create_directories("Roms/More");
  // Each path shows one rule: ROMS\MORE takes the spelling of the directory on disk, Roms/More;
  // the empty path is dropped; C:/TMP loses its drive and becomes /tmp; NEW, which doesn't exist
  // here, comes out in lower case.
  const std::vector<std::string> paths = {"ROMS\\MORE", "", "C:/TMP", "NEW"};
  // The vectors are compared element by element, so the order of the switches is fixed as well,
  // and each switch is followed by its value as an argument of its own. The ROM paths are joined
  // by semicolons into a single argument, with the current directory in front.
  EXPECT_EQ(bridgeSwitches(paths), (std::vector<std::string>{"-rompath",
                                                             ".;Roms/More;/tmp;new",
                                                             "-cfg_directory",
                                                             "cfg",
                                                             "-nvram_directory",
                                                             "nvram",
                                                             "-input_directory",
                                                             "inp",
                                                             "-state_directory",
                                                             "sta",
                                                             "-snapshot_directory",
                                                             "snap",
                                                             "-diff_directory",
                                                             "diff",
                                                             "-comment_directory",
                                                             "comments",
                                                             "-snapname",
                                                             "%g/%i",
                                                             "-homepath",
                                                             ".",
                                                             "-plugin",
                                                             "hiscore"}));
}

}  // namespace
}  // namespace quorvist::testing
