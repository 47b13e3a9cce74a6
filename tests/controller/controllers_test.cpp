/*
 * Runs Controllers against SDL's virtual joysticks in place of hardware. The fixture plugs devices
 * in, a test sets their buttons, sticks and hats, and keysOver polls while moving a clock of its
 * own, so repeats and long holds are checked without waiting. Controllers gets that clock and, in
 * some tests, a loader that counts its calls or gives no working SDL. The last tests put a
 * ControllerConsole on top to check that keyboard keys still pass and that input from a game run
 * is dropped.
 */
#include "controller/controllers.h"

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/headless_console.h"
#include "console/keys.h"
#include "controller/controller_console.h"
#include "controller/sdl_library.h"

namespace quorvist {
namespace {

using std::chrono::milliseconds;
using Lines = std::vector<std::string>;

const std::string kEnter(1, keys::kEnter);
const std::string kEsc(1, keys::kEsc);
const std::string kBack = keys::extended(keys::kBack);
const std::string kUp = keys::extended(keys::kUp);
const std::string kDown = keys::extended(keys::kDown);
const std::string kPgUp = keys::extended(keys::kPgUp);
const std::string kPgDn = keys::extended(keys::kPgDn);
const std::string kF8 = keys::extended(keys::kF8);

// SDL's virtual joysticks, plugged in and out by the test, and a clock the
// test moves. The fixture holds SDL's joystick part itself, so that a
// device plugged in before the controllers are made stays.
class VirtualJoystickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hint must be set before SDL starts: the joystick part brings up SDL's events, which
    // would otherwise install handlers for SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
      GTEST_SKIP() << "SDL's joysticks cannot start: " << SDL_GetError();
  }
  void TearDown() override {
    // The handles are closed before their devices are detached. The loop below ends at the first
    // device that cannot be detached, such as real hardware, instead of spinning on it.
    for (SDL_Joystick* joystick : opened_) SDL_JoystickClose(joystick);
    while (SDL_NumJoysticks() > 0 && unplug(0)) {
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }

  // A game controller as SDL's virtual driver lays one out: a button for
  // each of SDL's controller buttons, an axis for each axis.
  SDL_Joystick* plugInController() {
    return plugIn(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  }
  // A device no mapping knows: two axes, eight buttons and a hat.
  SDL_Joystick* plugInPlainJoystick() { return plugIn(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 8, 1); }

  SDL_Joystick* plugIn(SDL_JoystickType type, int axes, int buttons, int hats) {
    const int index = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
    EXPECT_GE(index, 0) << SDL_GetError();
    // A device index can shift as devices come and go, so callers work with the opened handle.
    // opened_ keeps it until TearDown or unplugAll closes it.
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    EXPECT_NE(joystick, nullptr) << SDL_GetError();
    opened_.push_back(joystick);
    return joystick;
  }
  bool unplug(int index) { return SDL_JoystickDetachVirtual(index) == 0; }
  void unplugAll() {
    for (SDL_Joystick* joystick : opened_) SDL_JoystickClose(joystick);
    // Clearing the list keeps TearDown from closing the same handles a second time.
    opened_.clear();
    while (SDL_NumJoysticks() > 0 && unplug(0)) {
    }
  }

  // Every key the controllers give over `span` of the test's clock, asked
  // every 10 ms.
  Lines keysOver(Controllers& controllers, milliseconds span = milliseconds(100)) {
    Lines keys;
    // Both ends are asked, so the default 100 ms makes 11 rounds and moves the clock 110 ms; the
    // next call starts at a fresh time. The inner loop drains each round, since poll gives one key
    // at a time and an empty string when none is left.
    for (milliseconds waited{0}; waited <= span; waited += milliseconds(10), now_ += milliseconds(10)) {
      for (std::string key = controllers.poll(); !key.empty(); key = controllers.poll()) keys.push_back(key);
    }
    return keys;
  }
  Controllers::Clock clock() {
    // The lambda reads now_ at each call, so moving the field moves time for the controllers. It
    // holds this, so it must not be used after the fixture is gone.
    return [this] { return now_; };
  }

  std::chrono::steady_clock::time_point now_{};
  std::vector<SDL_Joystick*> opened_;
};

void press(SDL_Joystick* joystick, int button, Uint8 state = SDL_PRESSED) {
  // This only sets the virtual device's state. SDL reports it at its next joystick update, so a
  // press has to be followed by polls before a key can be expected.
  SDL_JoystickSetVirtualButton(joystick, button, state);
}

TEST_F(VirtualJoystickTest, EachMappedControllerButtonAndStickGivesItsKey) {
  Controllers controllers({}, clock());
  SDL_Joystick* pad = plugInController();
  // Nothing is opened until the controllers are polled, so these rounds take the pad in before
  // attached is asked.
  keysOver(controllers);
  ASSERT_TRUE(controllers.attached());
  struct Case {
    SDL_GameControllerButton button;
    std::string key;
  };
  for (const Case& c :
       {Case{SDL_CONTROLLER_BUTTON_DPAD_UP, kUp}, Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, kDown},
        Case{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kPgUp}, Case{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kPgDn},
        Case{SDL_CONTROLLER_BUTTON_A, kEnter}, Case{SDL_CONTROLLER_BUTTON_B, kBack},
        Case{SDL_CONTROLLER_BUTTON_X, kF8}, Case{SDL_CONTROLLER_BUTTON_START, kEnter},
        Case{SDL_CONTROLLER_BUTTON_Y, ""}, Case{SDL_CONTROLLER_BUTTON_BACK, ""}}) {
    press(pad, c.button);
    // The 100 ms polled here are shorter than the 400 ms after which a held move repeats, so even
    // the direction buttons give one key. Y and Back alone give none.
    const Lines pressed = keysOver(controllers);
    press(pad, c.button, SDL_RELEASED);
    EXPECT_EQ(pressed, c.key.empty() ? Lines{} : Lines{c.key}) << "button " << c.button;
    EXPECT_TRUE(keysOver(controllers).empty()) << "released button " << c.button;
  }
  struct StickCase {
    Sint16 value;
    Lines keys;
  };
  // SDL's vertical axis is negative upwards. A push of 12000, a little over a third of the full
  // 32767, is still too small to count as a move in either direction.
  for (const StickCase& c :
       {StickCase{-32768, {kUp}}, StickCase{32767, {kDown}}, StickCase{-12000, {}}, StickCase{12000, {}}}) {
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, c.value);
    EXPECT_EQ(keysOver(controllers), c.keys) << "stick at " << c.value;
    // The stick goes back to the centre after each case, so that the next value is a new move and
    // not a held one.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
    EXPECT_TRUE(keysOver(controllers).empty());
  }
}

