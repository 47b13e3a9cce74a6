/*
 * Builds ZIP archives for tests through libzip, from names and contents held in memory. Each
 * public function opens the archive, adds its entries and closes it; nothing reaches the disk
 * before the close, so the contents must stay alive until then.
 */
#pragma once

#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quorvist::testing {

namespace detail {

// A file that is not fresh keeps its entries, and is created if there is none.
inline zip_t* openZip(const std::filesystem::path& path, bool fresh) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | (fresh ? ZIP_TRUNCATE : 0), &error);
  if (archive == nullptr) throw std::runtime_error("cannot create " + path.string());
  return archive;
}

inline zip_int64_t addEntry(zip_t* archive, const std::string& name, const std::string& content) {
  // The final 0 leaves the buffer with the caller: libzip neither copies nor frees it.
  zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
  // The flags replace an entry of the same name and store the name's bytes unconverted. Success
  // hands the source to the archive; after a failure it is still ours to free.
  const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_RAW);
  if (index < 0) {
    zip_source_free(source);
    throw std::runtime_error("cannot add " + name);
  }
  return index;
}

inline void closeZip(zip_t* archive) {
  if (zip_close(archive) != 0) throw std::runtime_error("cannot write the archive");
}

}  // namespace detail

/// Writes the entries (stored name -> content, in this order) into a ZIP
/// archive, replacing it, or adding to it when `fresh` is false.
inline void writeZip(const std::filesystem::path& path,
                     const std::vector<std::pair<std::string, std::string>>& entries, bool fresh = true) {
  zip_t* archive = detail::openZip(path, fresh);
  for (const auto& [name, content] : entries) detail::addEntry(archive, name, content);
  detail::closeZip(archive);
}

/// Adds a symbolic link entry (Unix attributes) pointing at `target`.
inline void addLinkEntry(const std::filesystem::path& path, const std::string& name,
                         const std::string& target) {
  zip_t* archive = detail::openZip(path, false);
  const zip_int64_t index = detail::addEntry(archive, name, target);
  // A link's content is its target path; the Unix mode belongs in the upper 16 bits.
  zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                   static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
  detail::closeZip(archive);
}

}  // namespace quorvist::testing
