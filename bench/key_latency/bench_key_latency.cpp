// The terminal front end answering keys: a child on a pseudo-terminal
// (80x25) draws a screen, then writes a counter into the top row for each
// key it gets, until it gets 'q'. The parent types a key, waits for the
// frame that shows it and reports, per kind of key, the median and the
// slowest time from the write to the frame's first byte.
//
//   bench_key_latency [presses per key]
//
// A lone Esc waits out the escape delay by design: its time shows that
// wait, the others the cost of reading and drawing.

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "terminal/terminal_console.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::duration;
using std::chrono::milliseconds;

constexpr milliseconds kQuiet{100};  // no output for this long: the frame is over

[[noreturn]] void runChild() {
  setenv("TERM", "xterm-256color", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  {
    quorvist::TerminalConsole console;
    quorvist::Screen& screen = console.screen();
    screen.printAt(10, 10, "Key latency");
    int count = 0;
    for (;;) {
      std::string key = console.pollKey();
      if (key == "q") break;
      if (key.empty()) continue;
      screen.printAt(1, 1, std::to_string(++count % 1000) + "   ", quorvist::LineEnd::stay);
    }
  }
  std::_Exit(0);
}

// Reads until the output has been quiet for kQuiet; the time of the first
// byte read, or none.
bool drainUntilQuiet(int master, Clock::time_point* firstByte) {
  char buffer[4096];
  bool got = false;
  for (;;) {
    pollfd pending{master, POLLIN, 0};
    if (poll(&pending, 1, static_cast<int>(kQuiet.count())) <= 0) return got;
    if (read(master, buffer, sizeof buffer) <= 0) return got;
    if (!got && firstByte != nullptr) *firstByte = Clock::now();
    got = true;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int presses = argc > 1 ? std::atoi(argv[1]) : 100;
  if (presses <= 0) {
    std::fprintf(stderr, "usage: bench_key_latency [presses per key]\n");
    return 2;
  }
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) {
    std::perror("forkpty");
    return 2;
  }
  if (child == 0) runChild();
  drainUntilQuiet(master, nullptr);

  struct Key {
    const char* name;
    std::string bytes;
  };
  const Key keys[] = {{"letter", "x"}, {"Down (a known sequence)", "\x1b[B"}, {"lone Esc", "\x1b"}};
  std::printf("key to frame under an 80x25 pseudo-terminal, %d presses each\n", presses);
  bool answered = true;
  for (const Key& key : keys) {
    std::vector<double> times;
    for (int i = 0; i < presses; ++i) {
      auto written = Clock::now();
      if (write(master, key.bytes.data(), key.bytes.size()) != static_cast<ssize_t>(key.bytes.size())) break;
      Clock::time_point drawn{};
      if (!drainUntilQuiet(master, &drawn)) {
        answered = false;
        break;
      }
      times.push_back(duration<double, std::milli>(drawn - written).count());
    }
    if (times.empty()) continue;
    std::sort(times.begin(), times.end());
    std::printf("  %-24s median %6.2f ms, slowest %6.2f ms\n", key.name, times[times.size() / 2],
                times.back());
  }
  if (write(master, "q", 1) != 1) std::perror("write");
  drainUntilQuiet(master, nullptr);
  int status = 0;
  waitpid(child, &status, 0);
  close(master);
  if (!answered) std::printf("  a key got no frame\n");
  return answered && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
