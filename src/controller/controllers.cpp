#include "controller/controllers.h"

#include <map>
#include <optional>

#include "controller/pad_mapping.h"
#include "controller/pad_reader.h"
#include "controller/sdl_library.h"

namespace quorvist {

namespace {

// How far a stick must lean to count as a move, and how far back it must
// come to count as let go.
constexpr Sint16 kLean = 16000;
constexpr Sint16 kRest = 8000;

std::optional<PadInput> controllerInput(int button) {
  for (const PadMapping& row : padMappings())
    if (row.controllerButton == button) return row.input;
  return std::nullopt;
}

std::optional<PadInput> joystickInput(int button) {
  for (const PadMapping& row : padMappings())
    if (row.joystickButton == button) return row.input;
  return std::nullopt;
}

// One open device: a game controller or a plain joystick, and its inputs.
struct Device {
  SDL_GameController* controller = nullptr;
  SDL_Joystick* joystick = nullptr;
  PadReader reader;
  std::optional<PadInput> stick;  // the move the stick holds
  std::optional<PadInput> hat;    // the move the hat holds

  void close(const SdlLibrary& sdl) {
    if (controller != nullptr) sdl.closeController(controller);
    if (joystick != nullptr) sdl.closeJoystick(joystick);
  }
};

// A vertical stick position: the move it holds, with a dead band between
// lean and rest so that a stick near the edge does not chatter.
std::optional<PadInput> stickMove(Sint16 value, std::optional<PadInput> before) {
  if (value <= -kLean) return PadInput::up;
  if (value >= kLean) return PadInput::down;
  if (value > -kRest && value < kRest) return std::nullopt;
  return before;
}

void moveTo(PadReader& reader, std::optional<PadInput>& holding, std::optional<PadInput> now,
            PadReader::Clock::time_point at) {
  if (holding == now) return;
  if (holding) reader.release(*holding);
  if (now) reader.press(*now, at);
  holding = now;
}

void pressOrRelease(PadReader& reader, std::optional<PadInput> input, bool down,
                    PadReader::Clock::time_point at) {
  if (!input) return;
  if (down) {
    reader.press(*input, at);
  } else {
    reader.release(*input);
  }
}

}  // namespace

struct Controllers::Impl {
  Clock clock;
  Loader load;
  std::vector<std::string> mappings;
  bool tried = false;
  // Set once SDL is loaded and its joystick part started.
  const SdlLibrary* sdl = nullptr;
  std::map<SDL_JoystickID, Device> devices;

  bool start();
  void open(int index);
  void close(SDL_JoystickID id);
  void handle(const SDL_Event& event, PadReader::Clock::time_point now);
  Device* device(SDL_JoystickID id, bool asController);
};

// Loads SDL and starts its joystick part, on the first call only: whether
// the controllers can be read at all.
bool Controllers::Impl::start() {
  if (tried) return sdl != nullptr;
  tried = true;
  const SdlLibrary* library = load();
  if (library == nullptr) return false;
  library->setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  library->setHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (library->initSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) != 0) return false;
  sdl = library;
  for (const std::string& mapping : mappings)
    if (!mapping.empty() && mapping[0] != '#') sdl->addMapping(mapping.c_str());
  mappings.clear();
  // Only the device events matter; the rest would only fill the queue.
  for (Uint32 type : {SDL_JOYBALLMOTION, SDL_CONTROLLERDEVICEADDED, SDL_CONTROLLERDEVICEREMOVED,
                      SDL_CONTROLLERDEVICEREMAPPED, SDL_CONTROLLERTOUCHPADDOWN, SDL_CONTROLLERTOUCHPADMOTION,
                      SDL_CONTROLLERTOUCHPADUP, SDL_CONTROLLERSENSORUPDATE, SDL_JOYBATTERYUPDATED})
    sdl->eventState(type, SDL_IGNORE);
  // Devices already there arrive as device events on this first poll.
  return true;
}

