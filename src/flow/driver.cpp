#include "flow/driver.h"

#include <array>
#include <exception>

#include "console/console.h"
#include "console/interrupted.h"
#include "flow/shutdown.h"
#include "flow/start_sequence.h"
#include "flow/start_up_route.h"
#include "games/game_info_page.h"
#include "games/game_panel.h"
#include "launch/game_file_actions.h"
#include "launch/launch_game.h"
#include "options/option_panel.h"
#include "program/program.h"

namespace quorvist {

namespace {

struct StepEntry {
  Step step;
  StepFunction run;
};

Step endProgram(Program&) { return Step::end; }

// In the order of the enum, so that a step's entry is found by its number.
// A missing entry is left as {Step::end, nullptr}, which the check below
// finds out of order.
constexpr std::array<StepEntry, kStepCount> kSteps{{
    {Step::end, endProgram},
    {Step::startSequence, startSequence},
    {Step::enterMainScreen, enterMainScreen},
    {Step::enterOptionPanel, enterOptionPanel},
    {Step::optionPanel, runOptionPanel},
    {Step::buildGameList, buildGameList},
    {Step::enterGamePanel, enterGamePanel},
    {Step::drawGamePanel, drawGamePanel},
    {Step::drawGameList, drawGameList},
    {Step::launchGame, launchGame},
    {Step::afterGame, afterGameStep},
    {Step::returnToStart, returnToStart},
    {Step::resetGameConfig, resetGameConfig},
    {Step::resetGameHighScores, resetGameHighScores},
    {Step::viewSnapshot, viewSnapshot},
    {Step::showGameInfo, showGameInfo},
    {Step::exitProgram, exitProgram},
    {Step::shutdown, shutdown},
}};

// An entry left out is value-initialised to Step::end, so the numbers tell
// it; comparing the function pointers is no constant expression where
// the sanitizers keep null checks.
constexpr bool everyStepHasItsEntry() {
  for (std::size_t i = 0; i < kSteps.size(); ++i) {
    if (static_cast<std::size_t>(kSteps[i].step) != i) return false;
  }
  return true;
}
static_assert(everyStepHasItsEntry(), "the step table must list every Step once, in the enum's order");

}  // namespace

Step runStep(Step step, Program& program) { return kSteps[static_cast<std::size_t>(step)].run(program); }

int runProgram(Program& program) {
  try {
    for (Step step = Step::startSequence; step != Step::end; step = runStep(step, program)) {
    }
  } catch (const KeysEnded&) {
    throw;
  } catch (const Interrupted& interrupted) {
    // Ended from outside: no exit effect and no farewell, but nothing of
    // this run is left in the directory.
    deleteScratchFiles(program);
    program.exitStatus = 128 + interrupted.signal;
  } catch (const std::exception& error) {
    // FatalError, the standard library's device, file-system and memory
    // errors, and anything else: the user gets the fatal-error screen, and
    // the cause follows on stderr once the terminal is restored.
    program.console.reportAfterExit(causeWithAdvice(error.what()));
    fatalErrorHandler(program);
  } catch (...) {
    program.console.reportAfterExit(causeWithAdvice("unexpected failure"));
    fatalErrorHandler(program);
  }
  return program.exitStatus;
}

}  // namespace quorvist
