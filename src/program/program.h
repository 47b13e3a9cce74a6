#pragma once

#include "console/cabinet_settings.h"
#include "console/console.h"
#include "console/random.h"
#include "console/text_files.h"
#include "outside/command_interpreter.h"
#include "program/game_list.h"
#include "program/option_table.h"
#include "program/patch_catalogue.h"
#include "program/program_state.h"
#include "program/rom_path_list.h"

namespace quorvist {

/// Everything one run of the program works on, passed to every step: the
/// console and interpreter it works through, its files and random
/// generator, the program state and the tables. Nothing of it is global.
struct Program {
  explicit Program(Console& c) : console(c), screen(c.screen()), interpreter(c) {}

  Console& console;
  Screen& screen;
  TextFiles files;
  Random random;
  CommandInterpreter interpreter;

  ProgramState state;
  OptionTable options;
  RomPathList romPaths;
  GameList games;
  PatchCatalogue patches;
  PatchChoices patchChoices;
  CabinetSettings cabinet;

  int exitStatus = 0;

  ExitStatus runCommand(const Command& command) { return interpreter.run(command); }
};

}  // namespace quorvist