void Controllers::Impl::open(int index) {
  Device device;
  if (sdl->isGameController(index)) {
    device.controller = sdl->openController(index);
    if (device.controller == nullptr) return;
  } else {
    device.joystick = sdl->openJoystick(index);
    if (device.joystick == nullptr) return;
  }
  SDL_Joystick* joystick =
      device.controller != nullptr ? sdl->controllerJoystick(device.controller) : device.joystick;
  const SDL_JoystickID id = sdl->instanceId(joystick);
  if (devices.contains(id)) {
    device.close(*sdl);
    return;
  }
  devices.emplace(id, std::move(device));
}

void Controllers::Impl::close(SDL_JoystickID id) {
  const auto found = devices.find(id);
  if (found == devices.end()) return;
  found->second.close(*sdl);
  devices.erase(found);
}

// The device an event is for, when it is read that way: a game
// controller's joystick events are passed over, its controller events read.
Device* Controllers::Impl::device(SDL_JoystickID id, bool asController) {
  const auto found = devices.find(id);
  if (found == devices.end()) return nullptr;
  return (found->second.controller != nullptr) == asController ? &found->second : nullptr;
}

void Controllers::Impl::handle(const SDL_Event& event, PadReader::Clock::time_point now) {
  switch (event.type) {
    case SDL_JOYDEVICEADDED:
      open(event.jdevice.which);
      break;
    case SDL_JOYDEVICEREMOVED:
      close(event.jdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (Device* d = device(event.cbutton.which, true))
        pressOrRelease(d->reader, controllerInput(event.cbutton.button),
                       event.type == SDL_CONTROLLERBUTTONDOWN, now);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (Device* d = device(event.caxis.which, true); d && event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        moveTo(d->reader, d->stick, stickMove(event.caxis.value, d->stick), now);
      break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      if (Device* d = device(event.jbutton.which, false))
        pressOrRelease(d->reader, joystickInput(event.jbutton.button), event.type == SDL_JOYBUTTONDOWN, now);
      break;
    case SDL_JOYAXISMOTION:
      if (Device* d = device(event.jaxis.which, false); d && event.jaxis.axis == 1)
        moveTo(d->reader, d->stick, stickMove(event.jaxis.value, d->stick), now);
      break;
    case SDL_JOYHATMOTION:
      if (Device* d = device(event.jhat.which, false); d && event.jhat.hat == 0) {
        const std::optional<PadInput> move = (event.jhat.value & SDL_HAT_UP) != 0 ? PadInput::up
                                             : (event.jhat.value & SDL_HAT_DOWN) != 0
                                                 ? PadInput::down
                                                 : std::optional<PadInput>{};
        moveTo(d->reader, d->hat, move, now);
      }
      break;
    default:
      break;
  }
}

Controllers::Controllers(const std::vector<std::string>& mappings, Clock clock, Loader load)
    : impl_(std::make_unique<Impl>()) {
  impl_->clock = std::move(clock);
  impl_->load = load ? std::move(load) : Loader(sdlLibrary);
  impl_->mappings = mappings;
}

Controllers::~Controllers() {
  if (impl_->sdl == nullptr) return;
  for (auto& [id, device] : impl_->devices) device.close(*impl_->sdl);
  impl_->sdl->quitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
}

std::string Controllers::poll() {
  if (!impl_->start()) return {};
  const auto now = impl_->clock();
  SDL_Event event;
  while (impl_->sdl->pollEvent(&event) == 1) impl_->handle(event, now);
  for (auto& [id, device] : impl_->devices)
    if (std::string key = device.reader.next(now); !key.empty()) return key;
  return {};
}

bool Controllers::attached() const { return !impl_->devices.empty(); }

void Controllers::dropQueued() {
  // Not started yet, nothing can have queued.
  if (impl_->sdl == nullptr) return;
  impl_->sdl->pumpEvents();
  SDL_Event event;
  while (impl_->sdl->pollEvent(&event) == 1) {
    if (event.type == SDL_JOYDEVICEADDED || event.type == SDL_JOYDEVICEREMOVED)
      impl_->handle(event, impl_->clock());
  }
  for (auto& [id, device] : impl_->devices) {
    device.reader.forget();
    device.stick.reset();
    device.hat.reset();
  }
}

}  // namespace quorvist