TEST_F(VirtualJoystickTest, APlainJoystickGivesTheKeysOfItsNumberedButtonsHatAndStick) {
  Controllers controllers({}, clock());
  SDL_Joystick* stick = plugInPlainJoystick();
  keysOver(controllers);
  ASSERT_TRUE(controllers.attached());
  struct Case {
    int button;
    std::string key;
  };
  for (const Case& c : {Case{0, kEnter}, Case{1, kBack}, Case{2, kF8}, Case{3, ""}, Case{4, kPgUp},
                        Case{5, kPgDn}, Case{6, ""}, Case{7, kEnter}}) {
    press(stick, c.button);
    // SDL numbers the buttons from 0 while the message counts from 1, so a failure at index 3 is
    // reported as button 4.
    EXPECT_EQ(keysOver(controllers), c.key.empty() ? Lines{} : Lines{c.key}) << "button " << c.button + 1;
    press(stick, c.button, SDL_RELEASED);
    keysOver(controllers);
  }
  SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_UP);
  EXPECT_EQ(keysOver(controllers), Lines{kUp});
  SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_CENTERED);
  // A diagonal counts by its vertical part: right and down together give Down alone.
  SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_RIGHTDOWN);
  EXPECT_EQ(keysOver(controllers), Lines{kDown});
  SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_CENTERED);
  SDL_JoystickSetVirtualAxis(stick, 0, 32767);  // sideways: no key
  // The hat was centred first, so the single Up expected can only come from this axis.
  SDL_JoystickSetVirtualAxis(stick, 1, -32768);
  EXPECT_EQ(keysOver(controllers), Lines{kUp});
}

