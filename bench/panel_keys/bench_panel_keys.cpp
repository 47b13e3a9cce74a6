// The game panel's key latency: a list of 9,999 games on the headless
// console, a script of moves, page moves, Home/End and type-ahead keys, run
// through the driver until the script ends. Each key is read, handled and
// its frame drawn into the screen model. Side by side: the headless
// console alone taking the same keys (its copy of the screen per key),
// which is the floor no panel can go below. Each is run five times and the
// fastest run counts, so other work on the machine weighs least.
//
//   bench_panel_keys [keys]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/headless_console.h"
#include "console/keys.h"
#include "flow/driver.h"
#include "program/program.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> keyScript(int count) {
  using quorvist::keys::extended;
  namespace k = quorvist::keys;
  const std::vector<std::string> cycle = {extended(k::kDown),
                                          extended(k::kDown),
                                          extended(k::kPgDn),
                                          "g",
                                          "a",
                                          extended(k::kUp),
                                          extended(k::kPgUp),
                                          extended(k::kEnd),
                                          "z",
                                          extended(k::kHome),
                                          "m",
                                          extended(k::kPgDn)};
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back(cycle[static_cast<std::size_t>(i) % cycle.size()]);
  return keys;
}

void fillGames(quorvist::GameList& games) {
  const char* const words[] = {"Galaga", "Mappy", "Pac-Man", "Zaxxon", "Asteroids", "Xevious"};
  games.gameCount = quorvist::GameList::kMaxGames;
  for (int i = 1; i <= games.gameCount; ++i) {
    games.entries[static_cast<std::size_t>(i)].description =
        std::string(words[i % 6]) + " (set " + std::to_string(i) + ")";
  }
}

constexpr int kRuns = 5;

double secondsFor(const auto& run) {
  const auto start = Clock::now();
  run();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double fastestOf(double (*measure)(const std::vector<std::string>&), const std::vector<std::string>& keys) {
  double fastest = measure(keys);
  for (int run = 1; run < kRuns; ++run) fastest = std::min(fastest, measure(keys));
  return fastest;
}

double panelSeconds(const std::vector<std::string>& keys) {
  quorvist::HeadlessConsole console;
  quorvist::Program program{console};
  fillGames(program.games);
  program.state.savedSelection = 1;
  console.pushKeys(keys);
  console.setIdleLimit(0);
  return secondsFor([&] {
    try {
      for (quorvist::Step step = quorvist::Step::drawGamePanel; step != quorvist::Step::end;
           step = quorvist::runStep(step, program)) {
      }
    } catch (const quorvist::ScriptEnded&) {
    }
  });
}

double consoleSeconds(const std::vector<std::string>& keys) {
  quorvist::HeadlessConsole console;
  console.pushKeys(keys);
  console.setIdleLimit(0);
  return secondsFor([&] {
    try {
      for (;;) console.pollKey();
    } catch (const quorvist::ScriptEnded&) {
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 20000;
  if (count <= 0) {
    std::fprintf(stderr, "usage: bench_panel_keys [keys]\n");
    return 2;
  }
  const std::vector<std::string> keys = keyScript(count);
  const double panel = fastestOf(panelSeconds, keys);
  const double alone = fastestOf(consoleSeconds, keys);
  std::printf("%d keys to the game panel (9,999 games)\n", count);
  std::printf("  game panel:        %8.2f us per key\n", panel / count * 1e6);
  std::printf("  headless console:  %8.2f us per key (reading the key alone)\n", alone / count * 1e6);
  std::printf("  ratio:             %8.2f\n", panel / alone);
  return 0;
}
