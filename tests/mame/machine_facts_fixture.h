#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mame/machine_facts.h"
#include "mame/machine_facts_reader.h"
#include "support/scratch_directory.h"

namespace quorvist::testing {

/// The small -listxml of tests/fixtures/machine_facts.xml: a clone whose
/// parent is absent, a BIOS, a device with ROMs, a mechanical machine, one
/// that needs a CHD, odd and missing attributes, entities and CDATA, and
/// two machines the reader must skip.
inline std::string fixtureDocument() {
  return readFile(std::string(QUORVIST_SOURCE_DIR) + "/tests/fixtures/machine_facts.xml");
}

/// What the fixture says of its machines, in its order.
inline std::vector<MachineEntry> fixtureMachines() {
  using enum DriverStatus;
  const SaveState supported = SaveState::supported;
  const SaveState unsupported = SaveState::unsupported;
  const SaveState noState = SaveState::unknown;
  // clang-format off
  return {
      {"pacman", "Pac-Man (Midway)", "puckman", "puckman", "1980", "Namco (Midway license)", "pacman/pacman.cpp",
       false, false, false, true, false, true, good, good, supported, 2, 2, 90, 1, {{"joy", "4", 0}}},
      {"neogeo", "Neo-Geo MV-6F", "", "", "1990", "SNK", "neogeo/neogeo.cpp",
       true, false, false, true, false, true, good, good, supported, 2, 4, 0, 1, {{"joy", "8", 4}}},
      {"namco51", "Namco 51xx", "", "", "", "", "namco/namco51.cpp",
       false, true, false, false, false, true, unknown, unknown, noState, 0, 0, std::nullopt, 0, {}},
      {"fruitnut", "Fruit & Nuts <Deluxe> \"Club\"", "", "sc4_bios", "199?", "Bell-Fruit & Co.", "bfm/bfm_sc4.cpp",
       false, false, true, true, false, true, preliminary, preliminary, unsupported, 0, 6, std::nullopt, 0,
       {{"only_buttons", "", 12}}},
      {"kinst", "Killer Instinct (v1.5d) <CD> & more", "", "", "1994", "Rare / Nintendo", "rare/kinst.cpp",
       false, false, false, true, true, false, imperfect, imperfect, unsupported, 2, 2, 270, 2,
       {{"joy", "8", 6}, {"stick", "3 (half4)", 6}}},
      {"oddity", "Caf\u00e9 \u263a Ma\u00f1ana", "", "", "", "", "",
       false, false, false, true, false, false, unknown, unknown, noState, 0, 0, 0, 1, {{"paddle", "strange2", 0}}},
      {"nodisk", "A device with nothing to load", "", "", "", "", "misc/nodisk.cpp",
       false, true, false, true, false, false, unknown, unknown, noState, 255, 255, 0, 1, {{"keypad", "", 65535}}},
  };
  // clang-format on
}

/// Machine elements in the fixture, the two skipped ones among them.
inline constexpr std::size_t kFixtureMachineElements = 9;

/// Every machine of the table as values, in the table's order.
inline std::vector<MachineEntry> entriesOf(const MachineFactsTable& table) {
  std::vector<MachineEntry> entries;
  for (std::size_t i = 0; i < table.size(); ++i) entries.push_back(table.machine(i).entry());
  return entries;
}

/// The table of a document read in pieces of `piece` bytes.
inline std::optional<MachineFactsTable> readInPieces(std::string_view document, std::size_t piece,
                                                     std::size_t fragmentSize = kMachineFactsFragment) {
  MachineFactsReader reader(fragmentSize);
  for (std::size_t at = 0; at < document.size(); at += piece) reader.feed(document.substr(at, piece));
  return reader.finish();
}

}  // namespace quorvist::testing