TEST_F(VirtualJoystickTest, AMappingGivenMakesAPlainJoystickAGameController) {
  SDL_Joystick* stick = plugInPlainJoystick();
  // A GUID is written as 32 hex digits and a closing zero. Two digits make a byte, so bytes 2 and
  // 3 are the characters 4 to 7.
  char guid[33];
  SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(stick), guid, sizeof guid);
  // Mapping lines name a device without the checksum of its name (GUID
  // bytes 2 and 3), as SDL's mapping database does.
  std::fill(guid + 4, guid + 8, '0');
  // Its fourth button is A: Enter, where as a plain joystick it gives nothing.
  Controllers controllers(
      {"# a comment line", "not a mapping", std::string(guid) + ",Cabinet panel,a:b3,start:b0,"}, clock());
  // The first two strings given are no mappings and must not keep the third from taking effect. In
  // it b3 counts from 0, so it names the fourth button.
  keysOver(controllers);
  press(stick, 3);
  EXPECT_EQ(keysOver(controllers), Lines{kEnter});
  press(stick, 3, SDL_RELEASED);
  press(stick, 2);  // X of a plain joystick, unmapped here
  EXPECT_TRUE(keysOver(controllers).empty());
}

TEST_F(VirtualJoystickTest, HoldingSelectAndStartTwoSecondsGivesEscOnce) {
  Controllers controllers({}, clock());
  SDL_Joystick* pad = plugInController();
  keysOver(controllers);
  press(pad, SDL_CONTROLLER_BUTTON_BACK);
  press(pad, SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(keysOver(controllers, milliseconds(1900)).empty()) << "Start with Select held is no Enter";
  // The first call asked up to 1900 ms and left the clock at 1910. This one runs on to 4910, so it
  // passes the two seconds at 2000 and then shows that holding on gives no second Esc.
  EXPECT_EQ(keysOver(controllers, milliseconds(3000)), Lines{kEsc});
}

TEST_F(VirtualJoystickTest, AControllerPulledOutWhileHeldGivesNothingMore) {
  Controllers controllers({}, clock());
  SDL_Joystick* pad = plugInController();
  keysOver(controllers);
  press(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  press(pad, SDL_CONTROLLER_BUTTON_BACK);
  press(pad, SDL_CONTROLLER_BUTTON_START);
  // Down comes from the direction button; Start adds no Enter because Select is held with it.
  EXPECT_EQ(keysOver(controllers, milliseconds(100)), Lines{kDown});
  unplugAll();
  // Neither the held move's repeats nor the quit hold outlive the device.
  EXPECT_TRUE(keysOver(controllers, milliseconds(3000)).empty());
  EXPECT_FALSE(controllers.attached());
}

TEST(SdlLibraryTest, IsLoadedWholeOrNotAtAll) {
  EXPECT_FALSE(loadSdlLibrary("libquorvist-no-such-library.so.0"));
  // The C library loads without trouble, so this case fails on the lookup of the functions and not
  // on opening the file.
  EXPECT_FALSE(loadSdlLibrary("libc.so.6")) << "a library without SDL's functions";
  EXPECT_FALSE(loadSdlLibrary(QUORVIST_FAKE_SDL_INCOMPLETE)) << "a library that lacks one of them";
  const std::optional<SdlLibrary> fake = loadSdlLibrary(QUORVIST_FAKE_SDL);
  ASSERT_TRUE(fake);
  // The fake's start returns -1, while the real SDL linked into this test can start. The result
  // shows that the pointer was looked up in the library that was loaded.
  EXPECT_EQ(fake->initSubSystem(SDL_INIT_JOYSTICK), -1) << "the functions are the library's own";
  ASSERT_NE(sdlLibrary(), nullptr);
  EXPECT_EQ(sdlLibrary(), sdlLibrary()) << "loaded once";
}

TEST_F(VirtualJoystickTest, SdlIsLoadedAndStartedAtTheFirstPollOnly) {
  SDL_Joystick* pad = plugInController();
  int loads = 0;
  {
    // The inner block ends the controllers' life before the last check, which looks at what their
    // destructor leaves running.
    Controllers controllers({}, clock(), [&] {
      ++loads;
      return sdlLibrary();
    });
    EXPECT_EQ(loads, 0);
    // The fixture starts only SDL's joystick part, so the game controller flag can only be set by
    // the controllers under test.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "made, the controllers start nothing";
    keysOver(controllers);
    EXPECT_EQ(loads, 1);
    // The SDL loaded is the one this test drives its devices through.
    EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    EXPECT_TRUE(controllers.attached()) << "a controller plugged in before the first poll is opened there";
    press(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(keysOver(controllers), Lines{kEnter});
    EXPECT_EQ(loads, 1);
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "ended, the controllers stop what they started";
}

TEST_F(VirtualJoystickTest, WithoutAnSdlThatStartsNoControllerIsReadAndTheKeysStillPass) {
  const auto fakeStarts = [] {
    // RTLD_NOLOAD gives a handle only if the fake is already in the process, so asking for the
    // count never loads it; a null handle counts as no starts.
    void* fake = dlopen(QUORVIST_FAKE_SDL, RTLD_NOW | RTLD_NOLOAD);
    return fake == nullptr ? 0 : *static_cast<int*>(dlsym(fake, "fakeSdlStarts"));
  };
  // Being static, the library's function table outlives each Controllers that gets a pointer to
  // it.
  static const std::optional<SdlLibrary> cannotStart = loadSdlLibrary(QUORVIST_FAKE_SDL);
  ASSERT_TRUE(cannotStart);
  struct Case {
    const char* sdl;
    const SdlLibrary* library;
    int starts;
  };
  for (const Case& c : {Case{"missing", nullptr, 0}, Case{"unable to start", &*cannotStart, 1}}) {
    // The count belongs to the whole process and other tests may have raised it, so only the
    // difference over this case is compared.
    const int startsBefore = fakeStarts();
    SDL_Joystick* pad = plugInController();
    int loads = 0;
    Controllers controllers({}, clock(), [&] {
      ++loads;
      return c.library;
    });
    HeadlessConsole terminal;
    ControllerConsole console(terminal, controllers, CabinetSettings{});
    press(pad, SDL_CONTROLLER_BUTTON_A);
    // The script fills the five polls below exactly: one idle, the Down key, three idle. The
    // button pressed above must add no Enter among them.
    terminal.pushIdlePolls(1);
    terminal.pushKeys({kDown});
    terminal.pushIdlePolls(3);
    Lines seen;
    for (int poll = 0; poll < 5; ++poll) seen.push_back(console.pollKey());
    // A game run in between must not make the controllers try again: the load count stays at 1,
    // and so does the start count for the SDL that fails.
    console.handOverTerminal();
    console.takeBackTerminal();
    terminal.pushIdlePolls(1);
    seen.push_back(console.pollKey());
    EXPECT_EQ(seen, (Lines{"", kDown, "", "", "", ""})) << c.sdl;
    EXPECT_FALSE(controllers.attached()) << c.sdl;
    EXPECT_EQ(loads, 1) << c.sdl << ": asked once";
    EXPECT_EQ(fakeStarts() - startsBefore, c.starts) << c.sdl << ": started at most once";
    unplugAll();
  }
}

// The terminal of a game run: while the game has it, the player presses
// on the controller and plugs in a second one.
class GameRunConsole : public HeadlessConsole {
 public:
  std::function<void()> duringRun;
  void handOverTerminal() override {
    HeadlessConsole::handOverTerminal();
    // duringRun must be set before the terminal is handed over, since calling an empty
    // std::function throws.
    duringRun();
  }
};

TEST_F(VirtualJoystickTest, WhatAControllerDidDuringAGameRunIsDroppedAndANewOneIsSeen) {
  Controllers controllers({}, clock());
  SDL_Joystick* pad = plugInController();
  GameRunConsole terminal;
  ControllerConsole console(terminal, controllers, CabinetSettings{});
  // This poll opens the first pad, so that the run below starts with a controller already known.
  console.pollKey();
  terminal.duringRun = [&] {
    // The run leaves one of each kind behind: a finished press, a button still held, a stick still
    // pushed and a new device.
    press(pad, SDL_CONTROLLER_BUTTON_A);
    press(pad, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    plugInPlainJoystick();
  };
  console.handOverTerminal();
  // Five seconds pass the repeat delay and the quit hold, so a move remembered as held would be
  // due at once.
  now_ += milliseconds(5000);
  console.takeBackTerminal();
  // The 50 polls cover 500 ms, longer than the 400 ms repeat delay, so a held Down taken up again
  // after the run would show here too.
  for (int poll = 0; poll < 50; ++poll, now_ += milliseconds(10))
    EXPECT_EQ(console.pollKey(), "") << "poll " << poll;
  // Both controllers take the next press.
  press(pad, SDL_CONTROLLER_BUTTON_X);
  // The last handle opened is the plain joystick plugged in during the run; its button 0 is Enter.
  press(opened_.back(), 0);
  Lines keys;
  // The clock stands still here, so the keys come from the two presses and not from repeats. Ten
  // polls leave room for pollKey to give them one at a time.
  for (int poll = 0; poll < 10; ++poll)
    if (std::string key = console.pollKey(); !key.empty()) keys.push_back(key);
  EXPECT_EQ(keys, (Lines{kF8, kEnter}));
}

}  // namespace
}  // namespace quorvist
