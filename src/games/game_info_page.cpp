/*
 * Builds the selected game's info page as lines of text and shows it in the main window.
 * infoPageLines gathers the facts, the play record, the game's relatives in the whole list, the
 * files found on disk and the history text. showGameInfo calls it once on entry and then only
 * pages through the result, so a file that appears meanwhile is not shown until the page is opened
 * again. It holds control in its own key loop until a key for going back returns the step that
 * draws the panel.
 */
#include "games/game_info_page.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "console/cp437.h"
#include "console/dos_path.h"
#include "console/keys.h"
#include "console/text_ops.h"
#include "games/game_scope.h"
#include "mame/machine_history.h"
#include "program/list_view.h"
#include "program/machine_info.h"
#include "program/panel_drawing.h"
#include "program/program.h"
#include "program/screen_regions.h"

namespace quorvist {

namespace {

constexpr int kTextColumn = kListColumn + 1;
// The window's last row tells the page's keys; the rows above hold text.
constexpr int kTextRows = kPageSize - 1;

// The error code overloads make a path that is missing or can't be read count as absent instead of
// throwing.
bool exists(const std::filesystem::path& path, bool directory) {
  std::error_code error;
  return directory ? std::filesystem::is_directory(path, error)
                   : std::filesystem::is_regular_file(path, error);
}

// Where the ROM paths hold the set, as "ROMS\pacman.zip (zip)".
std::vector<std::string> romSetPlaces(const Program& program, const std::string& name) {
  struct Form {
    const char* suffix;
    const char* kind;
    bool directory;
  };
  std::vector<std::string> places;
  // ROM paths are numbered from 1, so the count itself is the last index.
  for (int i = 1; i <= program.romPaths.romPathCount; ++i) {
    const std::string& path = program.romPaths.paths[static_cast<std::size_t>(i)];
    // An empty path would turn into "\pacman.zip" and search the root of the drive.
    if (path.empty()) continue;
    // The empty suffix tests for a directory named after the set. A set present in several forms
    // or paths is listed once for each.
    for (const Form form :
         {Form{".zip", "zip", false}, Form{".7z", "7z", false}, Form{"", "directory", true}}) {
      const std::string dosPath = (path + "\\").append(name).append(form.suffix);
      // Only the check uses the native path; the page shows the DOS form.
      if (exists(nativePath(dosPath), form.directory))
        places.push_back((dosPath + " (").append(form.kind).append(")"));
    }
  }
  return places;
}

// The game's own files among those the panel's keys and MAME keep.
std::vector<std::string> ownFiles(const std::string& name) {
  std::vector<std::string> found;
  for (const auto& [folder, suffix] :
       {std::pair{"cfg", ".cfg"}, std::pair{"hi", ".hi"}, std::pair{"hiscore", ".hi"},
        std::pair{"snap", ".png"}, std::pair{"inp", ".inp"}}) {
    const std::string dosPath = std::string(folder) + "\\" + name + suffix;
    if (exists(nativePath(dosPath), false)) found.push_back(dosPath);
  }
  return found;
}

void addWrapped(std::vector<std::string>& lines, const std::string& text) {
  for (std::string& line : wrappedLines(text, kInfoPageWidth)) lines.push_back(std::move(line));
}

std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text.empty() ? "none" : text;
}

// Takes a number of the whole list, not of the scoped one the panel shows, so that relatives
// hidden by the scope can be named too.
std::string describedEntry(const Program& program, int whole) {
  const GameEntry& entry = program.scoped.whole.entry(whole);
  return entry.shortName + " (" + entry.description + ")";
}

}  // namespace

