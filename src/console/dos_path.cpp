#include "console/dos_path.h"

#include <dirent.h>

#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "console/text_ops.h"

namespace fs = std::filesystem;

namespace quorvist {

namespace {

// True when the text upper-cased, as `upper` does, is `wanted`; no copy is
// made, as every entry of a directory may be compared.
bool sameUpperCased(std::string_view text, std::string_view wanted) {
  if (text.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (upperChar(text[i]) != wanted[i]) return false;
  }
  return true;
}

std::vector<std::string_view> components(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '\\' || path[i] == '/') {
      if (i > start) parts.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

bool hasDrive(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// The form of a name still to be created: lower case, as MAME on Linux
// looks for it.
std::string newName(std::string_view name) { return lower(name); }

// The entry of `directory` named `name`: exactly, else with letter case
// ignored (the first in name order, so the choice is stable), else the
// lower-cased name of an entry still to be created.
std::string existingName(const fs::path& directory, std::string_view name) {
  std::error_code error;
  if (fs::exists(directory / name, error)) return std::string(name);
  const std::string wanted = upper(name);
  std::string found;
  const std::unique_ptr<DIR, int (*)(DIR*)> stream(opendir(directory.c_str()), closedir);
  for (const dirent* entry; stream && (entry = readdir(stream.get())) != nullptr;) {
    const std::string_view candidate = entry->d_name;
    if (sameUpperCased(candidate, wanted) && (found.empty() || candidate < found)) found = candidate;
  }
  return found.empty() ? newName(name) : found;
}

// The native path of a DOS path, each component found by
// nameIn(directory so far, component); the directory so far is empty for
// the current directory.
template <typename NameIn>
fs::path resolve(std::string_view dosPath, NameIn nameIn) {
  fs::path result;
  if (hasDrive(dosPath)) {
    dosPath.remove_prefix(2);
    result = "/";
  } else if (!dosPath.empty() && (dosPath[0] == '\\' || dosPath[0] == '/')) {
    result = "/";
  }
  for (std::string_view part : components(dosPath)) {
    result /= (part == "." || part == "..") ? std::string(part) : nameIn(result, part);
  }
  return result.empty() ? fs::path(".") : result;
}

}  // namespace

fs::path nativePath(std::string_view dosPath) {
  return resolve(dosPath, [](const fs::path& directory, std::string_view name) {
    return existingName(directory.empty() ? fs::path(".") : directory, name);
  });
}

void PathLookup::Listing::add(std::string name) {
  auto [found, isNew] = byUpperName.try_emplace(upper(name), name);
  if (!isNew && name < found->second) found->second = name;
  names.insert(std::move(name));
}

PathLookup::Listing& PathLookup::listing(const fs::path& directory) {
  auto [found, isNew] = listings_.try_emplace(directory.string());
  if (isNew) {
    const fs::path where = directory.empty() ? fs::path(".") : directory;
    const std::unique_ptr<DIR, int (*)(DIR*)> stream(opendir(where.c_str()), closedir);
    for (const dirent* entry; stream && (entry = readdir(stream.get())) != nullptr;) {
      found->second.add(entry->d_name);
    }
  }
  return found->second;
}

fs::path PathLookup::nativePath(std::string_view dosPath) {
  return resolve(dosPath, [this](const fs::path& directory, std::string_view name) {
    Listing& entries = listing(directory);
    if (entries.names.contains(std::string(name))) return std::string(name);
    const auto found = entries.byUpperName.find(upper(name));
    return found != entries.byUpperName.end() ? found->second : newName(name);
  });
}

void PathLookup::created(const fs::path& path) { listing(path.parent_path()).add(path.filename().string()); }

bool isPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string_view::npos;
}

bool staysInCurrentDirectory(std::string_view dosPath) {
  if (hasDrive(dosPath) || dosPath.empty() || dosPath[0] == '\\' || dosPath[0] == '/') return false;
  for (std::string_view part : components(dosPath)) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace quorvist
