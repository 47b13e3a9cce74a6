#include "startup_workload.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "bench_process.h"
#include "mame/mame_listing.h"
#include "outside/directory_reading.h"

namespace fs = std::filesystem;

namespace quorvist::bench {

namespace {

constexpr const char* kRealMame = "/usr/games/mame";
constexpr std::size_t kNameField = 18;  // current MAME pads short names to 18 characters

void writeText(const fs::path& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary);
  for (const auto& line : lines) out << line << "\r\n";
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::string> readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// A line without a space is returned whole, since find gives npos; one that begins with a space
// gives an empty name, which the caller drops.
std::string nameOf(const std::string& line) { return line.substr(0, line.find(' ')); }

// A listing of MAME's shape: the header, then one line per game with the
// short name padded to the name field and the description in quotes.
std::vector<std::string> generatedListing(int games) {
  // The fixed seed makes repeated runs with the same standard library measure the same listing.
  std::mt19937 generator(20261222);
  const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::uniform_int_distribution<std::size_t> letter(0, 25);
  std::uniform_int_distribution<std::size_t> any(0, letters.size() - 1);
  std::uniform_int_distribution<std::size_t> length(3, kLongestShortName);
  std::set<std::string> names;
  // Counts distinct names: a repeated draw leaves the set's size as it was, and the loop draws
  // again.
  while (names.size() < static_cast<std::size_t>(games)) {
    std::string name(1, letters[letter(generator)]);
    // The first letter is already there, so a length of 3 adds two characters.
    for (std::size_t i = length(generator); i > 1; --i) name += letters[any(generator)];
    names.insert(name);
  }
  std::vector<std::string> lines = {"Name:             Description:"};
  int number = 0;
  for (const auto& name : names) {
    const std::string description = "Arcade Game " + std::to_string(++number) + " (" + name + " set, rev. B)";
    lines.push_back(name + std::string(kNameField - name.size(), ' ') + "\"" + description + "\"");
  }
  // The set handed the names over in sorted order; shuffling undoes that, and begin() + 1 keeps
  // the header on top.
  std::shuffle(lines.begin() + 1, lines.end(), generator);
  return lines;
}

void writeRomSets(const fs::path& roms, const std::vector<std::string>& names, int romSets) {
  fs::create_directories(roms);
  // Spreads the sets over the whole list: 45000 names and 5000 sets give a step of 9, so indices
  // 0, 9, 18 up to 44991 are used. romSets must be neither zero nor above the number of names.
  const std::size_t step = names.size() / static_cast<std::size_t>(romSets);
  for (int i = 0; i < romSets; ++i) {
    const std::string& name = names[static_cast<std::size_t>(i) * step];
    if (i % 2 == 0) {
      std::ofstream(roms / (name + ".zip"));
    } else {
      fs::create_directory(roms / name);
    }
  }
}

// A user's ROM directory has long stood still; one just made is trusted
// by no reading made ahead of its use until it has stood for the margin.
void letStandStill() {
  std::this_thread::sleep_for(std::chrono::nanoseconds(kRacyMarginNanoseconds) +
                              std::chrono::milliseconds(100));
}

void writeConfiguration(const fs::path& directory) {
  writeText(directory / "mame.cfg", {"rompath = roms"});
  writeText(directory / "quorvist.opt",
            {"-record", "-sr/4410", "-showinfo!", "opt=-X-", "val=500/", "sfps=1", "ENDOFLINE"});
  writeText(directory / "quorvist.pat", {"pacman,pacpat1.zip", "ENDOFLINE"});
  fs::copy_file(QUORVIST_STANDIN_MAME, directory / "mame.exe", fs::copy_options::overwrite_existing);
}

}  // namespace

StartupWorkload prepareStartupWorkload(const fs::path& directory, int romSets, bool preferReal,
                                       int generatedGames) {
  StartupWorkload workload;
  workload.directory = directory;
  workload.listing = directory / "mamelist.dat";
  workload.realListing = preferReal && fs::exists(kRealMame);
  if (workload.realListing) {
    runProcess({kRealMame, "-listfull"}, workload.listing);
  } else {
    writeText(workload.listing, generatedListing(generatedGames));
  }

  const std::vector<std::string> lines = readText(workload.listing);
  std::vector<std::string> keptNames;
  // Starts at 1 to pass over the header line.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string name = nameOf(lines[i]);
    if (!name.empty() && name.size() <= kLongestShortName) keptNames.push_back(name);
  }
  std::sort(keptNames.begin(), keptNames.end());
  // With fewer names than sets, the step in writeRomSets would be 0 and every set would get the
  // same name.
  if (keptNames.size() < static_cast<std::size_t>(romSets)) throw std::runtime_error("listing too short");

  writeRomSets(directory / "roms", keptNames, romSets);
  writeConfiguration(directory);
  letStandStill();
  workload.listingLines = static_cast<int>(lines.size());
  workload.keptGames = static_cast<int>(keptNames.size());
  workload.romSets = romSets;
  return workload;
}

}  // namespace quorvist::bench
