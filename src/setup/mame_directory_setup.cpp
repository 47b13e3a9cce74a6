#include "setup/mame_directory_setup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "console/ending_signals.h"
#include "mame/mame_bridge.h"
#include "mame/mame_program.h"
#include "outside/child_process.h"
#include "quorvist_version.h"
#include "setup/mame_configuration.h"

namespace fs = std::filesystem;

namespace quorvist {

namespace {

constexpr std::size_t kAnswerCap = 4 << 20;
constexpr std::chrono::seconds kAnswerTimeout{10};
constexpr std::size_t kMaxRomPaths = 10;
// The folders of a MAME directory: the DOS MAME's, then those today's MAME
// is pointed at for its writes.
constexpr std::array<const char*, 4> kOwnFolders = {"roms", "hi", "patches", kHiscoreFolder};

std::vector<std::string> folders() {
  std::vector<std::string> all(kOwnFolders.begin(), kOwnFolders.end());
  for (const BridgeFolder& folder : kBridgeFolders) all.emplace_back(folder.folder);
  return all;
}
// The starter options, in panel order; those that MAME does not list are
// left out.
constexpr std::array<const char*, 15> kStarterOptions = {
    "-window",       "-video none", "-sound none", "-nothrottle",  "-skip_gameinfo",
    "-frameskip/10", "-sr/4800",    "-record",     "-playback",    "-cheat",
    "-autosave",     "-mouse",      "-listroms!",  "-verifyroms!", "-listxml!"};
// The value each value option starts with: no frames skipped, 48000 Hz.
constexpr std::array<std::pair<const char*, const char*>, 2> kStarterValues{
    {{"-frameskip/10", "0"}, {"-sr/4800", "4800"}}};

/// A reason for setup's one-line error.
struct SetupFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string systemReason(int error) { return std::strerror(error); }

// MAME's answer to one switch (its input and errors on /dev/null), or the
// failure that it gave none: it could not start, wrote nothing or more than
// kAnswerCap, or ran longer than kAnswerTimeout.
std::string mameAnswer(const fs::path& mame, const char* option) {
  const ChildProgram child{.executable = mame.string(),
                           .arguments = {mame.string(), option},
                           .input = {ChildStream::Kind::nullDevice, -1},
                           .output = {ChildStream::Kind::pipe, -1},
                           .errors = {ChildStream::Kind::nullDevice, -1},
                           .limits = {kAnswerCap, kAnswerTimeout}};
  std::string answer;
  bool cut = false;
  const std::optional<ExitStatus> ended =
      runChild(child, {.output = [&answer](std::string_view bytes) { answer += bytes; },
                       .errors = {},
                       .idle = {},
                       .limitReached = [&cut] { cut = true; }});
  if (ended && ended->endedByProgram && !cut) throw SetupFailure(std::string("interrupted during ") + option);
  if (const int signal = pendingEndingSignal(); signal != 0) {
    throw SetupFailure(std::string("ended by ") + sigabbrev_np(signal));
  }
  if (!ended || cut || answer.empty()) {
    throw SetupFailure(mame.string() + " " + option + " gave no answer (empty, endless or more than 10 s)");
  }
  return answer;
}

std::string mameConfigurationText(const std::vector<std::string>& romPaths) {
  std::string line = "rompath = roms";
  std::vector<std::string> written = {"roms"};
  for (const std::string& path : romPaths) {
    if (written.size() == kMaxRomPaths || std::find(written.begin(), written.end(), path) != written.end()) {
      continue;
    }
    line += ";" + path;
    written.push_back(path);
  }
  return line + "\r\n";
}

std::string optionFileText(const std::vector<std::string>& listed) {
  std::string text;
  std::string states;
  std::string values;
  for (const char* option : kStarterOptions) {
    if (!acceptsSwitch(listed, option)) continue;
    text += std::string(option) + "\r\n";
    states += "-";
    for (const auto& [valueOption, value] : kStarterValues) {
      if (std::string_view(valueOption) == option) values += std::string(value) + "/";
    }
  }
  return text + "opt=" + states + "\r\nval=" + values + "\r\nsfps=0\r\nENDOFLINE\r\n";
}

// Writes the file whole under a fresh name, then links it to its name,
// which fails rather than replace anything there (a planted link too).
// False when the name was taken.
bool writeNewFile(const std::string& name, const std::string& content) {
  std::string temporary = ".quorvist-setup-XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) throw SetupFailure("cannot write in the directory: " + systemReason(errno));
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t got = ::write(fd, content.data() + written, content.size() - written);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      ::unlink(temporary.c_str());
      throw SetupFailure("cannot write " + name + ": " + systemReason(error));
    }
    written += static_cast<std::size_t>(got);
  }
  fchmod(fd, 0644);
  ::close(fd);
  const int linked = ::link(temporary.c_str(), name.c_str());
  const int error = errno;
  ::unlink(temporary.c_str());
  if (linked == 0) return true;
  if (error == EEXIST) return false;
  throw SetupFailure("cannot write " + name + ": " + systemReason(error));
}

// A link at the name that leads nowhere: it is reported as what it is,
// never followed.
bool isDanglingLink(const char* name) {
  std::error_code error;
  return fs::is_symlink(fs::symlink_status(name, error)) && !fs::exists(fs::status(name, error));
}

void reportFile(std::ostream& out, const std::string& name, bool made, const std::string& detail = "") {
  if (made) {
    out << "made  " << name << detail << '\n';
  } else if (isDanglingLink(name.c_str())) {
    out << "kept  " << name << " (a link to nothing, not followed)\n";
  } else {
    out << "kept  " << name << " (it exists)\n";
  }
}

