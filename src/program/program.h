#pragma once

#include <future>
#include <memory>
#include <string>
#include <utility>

#include "console/cabinet_settings.h"
#include "console/console.h"
#include "console/random.h"
#include "console/text_files.h"
#include "mame/favourites.h"
#include "mame/front_end_settings.h"
#include "mame/machine_facts.h"
#include "mame/machine_facts_reading.h"
#include "mame/mame_program.h"
#include "mame/mame_runner.h"
#include "mame/play_log.h"
#include "outside/command_interpreter.h"
#include "outside/directory_reading.h"
#include "program/bottom_row.h"
#include "program/catalogue_view.h"
#include "program/game_list.h"
#include "program/machine_scope.h"
#include "program/option_table.h"
#include "program/patch_catalogue.h"
#include "program/program_state.h"
#include "program/rom_path_list.h"

namespace quorvist {

/// Everything one run of the program works on, passed to every step: the
/// console and interpreter it works through (MAME plugged into it, found
/// beyond PATH in `mameFallbackDirectories`), its files and random
/// generator, the program state and the tables. Nothing of it is global.
struct Program {
  explicit Program(Console& c, std::string mameFallbackDirectories = std::string(kDebiansMameDirectories))
      : console(c),
        screen(c.screen()),
        interpreter(c),
        mame(interpreter.starter(), std::move(mameFallbackDirectories)) {
    interpreter.addRunner(mame);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Console& console;
  Screen& screen;
  TextFiles files;
  Random random;
  CommandInterpreter interpreter;
  MameRunner mame;

  ProgramState state;
  OptionTable options;
  RomPathList romPaths;
  GameList games;
  PatchCatalogue patches;
  /// The ROM directories as read beside the start's listing, for the
  /// inventory to take where they are still current.
  EarlyReadings earlyRomReadings;
  PatchChoices patchChoices;
  BottomRow bottomRow;
  /// MAME's machine facts, null while none are known. Set by the facts'
  /// reading; the game panel applies a new table at its next drawing.
  std::shared_ptr<const MachineFactsTable> machineFacts;
  /// The cached facts being loaded beside the start's other work.
  std::future<std::shared_ptr<const MachineFactsTable>> cachedFactsLoad;
  /// The whole list and the scope it is shown under, once facts apply.
  /// The whole list starts empty: it only ever takes `games` over, so a
  /// start does not build (and its end free) a second full table.
  ScopedList scoped{.whole = GameList{.entries = {}, .gameCount = 0},
                    .machines = {},
                    .choice = {},
                    .unfolded = {},
                    .rows = {}};

  // Today's MAME only: what the game panel shows of the list, and the
  // front end's own files in the MAME directory behind it.
  CatalogueView catalogue{games, &scoped};
  Favourites favourites;
  PlayHistory playHistory;
  FrontEndSettings frontEndSettings;
  /// The facts being read in the background while the game panel is up.
  MachineFactsReading factsReading;
  /// True once this run has looked for the facts (cached, or read).
  bool factsSought = false;
  CabinetSettings cabinet;

  int exitStatus = 0;

  ExitStatus runCommand(const Command& command) { return interpreter.run(command); }
};

}  // namespace quorvist
