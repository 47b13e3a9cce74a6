#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvist {

/// What the extraction did with one entry of an archive.
struct ExtractedEntry {
  enum class Outcome {
    written,    ///< the file was written
    directory,  ///< a directory entry: the directory exists
    kept,       ///< the file exists and overwriting was not asked for
    unsafe,     ///< a name leading outside the target, or a link: nothing written
    failed,     ///< the entry could not be read or written
  };
  std::string name;  ///< as stored in the archive
  Outcome outcome;
};

/// Told (entries done, entries in all) before every kProgressEvery-th
/// entry of an unpack, the first included.
using ExtractionProgress = std::function<void(std::size_t done, std::size_t total)>;
inline constexpr std::size_t kProgressEvery = 1000;

/// Unpacks every entry of the ZIP archive into the directory (which must
/// exist). Stored paths ('/' or '\' separated) are kept, their directories
/// created; each component is found in its directory with letter case
/// ignored, a new one is created in lower case. Nothing is ever written
/// outside the directory: an entry with an absolute path, a drive, a "."
/// or ".." component, a link entry, or a path through a link already on
/// disk is refused. Existing files are replaced only when `overwrite`
/// (a link standing at a file's place is replaced, never followed).
/// Nothing when the archive cannot be opened, or libzip cannot be loaded. Each directory is read once:
/// the time grows with the number of entries, not with its square.
std::optional<std::vector<ExtractedEntry>> extractArchive(const std::filesystem::path& archive,
                                                          const std::filesystem::path& directory,
                                                          bool overwrite,
                                                          const ExtractionProgress& progress = {});

}  // namespace quorvist