std::vector<std::string> infoPageLines(const Program& program) {
  const std::optional<MachineFacts> facts = selectedFacts(program);
  if (!facts) return {};
  std::vector<std::string> lines;
  for (const std::string& line : factLines(*facts)) addWrapped(lines, line);
  // These lines are added without wrapping, so playLines has to keep them within kInfoPageWidth.
  for (const std::string& line : playLines(program.playHistory.summaryOf(facts->name())))
    lines.push_back(line);

  const ScopedList& scoped = program.scoped;
  // selectedGame counts in the scoped list, while the parent and clone look-ups count in the whole
  // one.
  const int whole = scoped.wholeEntry(program.state.selectedGame);
  if (!facts->cloneOf().empty()) {
    // Entry 0 means the parent's set is not present; its short name from the facts is then shown
    // instead.
    const int parent = scoped.machines.parentEntry(whole);
    addWrapped(lines, "Parent: " + (parent != 0 ? describedEntry(program, parent)
                                                : std::string(facts->cloneOf()) + " (set absent)"));
  }
  const std::vector<int> clones = scoped.machines.cloneEntries(whole);
  addWrapped(lines, "Clones present: " + std::to_string(clones.size()));
  for (const int clone : clones) addWrapped(lines, "  " + describedEntry(program, clone));

  const std::string name(facts->name());
  addWrapped(lines, "ROM set: " + joined(romSetPlaces(program, name)));
  addWrapped(lines, "Files: " + joined(ownFiles(name)));
  addWrapped(lines, "Entries: " + std::to_string(program.games.gameCount) + " shown of " +
                        std::to_string(scoped.whole.gameCount) + " present sets");

  // The heading is added only once a text is found, so a game without history ends its page at the
  // entry counts.
  if (const auto file = historyFileIn(".")) {
    if (const auto history = historyText(*file, name)) {
      lines.emplace_back();
      lines.emplace_back("History:");
      // Converted before wrapping, so that a character is one byte when the columns are counted.
      addWrapped(lines, utf8ToCp437(*history));
    }
  }
  return lines;
}

Step showGameInfo(Program& program) {
  const std::vector<std::string> lines = infoPageLines(program);
  const int count = static_cast<int>(lines.size());
  // The last top line still fills the window: with 50 lines and 20 text rows it would be 31,
  // showing 31 to 50. A shorter text gives 1, which turns paging off.
  const int lastTop = std::max(count - kTextRows + 1, 1);
  Screen& screen = program.screen;
  int top = 1;
  // No top line is 0, so the first pass always draws.
  int drawnTop = 0;
  for (;;) {
    // The loop also turns while no key is waiting; drawing only on a change keeps those passes off
    // the window.
    if (top != drawnTop) {
      for (int row = 0; row < kPageSize; ++row) {
        screen.printAt(kWindowTopRow + row, kListColumn, blanks(kSelectionCloseColumn - kListColumn + 1));
      }
      screen.setColour(15, 0);
      for (int row = 0; row < kTextRows && top + row <= count; ++row) {
        screen.printAt(kWindowTopRow + row, kTextColumn, lines[static_cast<std::size_t>(top - 1 + row)]);
      }
      screen.setColour(14, 0);
      // The fixed text takes 43 of the 53 columns, leaving ten for the position and the count.
      screen.printAt(kWindowBottomRow, kTextColumn,
                     leftPart("Up/Down/PgUp/PgDn: page   ESC/ENTER: back  " + std::to_string(top) + "/" +
                                  std::to_string(count),
                              kInfoPageWidth));
      screen.setColour(15, 0);
      drawnTop = top;
    }
    const std::string& key = pollPanelKey(program);
    if (key.empty()) continue;
    // The panel step takes the selection back from savedSelection, which the panel stored before
    // coming here.
    if (key == std::string(1, keys::kEsc) || key == std::string(1, keys::kEnter) ||
        key == keys::extended(keys::kBack))
      return Step::drawGamePanel;
    if (!keys::isExtended(key)) continue;
    const int code = keys::scanCode(key);
    // The page keys are worked out here because a page of text is one row shorter than the window.
    const int moved = code == keys::kPgDn   ? top + kTextRows
                      : code == keys::kPgUp ? top - kTextRows
                                            : movedEntry(top, code, lastTop);
    // A move past either end stops there, and if the top line is then unchanged nothing is
    // redrawn.
    top = std::clamp(moved, 1, lastTop);
  }
}

}  // namespace quorvist