// Every folder name is free or a directory (a link to one included):
// checked before anything is made.
void checkFolders() {
  for (const std::string& folder : folders()) {
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (fs::exists(status) && !fs::is_directory(status)) {
      throw SetupFailure(folder + " exists and is not a directory");
    }
    if (isDanglingLink(folder.c_str())) throw SetupFailure(folder + " is a link to nothing (not followed)");
  }
}

void makeFolders(std::ostream& out) {
  for (const std::string& folder : folders()) {
    if (::mkdir(folder.c_str(), 0755) == 0) {
      out << "made  " << folder << "/\n";
    } else if (errno == EEXIST) {
      out << "kept  " << folder << "/ (it exists)\n";
    } else {
      throw SetupFailure("cannot make " + folder + ": " + systemReason(errno));
    }
  }
}

void linkViewer(const std::vector<fs::path>& viewers, std::ostream& out) {
  constexpr const char* kViewerName = "pictview.exe";
  std::error_code error;
  if (fs::symlink_status(kViewerName, error).type() != fs::file_type::not_found) {
    reportFile(out, kViewerName, false);
    return;
  }
  for (const fs::path& viewer : viewers) {
    const fs::path found = fs::canonical(viewer, error);
    if (error || !fs::is_regular_file(found, error)) continue;
    if (::symlink(found.c_str(), kViewerName) == 0) {
      reportFile(out, kViewerName, true, " -> " + found.string());
    } else {
      reportFile(out, kViewerName, false);
    }
    return;
  }
  out << "no viewer found: pictview.exe not made, F12 stays off\n";
}

// Makes the directory when it is missing; true when it was made here.
bool enterDirectory(const fs::path& directory) {
  std::error_code error;
  const bool made = fs::create_directories(directory, error);
  if (error) throw SetupFailure("cannot make " + directory.string() + ": " + error.message());
  if (::chdir(directory.c_str()) != 0)
    throw SetupFailure("cannot enter " + directory.string() + ": " + systemReason(errno));
  return made;
}

void setUp(const SetupPlaces& places, std::ostream& out) {
  const char* searchPath = std::getenv("PATH");
  const auto mame = findMame(searchPath == nullptr ? "" : searchPath, places.mameFallbackDirectories);
  if (!mame)
    throw SetupFailure(
        "no MAME found (mame.exe or mame in " + places.directory.string() + ", or mame on PATH" +
        (places.mameFallbackDirectories.empty() ? "" : " or in " + places.mameFallbackDirectories) + ")");
  const char* home = std::getenv("HOME");
  const auto romPaths = mameRomPaths(mameAnswer(*mame, "-showconfig"), home == nullptr ? "" : home, ".");
  if (!romPaths) throw SetupFailure(mame->string() + " -showconfig gave no rompath line");
  const std::vector<std::string> listed = usageSwitches(mameAnswer(*mame, "-showusage"));
  if (!acceptsSwitch(listed, "-rompath"))
    throw SetupFailure(mame->string() + " -showusage lists no -rompath");
  if (::access(".", W_OK) != 0) throw SetupFailure(places.directory.string() + " is not writable");
  checkFolders();

  const std::string configuration = mameConfigurationText(*romPaths);
  reportFile(out, "mame.cfg", writeNewFile("mame.cfg", configuration),
             " (" + configuration.substr(0, configuration.size() - 2) + ")");
  makeFolders(out);
  reportFile(out, "quorvist.opt", writeNewFile("quorvist.opt", optionFileText(listed)));
  reportFile(out, "quorvist.pat", writeNewFile("quorvist.pat", ""));
  linkViewer(places.viewers, out);
  out << places.directory.string() << " is a MAME directory for " << mame->string()
      << ": put ROM sets in its roms folder and run quorvist there\n";
}

}  // namespace

std::vector<fs::path> defaultViewers() {
  std::vector<fs::path> viewers;
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    viewers.push_back(self.parent_path().parent_path() / "tools" / "pictview" / "pictview");
    viewers.push_back((self.parent_path() / kViewerFromProgram).lexically_normal());
  }
  // Without /proc (a bare chroot), where the build's prefix puts it.
  viewers.emplace_back(kInstalledViewerPath);
  return viewers;
}

namespace {

// Ctrl-C, SIGTERM and SIGHUP during the setup end MAME's probe with it
// (SIGTERM to its group, SIGKILL after the grace time), and the setup
// stops at the next step.
class SetupSignals {
 public:
  SetupSignals() { catchEndingSignals(nullptr); }
  ~SetupSignals() {
    releaseEndingSignals();
    clearPendingEndingSignal();
  }
  SetupSignals(const SetupSignals&) = delete;
  SetupSignals& operator=(const SetupSignals&) = delete;
};

}  // namespace

int setUpMameDirectory(const SetupPlaces& places, std::ostream& out, std::ostream& errors) {
  const SetupSignals signals;
  bool made = false;
  std::error_code error;
  const fs::path absolute = fs::absolute(places.directory, error);
  try {
    made = enterDirectory(places.directory);
    setUp(places, out);
    return 0;
  } catch (const SetupFailure& failure) {
    // A directory made for a setup that failed before writing is empty.
    if (made) ::rmdir(absolute.c_str());
    errors << "quorvist --setup: " << failure.what() << '\n';
    return 1;
  }
}

}  // namespace quorvist
