#include "setup/mame_directory_setup.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/headless_console.h"
#include "options/option_file.h"
#include "program/program.h"
#include "setup/mame_configuration.h"
#include "support/program_harness.h"
#include "support/scoped_variable.h"
#include "support/scratch_directory.h"

namespace quorvist::testing {
namespace {

namespace fs = std::filesystem;

// The opt= line has one mark for each of the eleven switches above it, so adding a switch here
// means adding a mark too. The test compares the file byte for byte, CR LF included.
constexpr const char* kStarterOptions =
    "-window\r\n-video none\r\n-sound none\r\n-nothrottle\r\n-frameskip/10\r\n-sr/4800\r\n-record\r\n"
    "-playback\r\n-cheat\r\n-listroms!\r\n-verifyroms!\r\nopt=-----------\r\nval=0/4800/\r\nsfps=0\r\n"
    "ENDOFLINE\r\n";

// A scratch directory with a home holding one of MAME's ROM directories,
// an empty PATH, and the directory "arcade" still to be made.
class SetupTest : public ::testing::Test {
 protected:
  SetupTest()
      : home_("HOME", (scratch_.path() / "home").string()),
        path_("PATH", (scratch_.path() / "nothing").string()) {
    fs::create_directories("home/mame/roms");
    fs::create_directories("nothing");
    writeFile("outside.txt", "mine\n");
  }

  /// Puts a MAME into the directory: the stand-in, answering -showconfig
  /// with the given lines, or a shell script.
  void installStandin(const std::vector<std::string>& configuration) {
    fs::create_directories(directory_);
    fs::copy_file(QUORVIST_STANDIN_MAME, directory_ / "mame.exe");
    writeLines(directory_ / "mameconfig.dat", configuration);
  }
  void installScript(const std::string& body) {
    fs::create_directories(directory_);
    writeFile(directory_ / "mame", "#!/bin/sh\n" + body + "\n");
    fs::permissions(directory_ / "mame", fs::perms::owner_all);
  }

  // Not GoogleTest's SetUp, which differs in case: tests call this themselves, as often as they
  // need. Each call empties both streams first, so what is checked afterwards comes from the
  // latest setup alone.
  int setUp() {
    out_.str("");
    errors_.str("");
    // A successful setup leaves the process inside the new directory; going back keeps relative
    // names such as outside.txt pointing into the scratch directory.
    const fs::path back = fs::current_path();
    const int status = setUpMameDirectory({directory_, {scratch_.path() / "viewer"}, ""}, out_, errors_);
    fs::current_path(back);
    return status;
  }

  std::vector<fs::path> entries() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(directory_)) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
  }

  // Declared first because members are initialised in this order: home_, path_ and directory_ call
  // scratch_.path().
  ScratchDirectory scratch_;
  ScopedVariable home_;
  ScopedVariable path_;
  fs::path directory_ = scratch_.path() / "arcade";
  std::ostringstream out_;
  std::ostringstream errors_;
};

TEST_F(SetupTest, MakesAWholeMameDirectoryFromTheMamesOwnConfiguration) {
  installStandin({"homepath  .",
                  "rompath   \"$HOME/mame/roms;/no/such/roms;roms;" + scratch_.path().string() + "\"",
                  "cfg_directory  $HOME/.mame/cfg"});
  writeFile("viewer", "");
  ASSERT_EQ(setUp(), 0) << errors_.str();
  EXPECT_EQ(errors_.str(), "");

  // Of the four configured paths the missing /no/such/roms is dropped, $HOME is expanded, and the
  // local roms moves from third place to the front.
  EXPECT_EQ(readFile(directory_ / "mame.cfg"), "rompath = roms;" +
                                                   (scratch_.path() / "home/mame/roms").string() + ";" +
                                                   scratch_.path().string() + "\r\n");
  for (const char* folder :
       {"roms", "cfg", "hi", "hiscore", "snap", "inp", "patches", "nvram", "sta", "diff", "comments"}) {
    EXPECT_TRUE(fs::is_directory(directory_ / folder)) << folder;
    EXPECT_NE(out_.str().find(std::string("made  ") + folder + "/\n"), std::string::npos) << folder;
  }
  EXPECT_EQ(readFile(directory_ / "quorvist.opt"), kStarterOptions);
  EXPECT_TRUE(fs::is_regular_file(directory_ / "quorvist.pat"));
  EXPECT_EQ(fs::file_size(directory_ / "quorvist.pat"), 0u);
  ASSERT_TRUE(fs::is_symlink(directory_ / "pictview.exe"));
  EXPECT_EQ(fs::read_symlink(directory_ / "pictview.exe"), fs::canonical(scratch_.path() / "viewer"));

  // The option file is one the program reads: every switch, none ticked.
  ProgramHarness harness;
  fs::current_path(directory_);
  OptionTable& table = harness.program.options;
  loadOptionFile(table, harness.program.state.pausePromptOn, harness.program.files, harness.program.screen);
  applyOptionStates(table);
  ASSERT_EQ(table.optionCount, 11);
  EXPECT_EQ(table.options[6].switchText, "-sr");
  // The part after the slash becomes the kind, so -sr/4800 gives 4800; a trailing ! as in
  // -listroms! gives -1.
  EXPECT_EQ(table.options[6].kind, 4800);
  EXPECT_EQ(table.options[10].kind, -1);
  for (int i = 1; i <= table.optionCount; ++i) EXPECT_EQ(table.options[i].mark, " ") << i;
}

