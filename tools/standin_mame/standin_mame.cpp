// The stand-in emulator: answers what QUORVIST asks of MAME, steered by
// data files beside its executable, for the tests and the demo.
//
//   -listfull          the listing in mamelist.dat (a header alone without it)
//   -listxml           the machines' facts in mamelist.xml (a document
//                      without machines when it is missing)
//   -? / -help         the version line (mamever.dat, or ours) and usage
//   -showusage         that, then the options it takes, MAME's way
//   -showconfig        MAME's configuration (mameconfig.dat, or ours)
//   <game> <display switch>   made-up information about the game
//   <game> [switches]  a game run, which shows what it would run and waits
//                      for a key when the file standin-demo lies beside the
//                      executable; a game its listing lacks is refused with
//                      MAME's message and status
// Every run that names a game is logged to standin-runs.log in the current
// directory, with the files of the game's directory there.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kListingFile = "mamelist.dat";
constexpr const char* kMachineListFile = "mamelist.xml";
constexpr const char* kVersionFile = "mamever.dat";
constexpr const char* kConfigurationFile = "mameconfig.dat";
constexpr const char* kDemoMarker = "standin-demo";
constexpr const char* kRunLog = "standin-runs.log";
constexpr const char* kHeader = "Name:     Description:";
constexpr const char* kEmptyMachineList =
    "<?xml version=\"1.0\"?>\n<mame build=\"0.251 (QUORVIST stand-in emulator)\" debug=\"no\" "
    "mameconfig=\"10\">\n</mame>\n";
constexpr const char* kVersion = "MAME v0.251 (QUORVIST stand-in emulator)";
constexpr std::array<std::string_view, 9> kDisplaySwitches = {"-listxml",  "-listroms",   "-listsource",
                                                              "-listcrc",  "-listclones", "-listdevices",
                                                              "-listinfo", "-verifyroms", "-showconfig"};
constexpr int kInformationLines = 40;
// MAME's exit status for a machine it does not know.
constexpr int kUnknownSystem = 5;
constexpr std::size_t kListingBlock = 1 << 18;

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool isAnyOf(std::string_view argument, std::initializer_list<std::string_view> names) {
  const std::string lower = lowerCase(argument);
  return std::find(names.begin(), names.end(), lower) != names.end();
}

bool isDisplaySwitch(std::string_view argument) {
  const std::string lower = lowerCase(argument);
  return std::find(kDisplaySwitches.begin(), kDisplaySwitches.end(), lower) != kDisplaySwitches.end();
}

// The directory of the executable as invoked, where its data files lie.
fs::path dataDirectory(const char* invokedAs) {
  const std::string_view invoked = invokedAs == nullptr ? "" : invokedAs;
  if (invoked.find('/') != std::string_view::npos) return fs::path(invoked).parent_path();
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path(".") : self.parent_path();
}

std::vector<std::string> linesOf(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void printLine(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
}

// Puts into `out` the block with each CR that ends a line dropped. A CR at
// the end of the block waits in `pendingCr` for the next block's first byte.
void withoutLineEndCrs(std::string_view block, bool& pendingCr, std::string& out) {
  out.clear();
  if (pendingCr && block.front() != '\n') out.push_back('\r');
  pendingCr = false;
  std::size_t start = 0;
  for (std::size_t cr; (cr = block.find('\r', start)) != std::string_view::npos; start = cr + 1) {
    out.append(block.substr(start, cr - start));
    if (cr + 1 == block.size()) {
      pendingCr = true;
    } else if (block[cr + 1] != '\n') {
      out.push_back('\r');
    }
  }
  out.append(block.substr(start));
}

// Copies the listing to standard output in large blocks (it is MAME-sized),
// with the lines ended by LF alone as MAME on Linux ends them: a CR before
// an LF or at the very end is dropped, and a last line gets its LF. An
// empty or missing listing gives the header alone. The buffers are made
// once: blocks this large would otherwise be fresh memory every time.
void printListing(const fs::path& data) {
  std::ifstream in(data / kListingFile, std::ios::binary);
  std::vector<char> block(kListingBlock);
  std::string out;
  out.reserve(kListingBlock + 1);
  bool pendingCr = false;
  bool lineOpen = false;  // the last line read is not yet ended by its LF
  bool anyByte = false;
  while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
    const std::string_view got(block.data(), static_cast<std::size_t>(in.gcount()));
    anyByte = true;
    lineOpen = got.back() != '\n';
    withoutLineEndCrs(got, pendingCr, out);
    std::fwrite(out.data(), 1, out.size(), stdout);
  }
  if (!anyByte) {
    printLine(kHeader);
  } else if (lineOpen) {
    std::fputc('\n', stdout);
  }
}

