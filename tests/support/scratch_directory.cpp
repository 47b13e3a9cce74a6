/*
 * Gives a test its own current directory and cache directory, with helpers to write, read and date
 * files there. The constructor makes both directories and notes the old current directory before
 * it switches; the destructor undoes this in reverse. The helpers take relative paths, which land
 * in the scratch directory while the object lives.
 */
#include "support/scratch_directory.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace quorvist::testing {

namespace {

fs::path freshDirectory(const char* prefix) {
  std::string pattern = (fs::temp_directory_path() / prefix).string() + "-XXXXXX";
  // mkdtemp replaces the X's in place, so pattern then holds the real name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

}  // namespace

ScratchDirectory::ScratchDirectory()
    : path_(freshDirectory("quorvist-test")),
      cacheHome_(freshDirectory("quorvist-test-cache")),
      previous_(fs::current_path()),
      cacheHomeSetting_("XDG_CACHE_HOME", cacheHome_.string()) {
  fs::current_path(path_);
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  // Leaves the directory before removing it. The error codes keep the destructor from throwing,
  // and XDG_CACHE_HOME is restored after this body, when cacheHomeSetting_ is destroyed.
  fs::current_path(previous_, ignored);
  fs::remove_all(path_, ignored);
  fs::remove_all(cacheHome_, ignored);
}

void writeFile(const fs::path& path, std::string_view content) {
  // A bare name such as mamelist.dat has no parent to create.
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

void writeLines(const fs::path& path, const std::vector<std::string>& lines) {
  std::string content;
  for (const auto& line : lines) content += line + "\r\n";
  writeFile(path, content);
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::vector<std::string> readLines(const fs::path& path) {
  std::vector<std::string> lines;
  std::istringstream in(readFile(path));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void setModified(const std::filesystem::path& path, long fromNow) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // The access time stays as it is. With the clock at 1000.7 s and fromNow -60, the modification
  // time becomes exactly 940 s.
  const timespec times[2] = {{.tv_sec = 0, .tv_nsec = UTIME_OMIT},
                             {.tv_sec = now.tv_sec + fromNow, .tv_nsec = 0}};
  if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
    throw std::runtime_error("cannot set the modification time of " + path.string());
  }
}

}  // namespace quorvist::testing
