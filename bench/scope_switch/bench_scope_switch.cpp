// The game panel's scope switch: 45,000 present sets of a generated
// collection shaped like MAME 0.251's (a third of them clones, devices with
// ROMs, BIOS sets, mechanical machines, a mix of driver states), each with
// its machine facts. Each switch is what F6 or F7 does before the panel is
// drawn: the rows of the new choice, the shown list made of them, the
// selection kept on the same game and quorvist.ini replaced. The goal is
// 20 ms at p99.
//
//   bench_scope_switch [--rounds N]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "console/headless_console.h"
#include "games/game_scope.h"
#include "program/program.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace quorvist;

constexpr int kSets = 45000;

std::string numbered(const char* prefix, int i) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%05d", prefix, i);
  return text;
}

std::shared_ptr<const MachineFactsTable> generatedFacts() {
  MachineFactsTable::Builder builder;
  builder.setBuild("0.251 (generated)");
  int parent = 0;
  for (int i = 0; i < kSets; ++i) {
    MachineEntry machine;
    machine.name = numbered("m", i);
    machine.description = numbered("Machine ", i);
    machine.year = std::to_string(1975 + i % 40);
    machine.manufacturer = i % 2 == 0 ? "Namco" : "Sega";
    if (i % 3 == 0) {
      parent = i;
    } else {
      machine.cloneOf = numbered("m", parent);
    }
    machine.isDevice = i % 50 == 7;
    machine.runnable = !machine.isDevice;
    machine.isBios = i % 600 == 11;
    machine.isMechanical = i % 3 == 0 && i % 9 == 3;
    machine.status = static_cast<DriverStatus>(1 + i % 3);
    machine.controls = {{"joy", "8", 2}};
    builder.add(machine);
  }
  return std::make_shared<const MachineFactsTable>(std::move(builder).build());
}

double percentile(std::vector<double> samples, double share) {
  std::sort(samples.begin(), samples.end());
  const auto at = static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1));
  return samples[at];
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 60;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::max(1, std::atoi(argv[i + 1]));
  }
  const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "bench_scope_switch";
  std::filesystem::create_directories(scratch);
  std::filesystem::current_path(scratch);

  HeadlessConsole console;
  Program program(console, "");
  program.state.mameVersion = "MAME v0.251";
  program.games.entries.resize(kSets + 1);
  for (int i = 0; i < kSets; ++i) {
    GameEntry& entry = program.games.entries[static_cast<std::size_t>(i + 1)];
    entry.shortName = numbered("m", i);
    entry.description = numbered("Machine ", i);
  }
  program.games.gameCount = kSets;
  program.state.savedSelection = kSets / 2;
  program.machineFacts = generatedFacts();

  const auto applyStart = Clock::now();
  applyMachineFacts(program);
  const double applyMs = std::chrono::duration<double, std::milli>(Clock::now() - applyStart).count();

  const std::vector<ScopeChoice> cycle = {{Scope::games, false},  {Scope::parents, false},
                                          {Scope::parents, true}, {Scope::games, true},
                                          {Scope::all, true},     {Scope::all, false}};
  std::vector<double> samples;
  for (int round = 0; round < rounds; ++round) {
    for (const ScopeChoice& choice : cycle) {
      const auto start = Clock::now();
      changeScope(program, choice);
      samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
  }
  std::printf("present sets            %d\n", kSets);
  std::printf("facts applied           %.2f ms (the lookup of every set, once)\n", applyMs);
  std::printf("scope switches          %zu\n", samples.size());
  std::printf("switch p50              %.2f ms\n", percentile(samples, 0.50));
  std::printf("switch p99              %.2f ms (goal <= 20 ms)\n", percentile(samples, 0.99));
  std::printf("switch max              %.2f ms\n", percentile(samples, 1.0));
  std::filesystem::current_path("/");
  std::filesystem::remove_all(scratch);
  return percentile(samples, 0.99) <= 20.0 ? 0 : 1;
}