// The machines' facts exactly as the file holds them, in large blocks.
void printMachineList(const fs::path& data) {
  std::ifstream in(data / kMachineListFile, std::ios::binary);
  if (!in) {
    std::fputs(kEmptyMachineList, stdout);
    return;
  }
  std::vector<char> block(kListingBlock);
  while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
    std::fwrite(block.data(), 1, static_cast<std::size_t>(in.gcount()), stdout);
  }
}

void printUsage(const fs::path& data) {
  const std::vector<std::string> version = linesOf(data / kVersionFile);
  printLine(version.empty() ? kVersion : version.front());
  printLine("Copyright MAMEdev and contributors");
  printLine("");
  printLine("Usage:  mame [machine] [media] [software] [options]");
  printLine("");
  printLine("        mame -showusage    for a list of options");
  printLine("        mame -showconfig   to show current configuration in mame.ini");
  printLine("        mame -listfull     for a list of supported machines");
}

// The options a run accepts, among them those that point it at a MAME
// directory (-rompath ... -plugin), which it logs like any other.
void printOptions() {
  printLine("");
  printLine("Options:");
  for (const char* option :
       {"-homepath            path to base folder for plugin data (read/write)",
        "-rompath             path to ROM sets and hard disk images",
        "-cfg_directory       directory to save configurations",
        "-input_directory     directory to save input device logs",
        "-snapshot_directory  directory to save/load screenshots",
        "-snapname            override of the default snapshot/movie naming; %g == gamename",
        "-plugin              list of plugins to enable",
        "-record              record an input file",
        "-playback            playback an input file",
        "-throttle            throttle emulation to keep system running in sync with real time",
        "-frameskip           set frameskip to fixed value, 0-10",
        "-seconds_to_run      number of emulated seconds to run before automatically exiting",
        "-samplerate          set sound output sample rate",
        "-cheat               enable cheat subsystem",
        "-window              enable window mode; otherwise, full screen mode is assumed",
        "-video               video output method: none, soft, accel, opengl or bgfx",
        "-sound               sound output method: sdl, portaudio, pulse or none",
        "-listroms            list required ROMs for a driver",
        "-verifyroms          report romsets that have problems",
        "-showconfig          display running parameters",
        "-showusage           show this help"}) {
    printLine(option);
  }
}

// MAME's configuration as -showconfig prints it: mameconfig.dat, or the
// search paths of a MAME installed on Linux.
void printConfiguration(const fs::path& data) {
  const std::vector<std::string> configuration = linesOf(data / kConfigurationFile);
  if (!configuration.empty()) {
    for (const std::string& line : configuration) printLine(line);
    return;
  }
  printLine("#");
  printLine("# CORE SEARCH PATH OPTIONS");
  printLine("#");
  printLine("homepath                  .");
  printLine("rompath                   $HOME/mame/roms;/usr/share/games/mame/roms");
  printLine("cfg_directory             $HOME/.mame/cfg");
}

// The description that the listing gives the game, if any.
std::optional<std::string> descriptionOf(const fs::path& data, const std::string& game) {
  for (const std::string& line : linesOf(data / kListingFile)) {
    const std::size_t blank = line.find(' ');
    const std::size_t quote = line.find('"');
    if (blank == std::string::npos || quote == std::string::npos) continue;
    if (lowerCase(line.substr(0, blank)) != game) continue;
    std::string description = line.substr(quote + 1);
    if (!description.empty() && description.back() == '"') description.pop_back();
    return description;
  }
  return std::nullopt;
}

