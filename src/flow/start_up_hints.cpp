/*
 * Finds mistakes in mame.cfg, the ROM paths, the patch catalogue and the names of ROM sets, and
 * words each as a one-line hint. buildGameList collects the hints once the inventory is known and
 * passes them on to be shown. The order of collection matters, because the bottom row has room for
 * the first hint and a count. Misnamed sets are also written to notfound.txt, with the same
 * wording.
 */
#include "flow/start_up_hints.h"

#include <fstream>
#include <string_view>
#include <system_error>

#include "console/dos_path.h"
#include "console/number_text.h"
#include "console/text_ops.h"
#include "mame/mame_bridge.h"
#include "mame/own_file.h"
#include "program/program.h"

namespace fs = std::filesystem;

namespace quorvist {

namespace {

constexpr std::string_view kRomPathKey = "ROMPATH";
constexpr std::string_view kAfterKey = " = ";
constexpr std::size_t kLongestQuoted = 30;

// Keeps a hint short: 30 characters are shown whole, while 31 are cut to the first 30 and followed
// by three dots.
std::string inQuotes(std::string_view text) {
  return "\"" + std::string(text.substr(0, kLongestQuoted)) + (text.size() > kLongestQuoted ? "...\"" : "\"");
}

// The result is a view into the caller's text, so it must not outlive that text.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// The ROM path line as the reader takes it: the first whose first seven
// characters are ROMPATH in any letter case, the value from the 11th on.
void addConfigurationHints(std::vector<std::string>& hints) {
  // Without a mame.cfg the file does not open, and there is nothing to hint at.
  std::ifstream file("mame.cfg");
  if (!file) return;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string upperLine = upper(line);
    if (leftPart(upperLine, 7) == kRomPathKey) {
      // Characters 8 to 10 must be exactly " = ". With "rompath=roms" they are "=ro", so the line
      // is reported, since a value taken from the 11th character would lose its start.
      if (middlePart(upperLine, 8, 3) != kAfterKey) {
        hints.push_back("mame.cfg " + inQuotes(line) + " not read as meant: write rompath = PATH;PATH");
      }
      // The reader takes the first such line, so later ones have no effect and are not examined.
      return;
    }
    // Lines that begin with the key returned above, so a match here has blanks or tabs before it.
    // The search goes on, as a proper line may still follow.
    if (upper(trimmed(line)).starts_with(kRomPathKey)) {
      hints.push_back("mame.cfg " + inQuotes(line) + " not taken: rompath must begin the line");
    }
  }
}

void addRomPathHints(const Program& program, std::vector<std::string>& hints) {
  const RomPathList& list = program.romPaths;
  // The paths are counted from 1, so slot 0 is not looked at.
  for (int i = 1; i <= list.romPathCount; ++i) {
    const std::string& path = list.paths[static_cast<std::size_t>(i)];
    if (path.empty()) continue;
    if (trimmed(path) != path || path.find('"') != std::string::npos) {
      hints.push_back("ROM path " + inQuotes(path) + ": blanks or quotes around it; write PATH;PATH");
      // One hint per path is enough; a path with stray blanks or quotes is not also looked up on
      // disk.
      continue;
    }
    std::error_code error;
    const fs::path native = nativePath(path);
    // An error while looking counts as no directory instead of throwing. The native form is
    // quoted, so the user sees the path that was tried.
    if (!fs::is_directory(native, error))
      hints.push_back("ROM path " + inQuotes(native.string()) + " does not exist");
  }
}

void addPatchHints(const Program& program, std::vector<std::string>& hints) {
  const PatchCatalogue& catalogue = program.patches;
  // Row 0 belongs to no game, so an archive in it was listed before the first game. In the rows
  // from 1 on, cell 0 is the game and cell 1 its first archive.
  if (!catalogue.cells[0][1].empty()) {
    hints.push_back("quorvist.pat " + inQuotes(catalogue.cells[0][1]) +
                    " follows no game: write game,archive.zip");
  }
  for (int row = 1; row <= catalogue.patchGameCount; ++row) {
    const auto& cells = catalogue.cells[static_cast<std::size_t>(row)];
    if (cells[1].empty()) {
      hints.push_back("quorvist.pat " + inQuotes(cells[0]) + " names no archive: write game,archive.zip");
    }
  }
}

std::string misnamedHint(const std::string& listed) {
  return "ROM set " + inQuotes(listed) + ": MAME opens only " + inQuotes(lower(listed)) + ", rename it";
}

}  // namespace

std::vector<std::string> startUpHints(const Program& program, const std::vector<std::string>& misnamed) {
  std::vector<std::string> hints;
  addConfigurationHints(hints);
  addRomPathHints(program, hints);
  addPatchHints(program, hints);
  for (const std::string& listed : misnamed) hints.push_back(misnamedHint(listed));
  return hints;
}

void showStartUpHints(Program& program, const std::vector<std::string>& hints) {
  if (!mameNeedsBridge(program.state.mameVersion) || hints.empty()) {
    // Freeing the slot removes a hint set earlier; the row is not redrawn here.
    program.bottomRow.clear(BottomRowSlot::hint);
    return;
  }
  // Three hints give the prefix "1/3 ", a single one gives none.
  const std::string count =
      hints.size() > 1 ? "1/" + trimmedNumberText(static_cast<long>(hints.size())) + " " : "";
  program.bottomRow.set(BottomRowSlot::hint, count + hints.front());
  program.bottomRow.draw(program.screen);
}

void noteMisnamedSets(const std::vector<std::string>& misnamed) {
  for (const std::string& listed : misnamed) appendOwnFileLine("notfound.txt", misnamedHint(listed) + "\r");
}

}  // namespace quorvist