TEST_F(SetupTest, ASecondSetupKeepsEverythingAndAPlantedLinkIsNotFollowed) {
  installStandin({"rompath   $HOME/mame/roms"});
  // Writing through this link would replace the text of outside.txt, which is read back below.
  fs::create_symlink(scratch_.path() / "outside.txt", directory_ / "mame.cfg");
  writeFile(directory_ / "quorvist.opt", "-mine\r\n");
  ASSERT_EQ(setUp(), 0) << errors_.str();
  EXPECT_NE(out_.str().find("kept  mame.cfg (it exists)\n"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("kept  quorvist.opt (it exists)\n"), std::string::npos);
  EXPECT_NE(out_.str().find("no viewer found"), std::string::npos);
  EXPECT_EQ(readFile("outside.txt"), "mine\n");
  EXPECT_EQ(readFile(directory_ / "quorvist.opt"), "-mine\r\n");

  const std::vector<fs::path> before = entries();
  ASSERT_EQ(setUp(), 0);
  EXPECT_EQ(entries(), before);
  EXPECT_EQ(out_.str().find("made  "), std::string::npos) << out_.str();
}

TEST_F(SetupTest, AROMPathListedTwiceIsWrittenOnce) {
  const std::string home = (scratch_.path() / "home/mame/roms").string();
  // Seven entries shrink to three: the first appearance of roms, / and the home path is kept, in
  // that order, and later repeats are dropped.
  installStandin({"rompath   \"roms;/;/;" + home + ";/;roms;" + home + "\""});
  ASSERT_EQ(setUp(), 0) << errors_.str();
  EXPECT_EQ(readFile(directory_ / "mame.cfg"), "rompath = roms;/;" + home + "\r\n");
}

// A link that leads nowhere is no file and no folder that exists: it is
// named as what it is, and nothing is made through it.
TEST_F(SetupTest, ADanglingLinkIsReportedAsOneAndNotFollowed) {
  installStandin({"rompath   $HOME/mame/roms"});
  fs::create_symlink(scratch_.path() / "nowhere.cfg", directory_ / "mame.cfg");
  ASSERT_EQ(setUp(), 0) << errors_.str();
  EXPECT_NE(out_.str().find("kept  mame.cfg (a link to nothing, not followed)\n"), std::string::npos)
      << out_.str();
  EXPECT_FALSE(fs::exists(scratch_.path() / "nowhere.cfg"));

  // The first setup made cfg as a real folder. A dangling link in place of a folder ends the setup
  // with status 1, whereas one in place of mame.cfg was merely kept.
  fs::remove_all(directory_ / "cfg");
  fs::create_directory_symlink(scratch_.path() / "nowhere", directory_ / "cfg");
  EXPECT_EQ(setUp(), 1);
  EXPECT_EQ(errors_.str(), "quorvist --setup: cfg is a link to nothing (not followed)\n");
  EXPECT_FALSE(fs::exists(scratch_.path() / "nowhere"));
}

struct FailureCase {
  std::string name;
  std::string script;  // the MAME in the directory; none when empty
  std::string reason;  // a part of the one-line error
};

class SetupFailureTest : public SetupTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SetupFailureTest, GivesOneLineAndWritesNothing) {
  if (!GetParam().script.empty()) installScript(GetParam().script);
  const bool madeHere = GetParam().script.empty();
  // entries() would throw on a directory that does not exist, so the case without a MAME starts
  // from an empty list and checks that arcade stays unmade.
  const std::vector<fs::path> before = madeHere ? std::vector<fs::path>{} : entries();
  EXPECT_EQ(setUp(), 1);
  const std::string error = errors_.str();
  EXPECT_TRUE(error.starts_with("quorvist --setup: ")) << error;
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
  EXPECT_EQ(out_.str(), "");
  if (madeHere) {
    EXPECT_FALSE(fs::exists(directory_));
  } else {
    EXPECT_EQ(entries(), before);
  }
}

