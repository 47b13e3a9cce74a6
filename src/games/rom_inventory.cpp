#include "games/rom_inventory.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "console/number_text.h"
#include "console/text_ops.h"
#include "mame/mame_bridge.h"
#include "outside/dos_file_pattern.h"
#include "program/program.h"

namespace quorvist {

namespace {

// The archives of a ROM path, as a DOS pattern.
std::string archivesOf(const std::string& path, std::string_view extension) {
  return path + "\\*" + std::string(extension);
}

// The two listings of a ROM directory, from one reading of it: in between
// only compre<k>.txt is written, which neither listing can name.
void listRomDirectory(Program& program, const std::string& path, const std::string& k) {
  const CommandInterpreter::ReadingEachDirectoryOnce oneReading(program.interpreter,
                                                                &program.earlyRomReadings);
  program.runCommand(
      Command{.program = "dir",
              .arguments = {"/b", "/o:n", "/-p", archivesOf(path, ".zip"), archivesOf(path, ".7z")},
              .input = {},
              .output = "compre" + k + ".txt"});
  // The ROM path is a name, never a pattern; in "<path>\\*.zip" only the
  // last part, the program's own, is one.
  program.runCommand(Command{.program = "dir",
                             .arguments = {"/b", "/a:d", "/o:n", "/-p", path},
                             .input = {},
                             .output = "uncomp" + k + ".txt",
                             .literals = {4}});
}

void joinRomDirectoryListings(Program& program, const std::string& k) {
  program.runCommand(
      Command{.program = "copy",
              .arguments = {"compre" + k + ".txt", "+", "uncomp" + k + ".txt", "=", "have" + k + ".txt"},
              .input = {},
              .output = "output.txt"});
}

void joinListings(Program& program) {
  program.files.close(1);
  program.files.openForWriting(1, "havelst.txt");
  program.files.writeLine(1, "");
  program.files.close(1);
  for (int i = 1; i <= program.romPaths.romPathCount; ++i) {
    program.runCommand(
        Command{.program = "copy",
                .arguments = {"havelst.txt", "+", "have" + trimmedNumberText(i) + ".txt", "/Y"},
                .input = {},
                .output = "output.txt"});
  }
}

}  // namespace

std::string_view romSetNameOf(std::string_view listed) {
  for (const std::string_view extension : {std::string_view(".ZIP"), std::string_view(".7Z")}) {
    if (listed.size() > extension.size() && listed.ends_with(extension)) {
      return listed.substr(0, listed.size() - extension.size());
    }
  }
  return listed;
}

long countDatabaseLines(TextFiles& files) {
  long databaseLineCount = 0;
  files.close(1);
  files.openForReading(1, "dirlist2.txt");
  while (!files.atEnd(1)) {
    files.readLine(1);
    ++databaseLineCount;
  }
  files.close(1);
  return databaseLineCount;
}

std::vector<std::string> buildRomSetInventory(Program& program) {
  const RomPathList& romPaths = program.romPaths;
  for (int i = 1; i <= romPaths.romPathCount; ++i) {
    const std::string k = trimmedNumberText(i);
    listRomDirectory(program, romPaths.paths[static_cast<std::size_t>(i)], k);
    joinRomDirectoryListings(program, k);
  }
  program.earlyRomReadings.clear();
  joinListings(program);
  program.runCommand(
      Command{.program = "sort", .arguments = {}, .input = "havelst.txt", .output = "havelst1.txt"});
  return writeRomSetInventory(program.files, mameNeedsBridge(program.state.mameVersion));
}

std::vector<std::filesystem::path> romDirectoriesOf(const std::vector<std::string>& romPaths) {
  std::vector<std::filesystem::path> directories;
  directories.reserve(romPaths.size());
  for (const std::string& path : romPaths) directories.push_back(patternDirectory(archivesOf(path, ".zip")));
  return directories;
}

std::vector<std::string> writeRomSetInventory(TextFiles& files, bool caseMatters) {
  // Equal names stand next to each other after the sort, so comparing with
  // the name written last drops every repeat; the empty lines sort first
  // and equal the starting text. Each name is upper-cased into one buffer
  // and cut to its set's name there.
  std::vector<std::string> misnamed;
  std::string previous;
  std::string listedUpper;
  files.openForReading(1, "havelst1.txt");
  files.openForWriting(2, "havelist.txt");
  while (const std::optional<std::string_view> line = files.nextLineView(1)) {
    const std::string_view listed = *line;
    if (caseMatters &&
        std::any_of(listed.begin(), listed.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
      misnamed.emplace_back(listed);
      continue;
    }
    listedUpper.assign(listed);
    for (char& c : listedUpper) c = upperChar(c);
    const std::string_view name = romSetNameOf(listedUpper);
    if (name != previous) {
      files.writeLine(2, name);
      previous.assign(name);
    }
  }
  return misnamed;
}

}  // namespace quorvist
