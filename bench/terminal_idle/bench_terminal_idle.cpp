// The terminal front end idling in a key loop: a child on a pseudo-terminal
// (80x25) draws a screen once, then polls for keys until it gets 'q'. The
// parent drains the terminal output, counts the bytes that arrive once the
// first draw has settled, ends the child after the idle time and reports
// the child's CPU time.
//
//   bench_terminal_idle [seconds] [--flicker]
//
// --flicker makes every empty poll write "?" and restore the cell, as the
// value entry does; the bytes then show the rate of the flicker frames.

#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/text_ops.h"
#include "terminal/terminal_console.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::duration;
using std::chrono::milliseconds;

constexpr milliseconds kSettle{500};  // the first draw is over this long after its first byte

void drawScreen(quorvist::Screen& screen) {
  screen.setColour(4, 0);
  screen.printAt(1, 2, "\xC9" + quorvist::repeated(76, '\xCD') + "\xBB");
  for (int row = 2; row < 23; ++row) {
    screen.printAt(row, 2, "\xBA", quorvist::LineEnd::stay);
    screen.printAt(row, 79, "\xBA");
  }
  screen.printAt(23, 2, "\xC8" + quorvist::repeated(76, '\xCD') + "\xBC");
  screen.setColour(15, 0);
  for (int row = 6; row <= 22; ++row) {
    screen.printAt(row, 4, "Game description number " + std::to_string(row), quorvist::LineEnd::stay);
  }
}

[[noreturn]] void runChild(bool flicker) {
  setenv("TERM", "xterm-256color", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  {
    quorvist::TerminalConsole console;
    quorvist::Screen& screen = console.screen();
    drawScreen(screen);
    for (;;) {
      std::string key = console.pollKey();
      if (key == "q") break;
      if (key.empty() && flicker) {
        screen.printAt(6, 40, "?", quorvist::LineEnd::stay);
        screen.printAt(6, 40, "    ", quorvist::LineEnd::stay);
      }
    }
  }
  std::_Exit(0);
}

struct Drained {
  long drawBytes = 0;
  long idleBytes = 0;
  double idleSeconds = 0;
};

// Reads the child's output for the given time; what comes in the first
// kSettle after its first byte is the first draw, the rest is idle output.
Drained drain(int master, duration<double> length) {
  Drained result;
  auto start = Clock::now();
  Clock::time_point firstOutput{};
  Clock::time_point settled{};
  char buffer[4096];
  for (;;) {
    auto now = Clock::now();
    if (settled == Clock::time_point{} && result.drawBytes > 0 && now - firstOutput >= kSettle) settled = now;
    if (now - start >= length) break;
    pollfd pending{master, POLLIN, 0};
    if (poll(&pending, 1, 20) <= 0) continue;
    ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    if (result.drawBytes == 0) firstOutput = Clock::now();
    (settled == Clock::time_point{} ? result.drawBytes : result.idleBytes) += n;
  }
  if (settled != Clock::time_point{}) result.idleSeconds = duration<double>(Clock::now() - settled).count();
  return result;
}

// Reads what the child writes while it ends, so it never blocks on a full
// terminal.
void drainUntilClosed(int master) {
  char buffer[4096];
  pollfd pending{master, POLLIN, 0};
  while (poll(&pending, 1, 1000) > 0 && read(master, buffer, sizeof buffer) > 0) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 10;
  bool flicker = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--flicker") == 0) {
      flicker = true;
    } else {
      seconds = std::atof(argv[i]);
    }
  }
  if (seconds <= 0) {
    std::fprintf(stderr, "usage: bench_terminal_idle [seconds] [--flicker]\n");
    return 2;
  }

  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  auto started = Clock::now();
  pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) {
    std::perror("forkpty");
    return 2;
  }
  if (child == 0) runChild(flicker);

  Drained drained = drain(master, duration<double>(seconds));
  if (write(master, "q", 1) != 1) std::perror("write");
  drainUntilClosed(master);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  double wall = duration<double>(Clock::now() - started).count();
  close(master);

  double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  double percent = 100.0 * cpu / wall;
  std::printf("terminal front end idle%s, %.1f s under an 80x25 pseudo-terminal\n",
              flicker ? " with a flicker mark" : "", wall);
  std::printf("  CPU of the child:       %.3f s user+system = %.2f %% of one core\n", cpu, percent);
  std::printf("  bytes of the first draw: %ld\n", drained.drawBytes);
  std::printf("  bytes while idle:        %ld in %.1f s (%.0f per second)\n", drained.idleBytes,
              drained.idleSeconds,
              drained.idleSeconds > 0 ? static_cast<double>(drained.idleBytes) / drained.idleSeconds : 0.0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::printf("  the child did not end normally\n");
    return 1;
  }
  bool met = percent < 1.0 && (flicker || drained.idleBytes == 0);
  std::printf("  goal (under 1 %% of one core%s): %s\n", flicker ? "" : ", nothing written while idle",
              met ? "met" : "MISSED");
  return met ? 0 : 1;
}
