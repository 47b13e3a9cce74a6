/*
 * Plays a virtual SDL controller against the running game panel: plugged in, pressed, released and
 * pulled out. The terminal beneath the controller front end counts its polls and acts at chosen
 * ones, so the whole sequence runs on one thread in a fixed order. The checks follow once the
 * scripted polls have run out.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "../flow/mame_directory.h"
#include "controller/controller_console.h"
#include "controller/controllers.h"
#include "flow/driver.h"

namespace quorvist::testing {
namespace {

// The headless terminal with things the test does at given polls: the
// player's hands on a controller while the panel waits.
class HandsOnConsole : public HeadlessConsole {
 public:
  // Keyed by the poll's number, counted from 0; the action runs before that poll is answered.
  std::map<int, std::function<void()>> atPoll;
  std::string pollKey() override {
    if (const auto action = atPoll.find(polls_++); action != atPoll.end()) action->second();
    return HeadlessConsole::pollKey();
  }

 private:
  int polls_ = 0;
};

// The game panel as main() wires it, with SDL's virtual game controller
// plugged in while the program runs.
TEST(ControllerPanelTest, AMoveWalksTheListAndPullingTheControllerOutChangesNothing) {
  // Must come before SDL starts, which is when the hint is read; it leaves SIGINT and SIGTERM to
  // the test process.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
    GTEST_SKIP() << "SDL's joysticks cannot start: " << SDL_GetError();
  ScratchDirectory scratch;
  MameDirectory().create();
  HandsOnConsole terminal;
  Controllers controllers({});
  ControllerConsole console(terminal, controllers, CabinetSettings{});
  Program program(console);

  // The actions capture these by reference, since the controller opened at poll 5 is used again at
  // 8, 9 and 20.
  SDL_Joystick* pad = nullptr;
  std::string beforeUnplug;
  terminal.atPoll = {
      {5,
       [&] {
         pad = SDL_JoystickOpen(SDL_JoystickAttachVirtual(
             SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0));
       }},
      {8, [&] { SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_PRESSED); }},
      {9, [&] { SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_RELEASED); }},
      {20,
       [&] {
         // Presses and unplugging fall within one poll. A Down still taken afterwards would move
         // the selection from 2 to 3.
         SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_PRESSED);
         SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
         beforeUnplug = program.screen.dump();
         SDL_JoystickClose(pad);
         SDL_JoystickDetachVirtual(0);
       }},
  };
  terminal.pushIdlePolls(40);
  terminal.setIdleLimit(0);
  EXPECT_THROW(runProgram(program), ScriptEnded);

  EXPECT_EQ(program.state.selectedGame, 2) << "Down on the d-pad moves one entry";
  EXPECT_FALSE(controllers.attached());
  EXPECT_EQ(program.screen.dump(), beforeUnplug) << "what was pressed as the controller went is not taken";
  EXPECT_TRUE(standinRuns().empty());
  // SDL counts the starts of a subsystem, so this matches the one at the top.
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

}  // namespace
}  // namespace quorvist::testing
