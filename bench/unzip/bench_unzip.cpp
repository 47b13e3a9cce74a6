// The built-in extraction against `unzip -q` (found on PATH) of the same
// archive, each into a fresh directory: an archive of empty entries, all
// in one directory, the case that a look-up per new name makes quadratic.
//
//   bench_unzip [--entries N]
//
// Prints both times and their ratio; the goal is a ratio of at most 2.

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <zip.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "outside/zip_extraction.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kDefaultEntries = 100'000;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

bool makeArchive(const fs::path& path, std::size_t entries) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) return false;
  for (std::size_t i = 0; i < entries; ++i) {
    const std::string name = "file" + std::to_string(i) + ".dat";
    zip_source_t* source = zip_source_buffer(archive, nullptr, 0, 0);
    if (zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_RAW) < 0) {
      zip_source_free(source);
      zip_discard(archive);
      return false;
    }
  }
  return zip_close(archive) == 0;
}

// unzip -q archive -d directory; false when it cannot be run or fails.
bool runUnzip(const fs::path& archive, const fs::path& directory) {
  std::vector<std::string> words{"unzip", "-q", archive.string(), "-d", directory.string()};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "unzip", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t entries = kDefaultEntries;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--entries") == 0 && i + 1 < argc) {
      entries = std::stoul(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: bench_unzip [--entries N]\n");
      return 2;
    }
  }
  char pattern[] = "/tmp/bench-unzip-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const fs::path scratch = pattern;
  const fs::path archive = scratch / "many.zip";
  int result = 0;
  if (!makeArchive(archive, entries)) {
    std::fprintf(stderr, "cannot make %s\n", archive.c_str());
    result = 1;
  } else {
    fs::create_directory(scratch / "ours");
    fs::create_directory(scratch / "theirs");
    Clock::time_point start = Clock::now();
    const auto unpacked = quorvist::extractArchive(archive, scratch / "ours", false);
    const double ours = secondsSince(start);
    start = Clock::now();
    const bool unzipped = runUnzip(archive, scratch / "theirs");
    const double theirs = secondsSince(start);
    if (!unpacked || unpacked->size() != entries || !unzipped) {
      std::fprintf(stderr, "an unpack failed\n");
      result = 1;
    } else {
      std::printf("entries        %zu\n", entries);
      std::printf("extractArchive %.3f s\n", ours);
      std::printf("unzip -q       %.3f s\n", theirs);
      std::printf("ratio          %.2f (goal at most 2)\n", ours / theirs);
    }
  }
  std::error_code error;
  fs::remove_all(scratch, error);
  return result;
}
