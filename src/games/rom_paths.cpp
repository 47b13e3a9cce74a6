#include "games/rom_paths.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/fatal_error.h"
#include "console/text_ops.h"
#include "outside/dos_file_pattern.h"
#include "program/program.h"
#include "program/start_up_listing.h"

namespace quorvist {

namespace {

constexpr int kPathIndent = 18;
constexpr const char* kRootDrive = "C:";
constexpr const char* kDefaultRomPaths[] = {".", "ROMS"};

/// True when the current directory holds mame.cfg, as a bare listing of
/// the name shows it. Leaves channel 1 open on output.txt when it is empty.
bool configurationPresent(Program& program) {
  program.runCommand(
      Command{.program = "dir", .arguments = {"mame.cfg", "/-p", "/b"}, .input = {}, .output = "output.txt"});
  program.files.openForReading(1, "output.txt");
  if (program.files.atEnd(1)) return false;
  program.files.close(1);
  return true;
}

/// The value of the first line of mame.cfg whose first seven characters,
/// upper-cased, are ROMPATH, upper-cased, read through channel 1; nothing
/// when there is none. The key and the three characters behind it (" = ")
/// are skipped unseen: the value starts at the 11th character.
std::optional<std::string> romPathValue(TextFiles& files) {
  files.openForReading(1, "mame.cfg");
  while (!files.atEnd(1)) {
    std::string line = upper(files.readLine(1));
    if (leftPart(line, 7) == "ROMPATH") return middlePart(line, 11);
  }
  return std::nullopt;
}

/// The pieces between the ";" of the value, at most ten.
std::vector<std::string> romPathPieces(const std::string& value) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = value.find(';', start);
    if (pieces.size() == static_cast<std::size_t>(RomPathList::kMaxPaths)) return pieces;
    pieces.push_back(value.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return pieces;
    start = end + 1;
  }
}

/// The DOS form of a ROM path as mame.cfg gives it: a native absolute path
/// ("/HOME/ME/ROMS") and a path that begins with the home directory ("~"
/// or "$HOME", then the end or a separator) are rooted by a drive, which
/// stands for the root, so no listing takes them for a switch; every other
/// path is kept as written.
std::string dosRomPath(const std::string& piece, const char* home) {
  if (piece.starts_with('/')) return kRootDrive + piece;
  const std::string homeText = home == nullptr ? "" : home;
  if (!homeText.starts_with('/')) return piece;
  for (const std::string_view key : {std::string_view("~"), std::string_view("$HOME")}) {
    if (!piece.starts_with(key)) continue;
    const std::string rest = piece.substr(key.size());
    if (rest.empty() || rest.front() == '/' || rest.front() == '\\')
      return (kRootDrive + homeText).append(rest);
  }
  return piece;
}

/// Stores and prints the pieces of the value.
void takePaths(Program& program, const std::string& value) {
  RomPathList& list = program.romPaths;
  for (const std::string& piece : romPathPieces(value)) {
    list.paths[++list.romPathCount] = dosRomPath(piece, std::getenv("HOME"));
    program.screen.print(blanks(kPathIndent) + piece);
  }
}

void takeDefaults(Program& program) {
  RomPathList& list = program.romPaths;
  list.romPathCount = 0;
  for (const char* path : kDefaultRomPaths) list.paths[++list.romPathCount] = std::string(path);
  program.console.beep();
  program.screen.print(blanks(kLabelIndent) + "MAME.CFG not found.  Loading Defaults!");
}

}  // namespace

void loadRomPaths(Program& program) {
  program.files.close(1);
  if (!configurationPresent(program)) {
    takeDefaults(program);
    return;
  }
  program.screen.print(kCheckMark);
  program.screen.print(blanks(kLabelIndent) + "ROMPATHS?  ");
  if (const auto value = romPathValue(program.files)) takePaths(program, *value);
}

std::vector<std::string> romPathsHint() {
  if (findNamedEntry("mame.cfg").entries.empty())
    return {std::begin(kDefaultRomPaths), std::end(kDefaultRomPaths)};
  // Channels of its own: the program's files stay as they are.
  TextFiles ownFiles;
  std::vector<std::string> paths;
  try {
    if (const auto value = romPathValue(ownFiles)) {
      for (const std::string& piece : romPathPieces(*value))
        paths.push_back(dosRomPath(piece, std::getenv("HOME")));
    }
  } catch (const FatalError&) {
    // A mame.cfg that cannot be read: the start's own reading says so.
  }
  return paths;
}

}  // namespace quorvist
