#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/program_harness.h"
#include "support/scratch_directory.h"

namespace quorvist::testing {

/// What a scenario's MAME directory holds; every part can be left out.
struct MameDirectory {
  std::vector<std::string> listing = {"Name:     Description:", "pacman    \"Pac-Man (Midway)\"",
                                      "galaga    \"Galaga (Namco rev. B)\"",
                                      "dkong     \"Donkey Kong (US set 1)\""};
  bool standinMame = true;
  std::optional<std::vector<std::string>> optionFile =
      std::vector<std::string>{"-window", "-sr/4410", "opt=--", "val=500/", "sfps=0", "ENDOFLINE"};
  std::optional<std::vector<std::string>> patchFile =
      std::vector<std::string>{"pacman,pacpat1.zip", "ENDOFLINE"};
  std::optional<std::vector<std::string>> mameCfg = std::vector<std::string>{"[directory]", "rompath = roms"};
  std::vector<std::string> romSets = {"roms/pacman.zip", "roms/galaga.zip", "roms/dkong/", "roms/sf2.zip"};

  /// Lays the directory out in the current directory.
  void create() const {
    if (standinMame) installStandinMame(listing);
    if (optionFile) writeLines("quorvist.opt", *optionFile);
    if (patchFile) writeLines("quorvist.pat", *patchFile);
    if (mameCfg) writeLines("mame.cfg", *mameCfg);
    for (const auto& set : romSets) {
      if (set.back() == '/') {
        std::filesystem::create_directories(set);
      } else {
        writeFile(set, "PK");
      }
    }
  }
};

/// A row of the screen as the program shows a line of text on it.
inline std::string screenRow(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

}  // namespace quorvist::testing