// Made-up but steady information: the same game and switch always give
// the same lines.
void printInformation(const fs::path& data, const std::string& game, const std::string& displaySwitch) {
  printLine("QUORVIST stand-in emulator: " + lowerCase(displaySwitch) + " for " + game);
  printLine("Description: " + descriptionOf(data, game).value_or("(not in the listing)"));
  unsigned seed = 2166136261u;
  for (char c : game + displaySwitch) seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
  for (int i = 1; i <= kInformationLines; ++i) {
    seed = seed * 1103515245u + 12345u;
    char line[96];
    std::snprintf(line, sizeof line, "  rom ( name %s.%02d size %5u crc %08x region maincpu offset %04x )",
                  game.c_str(), i, 1024u << (seed % 4), seed, (i - 1) * 0x1000);
    printLine(line);
  }
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator, std::size_t from) {
  std::string text;
  for (std::size_t i = from; i < parts.size(); ++i)
    text += (i > from ? std::string(separator) : "") + parts[i];
  return text;
}

void logRun(const std::vector<std::string>& arguments, const std::string& game) {
  std::ofstream log(kRunLog, std::ios::app | std::ios::binary);
  log << "run\t" << joined(arguments, "\t", 0) << '\n';
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(game, error)) {
    if (entry.is_regular_file(error)) files.push_back(entry.path().filename().string());
  }
  std::sort(files.begin(), files.end());
  for (const std::string& file : files) log << "file\t" << file << '\n';
}

// Waits for one byte on standard input, at most `seconds` when given;
// a terminal is read byte by byte without echo and restored afterwards.
void waitForKey(std::optional<int> seconds) {
  termios saved{};
  const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
  if (terminal) {
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (poll(&input, 1, seconds ? *seconds * 1000 : -1) > 0) {
    char byte;
    [[maybe_unused]] const ssize_t got = read(STDIN_FILENO, &byte, 1);
  }
  if (terminal) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

std::optional<int> secondsToRun(const std::vector<std::string>& arguments) {
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
    if (isAnyOf(arguments[i], {"-seconds_to_run", "-str"})) return std::atoi(arguments[i + 1].c_str());
  }
  return std::nullopt;
}

// A run of a game that its listing does not hold ends as MAME's does: its
// message on the error stream and status 5. Without a listing every game
// runs.
int runGame(const fs::path& data, const std::vector<std::string>& arguments, const std::string& game) {
  logRun(arguments, game);
  std::error_code error;
  const std::optional<std::string> listed = descriptionOf(data, game);
  const bool hasListing = fs::file_size(data / kListingFile, error) > 0 && !error;
  if (!listed && hasListing) {
    std::fprintf(stderr, "Unknown system '%s'\n", game.c_str());
    return kUnknownSystem;
  }
  if (!fs::exists(data / kDemoMarker, error)) return 0;
  std::vector<std::string> switches = arguments;
  switches.erase(std::find_if(switches.begin(), switches.end(),
                              [&game](const std::string& argument) { return lowerCase(argument) == game; }));
  const std::string description = listed.value_or(game);
  printLine("Stand-in MAME would now run " + game + " (" + description + ") with " +
            (switches.empty() ? "no switches" : joined(switches, " ", 0)));
  printLine("Press any key to leave the game...");
  std::fflush(stdout);
  waitForKey(secondsToRun(arguments));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path data = dataDirectory(argc > 0 ? argv[0] : nullptr);
  const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
  std::optional<std::string> game;
  std::optional<std::string> displaySwitch;
  for (const std::string& argument : arguments) {
    if (isAnyOf(argument, {"-listfull", "-ll"})) {
      printListing(data);
      return 0;
    }
    if (isAnyOf(argument, {"-?", "-h", "-help", "-showusage"})) {
      printUsage(data);
      if (isAnyOf(argument, {"-showusage"})) printOptions();
      return 0;
    }
    if (isDisplaySwitch(argument) && !displaySwitch) displaySwitch = argument;
    if (!argument.starts_with('-') && !game) game = lowerCase(argument);
  }
  if (displaySwitch && !game && isAnyOf(*displaySwitch, {"-showconfig"})) {
    printConfiguration(data);
  } else if (displaySwitch && !game && isAnyOf(*displaySwitch, {"-listxml"})) {
    printMachineList(data);
  } else if (displaySwitch) {
    if (game) logRun(arguments, *game);
    printInformation(data, game.value_or("*"), *displaySwitch);
  } else if (game) {
    return runGame(data, arguments, *game);
  } else {
    printUsage(data);
  }
  return 0;
}
