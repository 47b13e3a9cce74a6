// The find rule as typed: 45,000 entries (Debian MAME's real listing where
// it is installed, else a generated one of the same shape, as bench_startup
// makes them), with machine facts (a manufacturer and a year each), and
// texts typed one key at a time and erased again. Each keystroke is one
// FindIndex::find; its time and the allocations it makes (counted by this
// binary's own operator new) are taken. This measures the rule itself, not
// the panel's key-to-frame path, which adds the list's drawing.
//
// Side by side, the reference: the same rule done the plain way, each entry
// folded again on every keystroke and every entry searched.
//
//   bench_find [--rounds N] [--generated] [--trace]
//
// --trace prints each keystroke's time in the last round.

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "mame/mame_listing.h"
#include "program/find_index.h"
#include "program/game_line.h"
#include "program/search_fold.h"
#include "startup_workload.h"

namespace fs = std::filesystem;
using namespace quorvist;

namespace {

constexpr std::size_t kEntries = 45000;
constexpr double kGoalMs = 5.0;
constexpr int kDefaultRounds = 20;

const char* const kManufacturers[] = {"Capcom", "Namco",   "Tait\xC5\x8D", "Konami", "Sega",      "Nintendo",
                                      "Midway", "Atari",   "SNK",          "Irem",   "Data East", "Jaleco",
                                      "Tecmo",  "Toaplan", "Cave",         "Psikyo"};

// What each round types, one key at a time, then erases.
const char* const kTexts[] = {"street fighter ii", "pac",  "1942", "galaga 88", "pokemon", "mahjong",
                              "capcom 1991",       "zzqx", "e",    "world",     "sf2",     "puzzle bobble"};

struct Game {
  std::string shortName;
  std::string description;
  std::string manufacturer;
  std::string year;
};

using Clock = std::chrono::steady_clock;

std::vector<Game> loadGames(bool generated) {
  std::string pattern = (fs::temp_directory_path() / "bench-find-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a directory");
  const fs::path directory = pattern;
  const bench::StartupWorkload workload =
      bench::prepareStartupWorkload(directory, 1, !generated, static_cast<int>(kEntries + 5000));
  std::printf("listing: %s, %d lines\n", workload.realListing ? "Debian's MAME" : "generated",
              workload.listingLines);

  std::vector<Game> games;
  std::ifstream in(workload.listing, std::ios::binary);
  std::string rewritten;
  for (std::string line; std::getline(in, line) && games.size() < kEntries;) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (isHeaderLine(line) || !rewriteFullListingLine(line, rewritten)) continue;
    const auto name = listedShortNameOf(rewritten);
    const auto description = descriptionOf(rewritten);
    if (!name || !description) continue;
    const std::size_t n = games.size();
    games.push_back(Game{std::string(*name), std::string(*description),
                         kManufacturers[n % std::size(kManufacturers)], std::to_string(1971 + n % 50)});
  }
  fs::remove_all(directory);
  // A listing a little short of the size is made up with second sets of
  // its first games.
  for (std::size_t i = 0; games.size() < kEntries; ++i) {
    Game copy = games[i];
    copy.shortName += "_2";
    copy.description += " (set 2)";
    games.push_back(std::move(copy));
  }
  return games;
}

std::vector<std::string> keystrokes() {
  std::vector<std::string> texts;
  for (const char* text : kTexts) {
    const std::string whole = text;
    for (std::size_t n = 1; n <= whole.size(); ++n) texts.push_back(whole.substr(0, n));
    for (std::size_t n = whole.size(); n-- > 0;) texts.push_back(whole.substr(0, n));
  }
  return texts;
}

// The rule without its index: every entry folded again and searched.
std::size_t plainFind(const std::vector<Game>& games, std::string_view text) {
  std::string folded;
  appendFoldedCp437(folded, text);
  std::vector<std::string> words;
  for (std::size_t start = 0; start < folded.size();) {
    const std::size_t end = std::min(folded.find(' ', start), folded.size());
    if (end > start) words.push_back(folded.substr(start, end - start));
    start = end + 1;
  }
  std::size_t found = 0;
  std::string key;
  for (const Game& game : games) {
    key.clear();
    appendFoldedCp437(key, game.shortName + ' ' + game.description);
    key += ' ';
    appendFoldedUtf8(key, game.manufacturer + ' ' + game.year);
    if (std::all_of(words.begin(), words.end(),
                    [&](const std::string& w) { return key.find(w) != key.npos; })) {
      ++found;
    }
  }
  return found;
}

double percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1,
                         static_cast<std::size_t>(fraction * static_cast<double>(values.size())))];
}

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = kDefaultRounds;
  bool generated = false;
  bool trace = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
    if (std::strcmp(argv[i], "--generated") == 0) generated = true;
    if (std::strcmp(argv[i], "--trace") == 0) trace = true;
  }

  const std::vector<Game> games = loadGames(generated);
  std::vector<FindEntry> entries;
  for (const Game& game : games) {
    entries.push_back(FindEntry{game.shortName, game.description, game.manufacturer, game.year});
  }
  const Clock::time_point building = Clock::now();
  const long allocationsBefore = allocationCount();
  FindIndex index(entries);
  std::printf("entries: %zu; index built in %.1f ms with %ld allocations\n", index.size(), msSince(building),
              allocationCount() - allocationsBefore);

  const std::vector<std::string> texts = keystrokes();
  std::vector<double> times;
  std::vector<double> plainTimes;
  long mostAllocations = 0;
  std::size_t shown = 0;
  for (int round = 0; round < rounds; ++round) {
    for (const std::string& text : texts) {
      const long before = allocationCount();
      const Clock::time_point start = Clock::now();
      shown += index.find(text).size();
      const double took = msSince(start);
      const long made = allocationCount() - before;
      times.push_back(took);
      if (trace && round == rounds - 1) std::printf("%8.3f ms  \"%s\"\n", took, text.c_str());
      mostAllocations = std::max(mostAllocations, made);
    }
  }
  for (const std::string& text : texts) {
    const Clock::time_point start = Clock::now();
    shown += plainFind(games, text);
    plainTimes.push_back(msSince(start));
  }

  const double p50 = percentile(times, 0.5);
  const double p99 = percentile(times, 0.99);
  const double plainP50 = percentile(plainTimes, 0.5);
  const double plainP99 = percentile(plainTimes, 0.99);
  std::printf("keystrokes: %zu per round, %d rounds (%zu matches shown in all)\n", texts.size(), rounds,
              shown);
  std::printf("find rule:  p50 %.3f ms  p99 %.3f ms  max %.3f ms   (goal p99 <= %.1f ms)\n", p50, p99,
              percentile(times, 1.0), kGoalMs);
  std::printf("plain way:  p50 %.3f ms  p99 %.3f ms   (ratio p50 %.1fx, p99 %.1fx)\n", plainP50, plainP99,
              plainP50 / p50, plainP99 / p99);
  std::printf("allocations: at most %ld in one keystroke (goal 0)\n", mostAllocations);
  const bool met = p99 <= kGoalMs && mostAllocations == 0;
  std::printf("%s\n", met ? "goal met" : "GOAL MISSED");
  return met ? 0 : 1;
}
