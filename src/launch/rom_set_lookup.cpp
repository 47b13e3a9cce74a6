#include "launch/rom_set_lookup.h"

#include <optional>
#include <string>

#include "console/text_ops.h"
#include "flow/program.h"
#include "games/game_line.h"

namespace quorvist {

namespace {

// A game line carries the description from character 12 and one closing
// delimiter after it, so its length tells a description from a longer one
// that begins with it.
bool carriesDescription(const std::string& line, const std::string& wanted, long length) {
  return line.size() == wanted.size() + 12 && upper(middlePart(line, 12, length)) == wanted;
}

// The short name of the first line carrying the description; the first
// one wins a tie. Lines without a plain short name are passed over.
std::optional<std::string> findShortName(TextFiles& files, const std::string& description) {
  const std::string wanted = upper(description);
  const auto length = static_cast<long>(description.size());
  while (!files.atEnd(1)) {
    const std::string line = files.readLine(1);
    if (!carriesDescription(line, wanted, length)) continue;
    if (auto name = shortNameOf(line)) return name;
  }
  return std::nullopt;
}

}  // namespace

void lookUpRomSetName(Program& program) {
  TextFiles& files = program.files;
  ProgramState& state = program.state;
  files.close(1);
  files.openForReading(1, "dirlist2.txt");
  if (auto name = findShortName(files, program.games.entry(state.selectedGame))) state.romSetName = *name;
  files.close(1);

  if (state.showRomSetName == 1) {
    program.screen.setColour(5, 0);
    program.screen.printAt(4, 70, state.romSetName);
    program.screen.setColour(15, 0);
    state.showRomSetName = 0;
  }
}

}  // namespace quorvist
