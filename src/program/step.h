#pragma once

#include <cstddef>

namespace quorvist {

struct Program;

/// The program's steps, named so that a step can say which one follows
/// without knowing where it lives. Each step does its effects and returns
/// the next; the driver runs them in turn until `end`, so it is the one
/// place that moves control and nothing grows with each pass.
enum class Step {
  end,
  startSequence,
  enterMainScreen,
  enterOptionPanel,
  optionPanel,
  buildGameList,
  enterGamePanel,
  drawGamePanel,
  drawGameList,
  launchGame,
  afterGame,
  returnToStart,
  resetGameConfig,
  resetGameHighScores,
  viewSnapshot,
  showGameInfo,
  exitProgram,
  shutdown,
};

/// The number of steps, `end` included.
inline constexpr std::size_t kStepCount = static_cast<std::size_t>(Step::shutdown) + 1;

/// What runs a step.
using StepFunction = Step (*)(Program&);

}  // namespace quorvist
