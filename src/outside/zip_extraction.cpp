/*
 * Unpacks a ZIP archive through libzip, entry by entry in archive order, and records one outcome
 * for each. An entry's stored name is first split and checked, then its parent directories are
 * made, and only then is its data copied, so a refused name touches nothing on disk. One
 * PathLookup serves the whole run and is told of each directory and file created, so that later
 * entries find them. A refused or failed entry doesn't stop the ones after it.
 */
#include "outside/zip_extraction.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <system_error>

#include "console/dos_path.h"
#include "console/file_writing.h"
#include "outside/libzip_library.h"

namespace fs = std::filesystem;

namespace quorvist {

namespace {

using Outcome = ExtractedEntry::Outcome;

// Lets a unique_ptr release the archive on every way out. It goes through discard because the
// archive is only read, so there are no changes to write back.
struct ArchiveCloser {
  const Libzip& zip;
  void operator()(zip_t* archive) const { zip.discard(archive); }
};
struct EntryCloser {
  const Libzip& zip;
  void operator()(zip_file_t* file) const { zip.closeEntry(file); }
};

// The components of a stored name, or nothing when the name could lead
// outside the target directory.
std::optional<std::vector<std::string>> safeComponents(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return std::nullopt;
  std::vector<std::string> components;
  std::size_t start = 0;
  // The bound includes the size itself, where a trailing separator leaves one last empty part.
  // Empty parts are dropped: "a//b/" gives "a" and "b".
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(start, end - start);
    if (!part.empty()) {
      if (!isPlainName(part)) return std::nullopt;
      components.emplace_back(part);
    }
    start = end + 1;
  }
  if (components.empty()) return std::nullopt;
  return components;
}

bool isLinkEntry(const Libzip& zip, zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip.externalAttributes(archive, index, 0, &system, &attributes) != 0) return false;
  // For entries made on Unix the upper 16 bits hold the file mode, so a mode of 0120777 there
  // marks a symbolic link.
  return system == ZIP_OPSYS_UNIX && S_ISLNK(static_cast<mode_t>(attributes >> 16));
}

bool isLink(const fs::path& path) {
  std::error_code error;
  return fs::is_symlink(fs::symlink_status(path, error));
}

// Creates the directories below `directory` one by one, each found with
// letter case ignored; the path of the last, or nothing where a link or a
// file stands in the way.
std::optional<fs::path> makeDirectories(PathLookup& lookup, const fs::path& directory,
                                        const std::vector<std::string>& components, std::size_t count) {
  fs::path current = directory;
  for (std::size_t i = 0; i < count; ++i) {
    current = lookup.nativePath((current / components[i]).string());
    std::error_code error;
    // Must come before the directory test below, which follows links and would accept a link to a
    // directory elsewhere.
    if (isLink(current)) return std::nullopt;
    // The result is false for a directory that is already there, so the lookup hears only of new
    // ones; the test after it decides whether the path is usable.
    if (fs::create_directory(current, error)) lookup.created(current);
    if (!fs::is_directory(current, error)) return std::nullopt;
  }
  return current;
}

bool copyEntry(const Libzip& zip, zip_t* archive, zip_uint64_t index, const fs::path& target) {
  std::unique_ptr<zip_file_t, EntryCloser> entry(zip.openEntry(archive, index, 0), EntryCloser{zip});
  if (!entry) return false;
  FileWriter file(target);
  if (!file.opened()) return false;
  bool good = true;
  char buffer[1 << 15];
  // A read of 0 is the end of the entry and leaves the result good; a negative one is an error and
  // ends the loop as a failure, as does a failed write.
  for (zip_int64_t got; good && (got = zip.readEntry(entry.get(), buffer, sizeof buffer)) != 0;) {
    good = got > 0 && file.write(std::string_view(buffer, static_cast<std::size_t>(got)));
  }
  return file.close() && good;
}

Outcome extractEntry(PathLookup& lookup, const Libzip& zip, zip_t* archive, zip_uint64_t index,
                     std::string_view name, const fs::path& directory, bool overwrite) {
  const auto components = safeComponents(name);
  if (!components || isLinkEntry(zip, archive, index)) return Outcome::unsafe;
  const bool isDirectory = name.back() == '/' || name.back() == '\\';
  // For "a/b/" both components are directories to make; for "a/b" only "a" is, and "b" is the
  // file.
  const std::size_t parents = isDirectory ? components->size() : components->size() - 1;
  const auto parent = makeDirectories(lookup, directory, *components, parents);
  if (!parent) return Outcome::unsafe;
  if (isDirectory) return Outcome::directory;

  const fs::path target = lookup.nativePath((*parent / components->back()).string());
  std::error_code error;
  // exists() follows links, so links are tested apart: one at the target never counts as a kept
  // file, even without overwrite.
  if (!isLink(target) && fs::exists(target, error) && !overwrite) {
    return Outcome::kept;
  }
  if (!copyEntry(zip, archive, index, target)) return Outcome::failed;
  lookup.created(target);
  return Outcome::written;
}

}  // namespace

std::optional<std::vector<ExtractedEntry>> extractArchive(const fs::path& archive, const fs::path& directory,
                                                          bool overwrite,
                                                          const ExtractionProgress& progress) {
  const Libzip* zip = libzip();
  if (zip == nullptr) return std::nullopt;
  int error = 0;
  std::unique_ptr<zip_t, ArchiveCloser> opened(zip->open(archive.c_str(), ZIP_RDONLY, &error),
                                               ArchiveCloser{*zip});
  if (!opened) return std::nullopt;
  std::vector<ExtractedEntry> entries;
  PathLookup lookup;
  // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
  // size to reserve.
  const auto count = static_cast<std::size_t>(std::max<zip_int64_t>(zip->entryCount(opened.get(), 0), 0));
  entries.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (progress && i % kProgressEvery == 0) progress(i, count);
    const char* stored = zip->entryName(opened.get(), i, ZIP_FL_ENC_RAW);
    // A name that can't be read becomes empty, which safeComponents refuses, so the entry is still
    // listed, as unsafe.
    const std::string name = stored == nullptr ? "" : stored;
    entries.push_back({name, extractEntry(lookup, *zip, opened.get(), i, name, directory, overwrite)});
  }
  return entries;
}

}  // namespace quorvist