// Garbage holds -rompathless, so a longer word containing rompath must not count as the line.
// EndlessAnswer repeats a usable line but never ends, and is still given up. The last script
// prints the same line whatever it is asked, so the configuration passes and the usage check
// fails.
INSTANTIATE_TEST_SUITE_P(
    BadMames, SetupFailureTest,
    ::testing::Values(FailureCase{"NoMame", "", "no MAME found"},
                      FailureCase{"EmptyAnswer", "exit 0", "gave no answer"},
                      FailureCase{"Garbage", "echo 'Tuesday, or so'; echo '-rompathless'", "no rompath line"},
                      FailureCase{"EndlessAnswer", "while :; do echo 'rompath roms'; done", "gave no answer"},
                      FailureCase{"ConfigurationButNoUsage", "echo 'rompath   roms'", "lists no -rompath"}),
    [](const auto& param) { return param.param.name; });

class SetupEndedBySignal : public SetupTest, public ::testing::WithParamInterface<int> {};

// Ctrl-C, SIGTERM or a closed terminal during MAME's probe ends the probe
// (even one that ignores SIGTERM) and the setup, which writes nothing.
TEST_P(SetupEndedBySignal, EndsTheProbeAndWritesNothing) {
  installScript("trap '' TERM INT HUP; echo $$ > probe.pid; while :; do sleep 0.05; done");
  const std::vector<fs::path> before = entries();
  const fs::path pidFile = directory_ / "probe.pid";
  std::thread sender([&pidFile] {
    // Waits up to 250 times 20 ms, about 5 seconds, for the newline that shows the pid was written
    // whole. A signal sent before the probe runs could meet its default action and end the test
    // program itself.
    for (int i = 0; i < 250 && readFile(pidFile).find('\n') == std::string::npos; ++i) ::usleep(20'000);
    ::kill(::getpid(), GetParam());
  });
  const auto started = std::chrono::steady_clock::now();
  const int status = setUp();
  sender.join();
  EXPECT_EQ(status, 1);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(8));
  EXPECT_NE(errors_.str().find("interrupted during -showconfig"), std::string::npos) << errors_.str();
  const pid_t probe = std::stoi(readFile(pidFile));
  // Signal 0 delivers nothing and only asks whether the process exists. An unreaped child still
  // counts as existing, so the probe has to be both ended and waited for.
  EXPECT_TRUE(::kill(probe, 0) != 0) << "the probe outlived the setup";
  // The script made this file, not the setup, so it goes before the listings are compared.
  fs::remove(pidFile);
  EXPECT_EQ(entries(), before);
}

INSTANTIATE_TEST_SUITE_P(Setup, SetupEndedBySignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& param) { return std::string(sigabbrev_np(param.param)); });

TEST_F(SetupTest, ADirectoryThatCannotBeMadeIsOneLine) {
  writeFile("afile", "");
  directory_ = scratch_.path() / "afile" / "arcade";
  EXPECT_EQ(setUp(), 1);
  EXPECT_TRUE(errors_.str().starts_with("quorvist --setup: cannot make ")) << errors_.str();
}

TEST(MameConfigurationTest, KnowsTheSwitchesByTheirListedForms) {
  const std::vector<std::string> listed = usageSwitches(
      "Usage:  mame [machine]\n\n#\n-throttle   throttle\n-samplerate  rate\n-window  w\n- lone\n");
  EXPECT_EQ(listed, (std::vector<std::string>{"-throttle", "-samplerate", "-window"}));
  struct Case {
    const char* line;
    bool accepted;
  };
  // Names have to match whole: -nothrottle is -throttle behind a no, but -nowindows leaves
  // windows, which is not listed, and -s is a mere start. -sr passes although only -samplerate is
  // listed, and what follows /, ! or a blank does not count.
  for (const Case& c : {Case{"-window", true}, Case{"-nothrottle", true}, Case{"-sr/4800", true},
                        Case{"-samplerate/9", true}, Case{"-window!", true}, Case{"-window none", true},
                        Case{"-cheat", false}, Case{"-nowindows", false}, Case{"-s", false}}) {
    EXPECT_EQ(acceptsSwitch(listed, c.line), c.accepted) << c.line;
  }
}

}  // namespace
}  // namespace quorvist::testing
