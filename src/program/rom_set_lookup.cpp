#include "program/rom_set_lookup.h"

#include <optional>
#include <string>

#include "console/text_ops.h"
#include "mame/mame_bridge.h"
#include "program/game_line.h"
#include "program/program.h"
#include "program/screen_regions.h"

namespace quorvist {

namespace {

// The status row has 8 columns for the name; a longer one shows as DOS
// showed a long file name: its first 7 characters and a tilde.
constexpr std::size_t kShownNameWidth = 8;

std::string shownName(const std::string& name) {
  return name.size() <= kShownNameWidth ? name : name.substr(0, kShownNameWidth - 1) + "~";
}

// The whole description must match: one that merely begins with the
// wanted text is another game.
bool carriesDescription(const std::string& line, const std::string& wanted) {
  const std::optional<std::string_view> description = descriptionOf(line);
  return description && description->size() == wanted.size() && upper(*description) == wanted;
}

// The short name of the first line carrying the description; the first
// one wins a tie. Lines without a plain short name are passed over.
std::optional<std::string> findShortName(TextFiles& files, const std::string& description) {
  const std::string wanted = upper(description);
  while (!files.atEnd(1)) {
    const std::string line = files.readLine(1);
    if (!carriesDescription(line, wanted)) continue;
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
  if (auto name = findShortName(files, program.games.description(state.selectedGame)))
    state.romSetName = *name;
  files.close(1);

  if (state.showRomSetName == 1) {
    program.screen.setColour(5, 0);
    program.screen.printAt(kStatusRow, kRomSetNameColumn, shownName(state.romSetName));
    program.screen.setColour(15, 0);
    state.showRomSetName = 0;
    // Today's MAME has longer names than the status row shows: row 24
    // shows it whole until the next key.
    if (mameNeedsBridge(state.mameVersion) && state.romSetName.size() > kShownNameWidth) {
      program.bottomRow.set(BottomRowSlot::hint, "Short name: " + state.romSetName);
      program.bottomRow.draw(program.screen);
    }
  }
}

}  // namespace quorvist
