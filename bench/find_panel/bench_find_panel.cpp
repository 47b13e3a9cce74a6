// The game panel in find mode, as typed: 45,000 games of today's MAME on
// the headless console, find mode opened with "/", then texts typed one key
// at a time, moved in and erased again with Backspace, round after round.
// Each key is timed from the moment the console hands it over to the
// panel's next poll, when its frame (list rows, count, row 24) is complete,
// and the allocations made meanwhile are counted by this binary's own
// operator new (allocation_count.h). The first key, which builds the find index, is reported on
// its own.
//
//   bench_find_panel [rounds]
//
// The headless console keeps a copy of the screen for each key taken: one
// allocation per key of its own, the same for every key.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "console/headless_console.h"
#include "console/keys.h"
#include "flow/driver.h"
#include "program/program.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kGames = 45000;

// A key's cost: from the key handed over to the next poll.
struct KeyCost {
  double micros;
  long allocations;
};

// The headless console, timing each key to the poll that follows it.
class TimingConsole : public quorvist::HeadlessConsole {
 public:
  std::string pollKey() override {
    const auto now = Clock::now();
    const long allocated = allocationCount();
    if (pending_) {
      costs.push_back({std::chrono::duration<double, std::micro>(now - handedOver_).count(),
                       allocated - allocatedBefore_});
      pending_ = false;
    }
    std::string key = HeadlessConsole::pollKey();
    if (!key.empty()) {
      pending_ = true;
      allocatedBefore_ = allocationCount();
      handedOver_ = Clock::now();
    }
    return key;
  }

  std::vector<KeyCost> costs;

 private:
  bool pending_ = false;
  long allocatedBefore_ = 0;
  Clock::time_point handedOver_;
};

// Descriptions and short names of MAME's shape: a title of two words, a
// maker in brackets, a set number.
void fillGames(quorvist::GameList& games) {
  const char* const first[] = {"Street", "Pac",    "Galaga", "Super",  "Mega",   "Final",  "Space",
                               "Dragon", "Bubble", "Metal",  "Puzzle", "Donkey", "Mortal", "Ninja"};
  const char* const second[] = {"Fighter", "Man",     "Invaders", "Blaster", "Bobble", "Slug",  "Kong",
                                "Kombat",  "Warrior", "Force",    "Attack",  "Racer",  "Quest", "Gaiden"};
  const char* const makers[] = {"Capcom", "Namco", "Konami", "Sega", "Taito", "SNK", "Midway", "Irem"};
  games.entries.resize(static_cast<std::size_t>(kGames) + 1);
  games.gameCount = kGames;
  for (int i = 1; i <= kGames; ++i) {
    const auto a = static_cast<std::size_t>(i % 14);
    const auto b = static_cast<std::size_t>((i / 14) % 14);
    quorvist::GameEntry& entry = games.entries[static_cast<std::size_t>(i)];
    entry.description = std::string(first[a]) + " " + second[b] + " " + std::to_string(1980 + i % 30) + " (" +
                        makers[i % 8] + ", set " + std::to_string(i) + ")";
    entry.shortName =
        std::string(first[a]).substr(0, 3) + std::string(second[b]).substr(0, 3) + std::to_string(i);
    for (char& c : entry.shortName) c = static_cast<char>(c | 0x20);
  }
  std::sort(games.entries.begin() + 1, games.entries.end(),
            [](const auto& x, const auto& y) { return x.description < y.description; });
}

std::vector<std::string> keyScript(int rounds) {
  namespace k = quorvist::keys;
  const std::string backspace(1, '\b');
  std::vector<std::string> keys = {"/"};
  const std::vector<std::string> texts = {"street fighter", "pac man 1988", "capcom", "zzq", "kong 19"};
  for (int round = 0; round < rounds; ++round) {
    for (const std::string& text : texts) {
      for (const char c : text) keys.emplace_back(1, c);
      keys.push_back(k::extended(k::kDown));
      keys.push_back(k::extended(k::kPgDn));
      keys.push_back(k::extended(k::kEnd));
      keys.push_back(k::extended(k::kHome));
      for (std::size_t i = 0; i < text.size(); ++i) keys.push_back(backspace);
    }
  }
  return keys;
}

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
  return values[at];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 40;
  if (rounds <= 0) {
    std::fprintf(stderr, "usage: bench_find_panel [rounds]\n");
    return 2;
  }
  TimingConsole console;
  quorvist::Program program{console};
  program.state.mameVersion = "MAME v0.251";
  fillGames(program.games);
  program.state.savedSelection = 1;
  const std::vector<std::string> keys = keyScript(rounds);
  console.pushKeys(keys);
  console.setIdleLimit(1);
  try {
    for (quorvist::Step step = quorvist::Step::drawGamePanel; step != quorvist::Step::end;
         step = quorvist::runStep(step, program)) {
    }
  } catch (const quorvist::ScriptEnded&) {
  }
  if (console.costs.size() < 2) {
    std::fprintf(stderr, "bench_find_panel: the panel took too few keys\n");
    return 1;
  }
  const KeyCost opening = console.costs.front();
  std::vector<double> micros;
  std::vector<long> allocated;
  for (std::size_t i = 1; i < console.costs.size(); ++i) {
    micros.push_back(console.costs[i].micros);
    allocated.push_back(console.costs[i].allocations);
  }
  // The same script's keys in the first and the last round allocate alike
  // when nothing grows with the keys typed.
  const std::size_t perRound = (allocated.size()) / static_cast<std::size_t>(rounds);
  long firstRound = 0;
  long lastRound = 0;
  for (std::size_t i = 0; i < perRound; ++i) {
    firstRound += allocated[i];
    lastRound += allocated[allocated.size() - perRound + i];
  }
  std::printf("find mode in the game panel, %d games, %zu keys after \"/\"\n", kGames, micros.size());
  std::printf("  \"/\" (the find index built):  %9.1f us, %ld allocations\n", opening.micros,
              opening.allocations);
  std::printf("  key to complete frame:  median %7.1f us   p99 %7.1f us   max %7.1f us\n",
              percentile(micros, 0.5), percentile(micros, 0.99), percentile(micros, 1.0));
  std::printf("  allocations per key:    max %ld; first round %ld, last round %ld (%zu keys each)\n",
              *std::max_element(allocated.begin(), allocated.end()), firstRound, lastRound, perRound);
  const bool fast = percentile(micros, 0.99) <= 5000.0;
  const bool steady = lastRound <= firstRound;
  std::printf("  p99 <= 5 ms: %s; allocations steady: %s\n", fast ? "yes" : "NO", steady ? "yes" : "NO");
  return fast && steady ? 0 : 1;
}
