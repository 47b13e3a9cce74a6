#include "program/cabinet_rules.h"

#include "console/number_text.h"

namespace quorvist {

bool offCabinet(const Program& program) { return !program.cabinet.on; }

void noteKeyPoll(Program& program) {
  ProgramState& state = program.state;
  if (state.lastKeySeconds == 0 || !state.lastKey.empty())
    state.lastKeySeconds = clockSeconds(program.console.now());
}

bool attractRunDue(const Program& program) {
  const CabinetSettings& cabinet = program.cabinet;
  // A ticked display option would make the run a paged display that waits
  // for a key, never a game: then no attract run is due.
  if (!cabinet.on || cabinet.attractIdleMinutes == 0 || program.catalogue.count() == 0 ||
      program.options.firstTickedDisplayOption() != 0)
    return false;
  return clockSeconds(program.console.now()) - program.state.lastKeySeconds >=
         cabinet.attractIdleMinutes * 60.0;
}

std::string attractCommandLine(const Program& program, const std::string& commandLine) {
  if (!program.state.attractRun) return commandLine;
  return commandLine + " -seconds_to_run " + numberText(program.cabinet.attractRunMinutes * 60);
}

bool endAttractRun(Program& program) {
  ProgramState& state = program.state;
  if (!state.attractRun) return false;
  state.attractRun = false;
  state.lastKeySeconds = clockSeconds(program.console.now());
  return true;
}

}  // namespace quorvist
