// The controller front end over the terminal, as main() wires them, in a
// child on an 80x25 pseudo-terminal. Each move (Down) redraws one row.
//
// Latency: the parent sends Down either as a key (the terminal's escape
// sequence) or through a pipe to a thread of the child that presses the
// d-pad of SDL's virtual game controller; the time from the send to the
// first byte of the frame that shows the move is the key-to-frame latency.
// The two kinds alternate, at varied moments, so both meet the key wait
// at every phase.
//
// Idle: the child polls for keys for the idle time with no controller, then
// with one attached; the parent reports the child's CPU for each.
//
//   bench_controller [samples] [idle seconds]

#include <SDL.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "console/keys.h"
#include "controller/controller_console.h"
#include "controller/controllers.h"
#include "terminal/terminal_console.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::duration;
using std::chrono::milliseconds;

enum class Mode { latency, idleNone, idleAttached };

// Presses and lets go the virtual d-pad's Down for every byte on `fd`.
void pressOnRequest(int fd, SDL_Joystick* pad) {
  char byte = 0;
  while (read(fd, &byte, 1) == 1) {
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_PRESSED);
    std::this_thread::sleep_for(milliseconds(20));
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_RELEASED);
  }
}

[[noreturn]] void runChild(Mode mode, int requests, double idleSeconds) {
  setenv("TERM", "xterm-256color", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  {
    quorvist::TerminalConsole terminal;
    quorvist::Controllers controllers({});
    quorvist::ControllerConsole console(terminal, controllers, quorvist::CabinetSettings{});
    SDL_Joystick* pad = nullptr;
    if (mode != Mode::idleNone) {
      // The controllers start SDL only at their first poll; the virtual
      // controller needs its joystick part now.
      SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
      SDL_InitSubSystem(SDL_INIT_JOYSTICK);
      pad = SDL_JoystickOpen(SDL_JoystickAttachVirtual(
          SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0));
    }
    std::thread presser;
    if (mode == Mode::latency) presser = std::thread(pressOnRequest, requests, pad);
    quorvist::Screen& screen = console.screen();
    screen.printAt(2, 2, "bench_controller");
    const auto end = Clock::now() + duration<double>(idleSeconds);
    int moves = 0;
    for (;;) {
      const std::string key = console.pollKey();
      if (key == "q" || (mode != Mode::latency && Clock::now() >= end)) break;
      if (key == quorvist::keys::extended(quorvist::keys::kDown)) {
        screen.printAt(6, 4, "moves " + std::to_string(++moves) + "   ");
      }
    }
    if (presser.joinable()) presser.detach();
  }
  std::_Exit(0);
}

// Waits for the child's output and reads all that comes; the time the
// first byte came, or nothing within `limit`.
bool awaitOutput(int master, milliseconds limit, Clock::time_point& at) {
  pollfd pending{master, POLLIN, 0};
  if (poll(&pending, 1, static_cast<int>(limit.count())) <= 0) return false;
  at = Clock::now();
  char buffer[4096];
  while (poll(&pending, 1, 5) > 0 && read(master, buffer, sizeof buffer) > 0) {
  }
  return true;
}

void drainFor(int master, milliseconds length) {
  const auto end = Clock::now() + length;
  char buffer[4096];
  while (Clock::now() < end) {
    pollfd pending{master, POLLIN, 0};
    if (poll(&pending, 1, 10) > 0 && read(master, buffer, sizeof buffer) <= 0) return;
  }
}

struct Child {
  pid_t pid = -1;
  int master = -1;
};

Child startChild(Mode mode, int requests, double idleSeconds) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  Child child;
  child.pid = forkpty(&child.master, nullptr, nullptr, &size);
  if (child.pid < 0) {
    std::perror("forkpty");
    std::exit(2);
  }
  if (child.pid == 0) runChild(mode, requests, idleSeconds);
  return child;
}

// Ends the child (after sending `q` if asked), returning its CPU seconds.
double endChild(const Child& child, bool sendQuit) {
  if (sendQuit && write(child.master, "q", 1) != 1) std::perror("write");
  char buffer[4096];
  pollfd pending{child.master, POLLIN, 0};
  while (poll(&pending, 1, 1000) > 0 && read(child.master, buffer, sizeof buffer) > 0) {
  }
  int status = 0;
  rusage usage{};
  wait4(child.pid, &status, 0, &usage);
  close(child.master);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Figures {
  double mean = 0;
  double median = 0;
  double p95 = 0;
};

Figures figuresOf(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  Figures f;
  for (double m : ms) f.mean += m / static_cast<double>(ms.size());
  f.median = ms[ms.size() / 2];
  f.p95 = ms[ms.size() * 95 / 100];
  return f;
}

double idleCpuPercent(Mode mode, double seconds) {
  const auto started = Clock::now();
  const Child child = startChild(mode, -1, seconds);
  drainFor(child.master, milliseconds(static_cast<long>(seconds * 1000) + 200));
  const double cpu = endChild(child, false);
  return 100.0 * cpu / duration<double>(Clock::now() - started).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int samples = argc > 1 ? std::atoi(argv[1]) : 200;
  const double idleSeconds = argc > 2 ? std::atof(argv[2]) : 10;
  if (samples <= 0 || idleSeconds <= 0) {
    std::fprintf(stderr, "usage: bench_controller [samples] [idle seconds]\n");
    return 2;
  }

  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) {
    std::perror("pipe");
    return 2;
  }
  const Child child = startChild(Mode::latency, pipeEnds[0], 0);
  close(pipeEnds[0]);
  drainFor(child.master, milliseconds(1000));
  std::vector<double> byKey;
  std::vector<double> byController;
  for (int i = 0; i < 2 * samples; ++i) {
    const bool controller = i % 2 == 1;
    const auto sent = Clock::now();
    const bool ok = controller ? write(pipeEnds[1], "d", 1) == 1 : write(child.master, "\x1b[B", 3) == 3;
    Clock::time_point shown;
    if (!ok || !awaitOutput(child.master, milliseconds(1000), shown)) {
      std::fprintf(stderr, "no frame after a %s move\n", controller ? "controller" : "key");
      return 1;
    }
    (controller ? byController : byKey).push_back(duration<double, std::milli>(shown - sent).count());
    // Varied gaps: the moves meet the key wait at every phase.
    drainFor(child.master, milliseconds(40 + (i * 7) % 13));
  }
  close(pipeEnds[1]);
  endChild(child, true);

  const Figures key = figuresOf(byKey);
  const Figures pad = figuresOf(byController);
  std::printf("key-to-frame latency of Down, %d moves each, 80x25 pseudo-terminal\n", samples);
  std::printf("  by key:        mean %.3f ms  median %.3f ms  95th %.3f ms\n", key.mean, key.median, key.p95);
  std::printf("  by controller: mean %.3f ms  median %.3f ms  95th %.3f ms\n", pad.mean, pad.median, pad.p95);
  const double difference = pad.mean - key.mean;
  std::printf("  controller - key (means): %+.3f ms (the wake-up of the child.s press thread included)\n",
              difference);

  const double none = idleCpuPercent(Mode::idleNone, idleSeconds);
  const double attached = idleCpuPercent(Mode::idleAttached, idleSeconds);
  std::printf("idle for %.0f s: CPU %.2f %% of one core with no controller, %.2f %% with one attached\n",
              idleSeconds, none, attached);
  const bool met = difference < 1.0 && none < 1.0;
  std::printf("  goal (within 1 ms of a key; under 1 %% idle with none attached): %s\n",
              met ? "met" : "MISSED");
  return met ? 0 : 1;
}
